#include "VariantMaker.h"

#include "Decorations.h"
#include "Graphemes.h"
#include "NickTransform.h"
#include "RandomSource.h"

#include <algorithm>
#include <cmath>

namespace {
// Draws before giving up on randomness and showing the plainest variant that fits.
constexpr int MaxDraws = 64;
// Decorations never grow beyond this to reach a target's minimum length.
constexpr int MaxPadding = 32;

int slotOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a';
    return -1;
}

// Rules that take every character, for a maker with filters but no target.
Target anything()
{
    Target rules;
    rules.allowed.addRange(0, 0x10FFFF);
    return rules;
}
} // namespace

VariantMaker::VariantMaker(const LetterTable &table, const Target *target, std::vector<const VariantFilter *> filters)
    : m_constrained(target || !filters.empty()), m_rules(target ? *target : anything()), m_filters(std::move(filters))
{
    m_style = table;
    if (!m_constrained) {
        m_table = table;
        m_forwardTable = table;
        m_forwardTable.setRightToLeft(false);
        return;
    }
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        m_table.store(n, allowedLine(table.pieces(n, false)));
        m_table.storeSmall(n, allowedLine(table.pieces(n, true)));
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d)
        m_table.storeDigit(d, allowedLine(table.digitPieces(d)));
    m_table.setUtf8(table.utf8());
    // A style read upside down or in a mirror is written backwards for a target too,
    // where the target takes its turned letters (writesBackwards). Where it does not,
    // the nick is written forwards, and a turned look-alike would stand wrong in it:
    // its letters stay as they are.
    m_table.setAccentsAsTyped(table.accentsAsTyped());
    m_forwardTable = table.rightToLeft() ? LetterTable() : m_table;
    m_forwardTable.setUtf8(table.utf8());
    m_forwardTable.setAccentsAsTyped(table.accentsAsTyped());
    m_table.setRightToLeft(table.rightToLeft());
    for (const char16_t c : WeirdCharSet) {
        // The right side mirrors the left, so a character serves only with its partner.
        const char16_t partner = mirrorPartner(c);
        if (!allows(c) || !allows(partner))
            continue;
        m_decorationChars += QChar(c);
        if (!m_rules.notFirst.contains(c) && !m_rules.notLast.contains(partner))
            m_decorationFirstChars += QChar(c);
    }
}

bool VariantMaker::allows(char32_t c) const
{
    if (!m_rules.allows(c))
        return false;
    if (m_filters.empty())
        return true;
    const QString character = QString::fromUcs4(&c, 1);
    for (const VariantFilter *filter : m_filters) {
        if (!filter->allows(character))
            return false;
    }
    return true;
}

bool VariantMaker::allowsAll(const QString &text) const
{
    const QList<uint> codes = text.toUcs4();
    for (const uint c : codes) {
        if (!m_rules.allows(char32_t(c)))
            return false;
    }
    for (const VariantFilter *filter : m_filters) {
        if (!filter->allows(text))
            return false;
    }
    return true;
}

QString VariantMaker::refusal(char32_t c) const
{
    // The target's word, or the first filter's that refuses the character.
    if (m_rules.allows(c)) {
        const QString character = QString::fromUcs4(&c, 1);
        for (const VariantFilter *filter : m_filters) {
            if (filter->allows(character))
                continue;
            const QString why = filter->problem(character);
            if (!why.isEmpty())
                return why;
        }
    }
    return describeCharacter(c) + QStringLiteral(" not allowed");
}

bool VariantMaker::fits(const QString &variant) const
{
    if (m_rules.problemIn(variant))
        return false;
    return std::all_of(m_filters.begin(), m_filters.end(),
                       [&](const VariantFilter *filter) { return filter->problem(variant).isEmpty(); });
}

QString VariantMaker::firstProblem(const QString &variant) const
{
    QString problem = m_rules.firstProblem(variant);
    for (auto filter = m_filters.begin(); problem.isEmpty() && filter != m_filters.end(); ++filter)
        problem = (*filter)->problem(variant);
    return problem;
}

