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

// A table that changes nothing, written the same way as table.
LetterTable emptyLike(const LetterTable &table)
{
    LetterTable empty;
    empty.setUtf8(table.utf8());
    empty.setRightToLeft(table.rightToLeft());
    empty.storeSmall(0, QString()); // each line serves its own case only
    return empty;
}

const QString Stopped = QStringLiteral("the voice was not asked to the end");

} // namespace

HeardAsNick::HeardAsNick(Voice &voice, const QString &nick, const LetterTable &table, const DecorationPair *own,
                         std::function<bool()> goOn)
    : m_voice(voice), m_nick(nick), m_goOn(std::move(goOn))
{
    const QString unavailable = voice.problem();
    if (!unavailable.isEmpty()) {
        m_nickProblem = QStringLiteral("a screen reader's voice is not available: ") + unavailable;
        return;
    }
    FirstPick pick;
    if (table.rightToLeft() && !heard(ModifyNick(nick, emptyLike(table), pick))) {
        m_nickProblem = QStringLiteral("a screen reader's voice does not hear the nick written backwards as the nick");
        return;
    }
    if (own && !heard(own->left + nick + own->right)) {
        m_nickProblem = QStringLiteral("a screen reader's voice spells out the decorations '%1' and '%2'")
                            .arg(own->left, own->right);
        return;
    }

    // Each line of the table on its own: the nick as the table makes it with one
    // look-alike in that line and nothing in the others. A line the nick does not use
    // changes nothing, and its look-alikes are not asked about.
    using Put = std::function<void(LetterTable &, const QString &)>;
    auto ask = [&](const Put &put, const QStringList &pieces) {
        LetterTable probe = emptyLike(table);
        put(probe, QStringLiteral("\u0001"));
        if (!ModifyNick(nick, probe, pick).contains(u'\u0001'))
            return;
        const qsizetype drawable = drawableLookAlikes(pieces);
        for (qsizetype k = 0; k < drawable && goingOn(); ++k) {
            const QString &piece = pieces.at(k);
            if (piece.isEmpty() || m_kept.contains(piece))
                continue;
            LetterTable one = emptyLike(table);
            put(one, piece);
            if (said(piece) && heard(ModifyNick(nick, one, pick)))
                m_kept.insert(piece);
            else
                m_refused.insert(piece);
        }
    };
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        const Put capital = [n](LetterTable &t, const QString &line) {
            t.store(n, line);
            t.storeSmall(n, QString());
        };
        ask(capital, table.pieces(n, false));
        ask([n](LetterTable &t, const QString &line) { t.storeSmall(n, line); }, table.pieces(n, true));
    }
    for (int d = 0; d < LetterTable::DigitCount; ++d)
        ask([d](LetterTable &t, const QString &line) { t.storeDigit(d, line); }, table.digitPieces(d));
    for (const char16_t c : WeirdCharSet) {
        const QString left(QChar{c});
        if (m_kept.contains(left))
            continue;
        if (!goingOn())
            break;
        if (heard(left + nick + MirrorWeird(left)))
            m_kept.insert(left);
        else
            m_refused.insert(left);
    }
    if (m_stopped) {
        m_nickProblem = Stopped;
        return;
    }
    m_refused.subtract(m_kept);
    // The nick's own characters and the user's own decorations are the user's choice:
    // they are heard whole, with the variant.
    const QList<uint> theirs = (nick + (own ? own->left + own->right : QString())).toUcs4();
    for (const uint c : theirs)
        m_refused.remove(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
}

bool HeardAsNick::allows(QStringView piece) const
{
    return !m_refused.contains(piece.toString());
}

QString HeardAsNick::problem(const QString &variant) const
{
    if (!m_nickProblem.isEmpty())
        return m_nickProblem;
    if (!goingOn())
        return Stopped;
    return heard(variant) ? QString() : QStringLiteral("a screen reader's voice spells out '%1'").arg(variant);
}

bool HeardAsNick::goingOn() const
{
    if (!m_stopped && m_goOn && !m_goOn())
        m_stopped = true;
    return !m_stopped;
}

bool HeardAsNick::said(const QString &lookAlike) const
{
    const std::optional<Utterance> alone = m_voice.measure(lookAlike);
    return alone && alone->words > 0;
}

bool HeardAsNick::heard(const QString &variant) const
{
    const std::optional<Hearing> hearing = hear(m_voice, variant, m_nick);
    return hearing && hearing->verdict == Verdict::AsTheNick;
}
