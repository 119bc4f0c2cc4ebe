#include "HeardAsNick.h"

#include "Decorations.h"
#include "Hearing.h"
#include "NickTransform.h"
#include "RandomSource.h"
#include "Voice.h"

#include <functional>

namespace {

// A line of one look-alike gives that one whatever the draw, so any source will do.
class FirstPick final : public RandomSource
{
public:
    double NextRandom() override { return 0; }
    void ReseedRandom() override {}
};

// The line's drawable look-alikes for which heard(look-alike) holds, each once, as a line
// of a letter file: the trailing space keeps every kept one in play.
QString heardLine(const QStringList &pieces, const std::function<bool(const QString &)> &heard)
{
    QStringList kept;
    const qsizetype drawable = drawableLookAlikes(pieces);
    for (qsizetype k = 0; k < drawable; ++k) {
        const QString &piece = pieces.at(k);
        if (!piece.isEmpty() && !kept.contains(piece) && heard(piece))
            kept.append(piece);
    }
    return kept.isEmpty() ? QString() : kept.join(u' ') + u' ';
}

} // namespace

HeardAsNick::HeardAsNick(Voice &voice, const QString &nick, const LetterTable &table, const QString &decorationChars)
    : m_voice(voice), m_nick(nick)
{
    m_problem = voice.problem();
    if (!m_problem.isEmpty()) {
        m_problem = QStringLiteral("a screen reader's voice is not available: ") + m_problem;
        return;
    }
    m_table.setUtf8(table.utf8());
    m_table.setRightToLeft(table.rightToLeft());
    FirstPick pick;
    // The nick as the table makes it with one look-alike for one of its lines and none
    // for the others, so every other character stays as it is.
    auto heardIn = [&](const std::function<void(LetterTable &, const QString &)> &put) {
        return [&, put](const QString &lookAlike) {
            LetterTable one;
            one.setUtf8(table.utf8());
            one.setRightToLeft(table.rightToLeft());
            one.storeSmall(0, QString()); // the line given serves its own case only
            put(one, lookAlike);
            return heard(ModifyNick(m_nick, one, pick));
        };
    };
    // A line the nick does not use keeps nothing: the nick never draws from it.
    auto used = [&](const std::function<void(LetterTable &, const QString &)> &put) {
        LetterTable probe;
        probe.setUtf8(table.utf8());
        probe.storeSmall(0, QString());
        put(probe, QStringLiteral("\u0001"));
        return ModifyNick(m_nick, probe, pick).contains(u'\u0001');
    };
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        for (const bool small : {false, true}) {
            const auto put = [n, small](LetterTable &t, const QString &line) {
                if (!small)
                    t.store(n, line);
                t.storeSmall(n, small ? line : QString());
            };
            const QString line = used(put) ? heardLine(table.pieces(n, small), heardIn(put)) : QString();
            if (small)
                m_table.storeSmall(n, line);
            else
                m_table.store(n, line);
        }
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d) {
        const auto put = [d](LetterTable &t, const QString &line) { t.storeDigit(d, line); };
        m_table.storeDigit(d, used(put) ? heardLine(table.digitPieces(d), heardIn(put)) : QString());
    }
    for (const QChar c : decorationChars) {
        const QString left(c);
        if (heard(left + m_nick + MirrorWeird(left)))
            m_decorationChars += c;
    }
}

QString HeardAsNick::problem(const DecorationPair *own) const
{
    if (!m_problem.isEmpty())
        return m_problem;
    if (m_table.rightToLeft()) {
        FirstPick pick;
        LetterTable none;
        none.setUtf8(m_table.utf8());
        none.setRightToLeft(true);
        if (!heard(ModifyNick(m_nick, none, pick)))
            return QStringLiteral("a screen reader's voice does not hear the nick written backwards as the nick");
    }
    if (!own)
        return QString();
    if (!heard(own->left + m_nick + own->right))
        return QStringLiteral("a screen reader's voice spells out the decorations '%1' and '%2'").arg(own->left, own->right);
    return QString();
}

bool HeardAsNick::heard(const QString &variant) const
{
    const std::optional<Hearing> hearing = hear(m_voice, variant, m_nick);
    return hearing && hearing->verdict == Verdict::AsTheNick;
}