// A line of the maker's table: the line's look-alikes that are allowed, each once. The
// trailing space keeps every kept piece in play: the last piece is never drawn.
QString VariantMaker::allowedLine(const QStringList &pieces) const
{
    QStringList kept;
    for (const QString &piece : pieces) {
        if (!piece.isEmpty() && allowsAll(piece) && !kept.contains(piece))
            kept.append(piece);
    }
    return kept.isEmpty() ? QString() : kept.join(u' ') + u' ';
}

QString VariantMaker::plainVariant(const QString &nick, const DecorationRule &rule, RandomSource &random) const
{
    // The nick's letters draw first, then the decoration.
    const QString modified = ModifyNick(nick, m_table, random);
    if (const DecorationPair *own = rule.pair())
        return own->left + modified + own->right;
    const QString left = rule.randomWidth() ? RandomWeirdChars(1, 0, random)
                                            : RandomWeirdChars(0, qint16(qBound(0, rule.width(), 0x7FFF)), random);
    return left + modified + MirrorWeird(left);
}

QString VariantMaker::decoration(int length, RandomSource &random) const
{
    QString run;
    if (m_decorationFirstChars.isEmpty())
        return run;
    for (int i = 0; i < length; ++i) {
        const QString &pool = i == 0 ? m_decorationFirstChars : m_decorationChars;
        const auto k = qsizetype(std::floor(random.NextRandom() * double(pool.size())));
        const QChar c = pool.at(qMin(k, pool.size() - 1));
        if (i > 0 && m_rules.notTogether.contains(run.back().unicode()) && m_rules.notTogether.contains(c.unicode()))
            continue; // one character fewer rather than two that may not stand together
        run += c;
    }
    return run;
}

QString VariantMaker::frame(const QString &middle, int width, const DecorationPair *own, RandomSource &random) const
{
    if (own)
        return own->left + middle + own->right;
    random.ReseedRandom();
    int n = width > 0 ? width : int(std::floor(random.NextRandom() * 10.0)) + 1;
    QString left = decoration(n, random);
    QString whole = left + middle + MirrorWeird(left);
    int length = m_rules.lengthOf(whole);
    // Shorter decorations where the whole is too long; longer ones where it is too short.
    while (m_rules.maxLength >= 0 && !left.isEmpty() && length > m_rules.maxLength) {
        left.chop(1);
        whole = left + middle + MirrorWeird(left);
        length = m_rules.lengthOf(whole);
    }
    if (length < m_rules.minLength && !m_decorationFirstChars.isEmpty()) {
        while (left.size() < MaxPadding && length < m_rules.minLength) {
            const QString more = decoration(left.size() + 1, random);
            if (more.size() <= left.size())
                break;
            left = more;
            whole = left + middle + MirrorWeird(left);
            length = m_rules.lengthOf(whole);
        }
    }
    return whole;
}

VariantMaker::StandIns VariantMaker::standInsFor(const LetterTable &table, char32_t c)
{
    StandIns result;
    if (c < 128) {
        if (const int slot = slotOf(QChar(char16_t(c))); slot >= 0)
            result.pieces = &table.pieces(slot, c >= U'a');
        else if (c >= U'0' && c <= U'9')
            result.pieces = &table.digitPieces(int(c - U'0'));
        return result;
    }
    // As the draw does it: a Latin letter with diacritics is its base letter's look-alike
    // followed by the marks, in a UTF-8 table only.
    if (c > 0xFFFF || !table.utf8() || QChar::decompositionTag(c) != QChar::Canonical)
        return result;
    const QString decomposed = QString(QChar(char16_t(c))).normalized(QString::NormalizationForm_D);
    const int slot = slotOf(decomposed.at(0));
    if (slot < 0)
        return result;
    result.pieces = &table.pieces(slot, decomposed.at(0).unicode() >= u'a');
    result.marks = decomposed.mid(1);
    return result;
}

bool VariantMaker::writesBackwards(const QString &nick) const
{
    if (!m_style.rightToLeft())
        return false;
    const QList<uint> codes = nick.toUcs4();
    for (const uint code : codes) {
        const StandIns style = standInsFor(m_style, char32_t(code));
        if (style.pieces && drawableLookAlikes(*style.pieces) > 0
            && drawableLookAlikes(*standInsFor(m_table, char32_t(code)).pieces) == 0)
            return false;
    }
    return true;
}

