#include "TargetGeneration.h"

#include "Decorations.h"
#include "NickTransform.h"
#include "RandomSource.h"

#include <cmath>

namespace {
// Draws before giving up on randomness and showing the plainest variant that fits.
constexpr int MaxDraws = 64;
// Decorations never grow beyond this to reach a target's minimum length.
constexpr int MaxPadding = 32;

bool allAllowed(const Target &target, const QString &text)
{
    const QList<uint> codes = text.toUcs4();
    for (const uint c : codes) {
        if (!target.allows(char32_t(c)))
            return false;
    }
    return true;
}

int slotOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a';
    return -1;
}

// A line of the target's table: the line's look-alikes the target allows, each once.
// The trailing space keeps every kept piece in play: the last piece is never drawn.
QString allowedLine(const Target &target, const QStringList &pieces)
{
    QStringList kept;
    for (const QString &piece : pieces) {
        if (!piece.isEmpty() && allAllowed(target, piece) && !kept.contains(piece))
            kept.append(piece);
    }
    return kept.isEmpty() ? QString() : kept.join(u' ') + u' ';
}
} // namespace

TargetedGenerator::TargetedGenerator(const Target &target, const LetterTable &table) : m_target(target)
{
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        m_table.store(n, allowedLine(target, table.pieces(n, false)));
        m_table.storeSmall(n, allowedLine(target, table.pieces(n, true)));
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d)
        m_table.storeDigit(d, allowedLine(target, table.digitPieces(d)));
    m_table.setUtf8(table.utf8());
    // A style read upside down or in a mirror is written backwards for a target too.
    m_table.setRightToLeft(table.rightToLeft());
    for (const char16_t c : WeirdCharSet) {
        // The right side mirrors the left, so a character serves only with its partner.
        const char16_t partner = mirrorPartner(c);
        if (!target.allows(c) || !target.allows(partner))
            continue;
        m_decorationChars += QChar(c);
        if (!target.notFirst.contains(c) && !target.notLast.contains(partner))
            m_decorationFirstChars += QChar(c);
    }
}

QString TargetedGenerator::decoration(int length, RandomSource &random) const
{
    QString run;
    if (m_decorationFirstChars.isEmpty())
        return run;
    for (int i = 0; i < length; ++i) {
        const QString &pool = i == 0 ? m_decorationFirstChars : m_decorationChars;
        const auto k = qsizetype(std::floor(random.NextRandom() * double(pool.size())));
        const QChar c = pool.at(qMin(k, pool.size() - 1));
        if (i > 0 && m_target.notTogether.contains(run.back().unicode()) && m_target.notTogether.contains(c.unicode()))
            continue; // one character fewer rather than two that may not stand together
        run += c;
    }
    return run;
}

QString TargetedGenerator::frame(const QString &middle, int width, const DecorationPair *own, RandomSource &random) const
{
    if (own)
        return own->left + middle + own->right;
    random.ReseedRandom();
    int n = width > 0 ? width : int(std::floor(random.NextRandom() * 10.0)) + 1;
    QString left = decoration(n, random);
    QString whole = left + middle + MirrorWeird(left);
    // Shorter decorations where the whole is too long; longer ones where it is too short.
    while (m_target.maxLength >= 0 && !left.isEmpty() && m_target.lengthOf(whole) > m_target.maxLength) {
        left.chop(1);
        whole = left + middle + MirrorWeird(left);
    }
    if (m_target.lengthOf(whole) < m_target.minLength && !m_decorationFirstChars.isEmpty()) {
        while (left.size() < MaxPadding && m_target.lengthOf(whole) < m_target.minLength) {
            const QString more = decoration(left.size() + 1, random);
            if (more.size() <= left.size())
                break;
            left = more;
            whole = left + middle + MirrorWeird(left);
        }
    }
    return whole;
}

QString TargetedGenerator::draw(const QString &nick, int width, const DecorationPair *own, RandomSource &random) const
{
    return frame(ModifyNick(nick, m_table, random), width, own, random);
}

QString TargetedGenerator::plainest(const QString &nick) const
{
    QString result;
    for (const QChar c : nick) {
        const int slot = slotOf(c);
        if (slot < 0 || m_target.allows(c.unicode())) {
            result += c;
            continue;
        }
        const QStringList &pieces = m_table.pieces(slot, c.unicode() >= u'a');
        result += pieces.size() > 1 ? pieces.first() : QString(c);
    }
    return result;
}

QString TargetedGenerator::problem(const QString &nick, const DecorationPair *own, RandomSource &random) const
{
    if (nick.isEmpty())
        return QStringLiteral("no nick");
    // A character of the nick that nothing can stand in for.
    const QList<uint> codes = nick.toUcs4();
    for (const uint code : codes) {
        const char32_t c = char32_t(code);
        if (m_target.allows(c))
            continue;
        const int slot = c < 128 ? slotOf(QChar(char16_t(c))) : -1;
        if (slot < 0)
            return describeCharacter(c) + QStringLiteral(" not allowed");
        if (m_table.pieces(slot, c >= U'a').size() <= 1)
            return describeCharacter(c) + QStringLiteral(" not allowed, nor any look-alike of it");
    }
    if (own) {
        for (const QString *side : {&own->left, &own->right}) {
            const QList<uint> sideCodes = side->toUcs4();
            for (const uint code : sideCodes) {
                if (!m_target.allows(char32_t(code)))
                    return QStringLiteral("%1 side: %2 not allowed")
                        .arg(side == &own->left ? QStringLiteral("left") : QStringLiteral("right"), describeCharacter(char32_t(code)));
            }
        }
    }
    const QString base = frame(plainest(nick), 1, own, random);
    const QString why = m_target.firstProblem(base);
    if (why.isEmpty())
        return why;
    for (int i = 0; i < MaxDraws; ++i) {
        if (m_target.firstProblem(draw(nick, 0, own, random)).isEmpty())
            return QString();
    }
    return why;
}

QString TargetedGenerator::variant(const QString &nick, int width, const DecorationPair *own, RandomSource &random) const
{
    for (int i = 0; i < MaxDraws; ++i) {
        const QString candidate = draw(nick, width, own, random);
        if (m_target.firstProblem(candidate).isEmpty())
            return candidate;
    }
    return frame(plainest(nick), 1, own, random);
}