const LetterTable &VariantMaker::tableFor(const QString &nick) const
{
    return writesBackwards(nick) ? m_table : m_forwardTable;
}

QString VariantMaker::draw(const QString &nick, int width, const DecorationPair *own, RandomSource &random) const
{
    return frame(ModifyNick(nick, tableFor(nick), random), width, own, random);
}

QString VariantMaker::plainest(const QString &nick) const
{
    const bool backwards = writesBackwards(nick);
    const LetterTable &table = backwards ? m_table : m_forwardTable;
    // A character at a time; written backwards, a cluster (a letter and its marks) at a time.
    QStringList clusters;
    const GraphemeBoundaries bounds = graphemeBoundaries(nick);
    for (qsizetype k = 1; k < bounds.size(); ++k) {
        QString cluster;
        const QString text = nick.mid(bounds[k - 1], bounds[k] - bounds[k - 1]);
        const QList<uint> codes = text.toUcs4();
        for (const uint code : codes) {
            const char32_t c = char32_t(code);
            const StandIns in = standInsFor(table, c);
            const bool lookAlike = in.pieces && drawableLookAlikes(*in.pieces) > 0 && allowsAll(in.marks);
            if (lookAlike && (backwards || !allows(c)))
                cluster += in.pieces->first() + in.marks;
            else
                cluster += QString::fromUcs4(&c, 1);
        }
        clusters.append(cluster);
    }
    if (backwards)
        std::reverse(clusters.begin(), clusters.end());
    return clusters.join(QString());
}

QString VariantMaker::problem(const QString &nick, const DecorationRule &rule, RandomSource &random) const
{
    if (!m_constrained)
        return QString();
    if (nick.isEmpty())
        return QStringLiteral("no nick");
    // A character of the nick that nothing can stand in for.
    const LetterTable &table = tableFor(nick);
    const QList<uint> codes = nick.toUcs4();
    for (const uint code : codes) {
        const char32_t c = char32_t(code);
        if (allows(c))
            continue;
        const StandIns in = standInsFor(table, c);
        // A digit the style gives no look-alike is as any other character.
        const StandIns style = standInsFor(m_style, c);
        const bool digitOfNoStyle = c >= U'0' && c <= U'9' && (!style.pieces || style.pieces->isEmpty());
        if (!in.pieces || digitOfNoStyle)
            return refusal(c);
        if (drawableLookAlikes(*in.pieces) == 0 || !allowsAll(in.marks))
            return refusal(c) + QStringLiteral(", nor any look-alike of it");
    }
    const DecorationPair *own = rule.pair();
    if (own) {
        for (const QString *side : {&own->left, &own->right}) {
            const QList<uint> sideCodes = side->toUcs4();
            for (const uint code : sideCodes) {
                if (!allows(char32_t(code)))
                    return QStringLiteral("%1 side: %2")
                        .arg(side == &own->left ? QStringLiteral("left") : QStringLiteral("right"),
                             refusal(char32_t(code)));
            }
        }
    }
    const QString base = frame(plainest(nick), 1, own, random);
    const QString why = firstProblem(base);
    if (why.isEmpty())
        return why;
    for (int i = 0; i < MaxDraws; ++i) {
        if (fits(draw(nick, 0, own, random)))
            return QString();
    }
    return why;
}

QString VariantMaker::next(const QString &nick, const DecorationRule &rule, RandomSource &random) const
{
    if (!m_constrained)
        return plainVariant(nick, rule, random);
    const DecorationPair *own = rule.pair();
    // For a target, a width of 0 is a random width, as the slider at 0 means.
    const int width = own || rule.randomWidth() ? 0 : rule.width();
    for (int i = 0; i < MaxDraws; ++i) {
        const QString candidate = draw(nick, width, own, random);
        if (fits(candidate))
            return candidate;
    }
    return frame(plainest(nick), 1, own, random);
}
