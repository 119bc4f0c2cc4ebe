#pragma once
// The filter that makes only variants a screen reader's voice hears as the nick, at a
// bearable cost. Hearing a whole variant takes the voice a millisecond or more, and most
// random variants of most styles are spelled out, so drawing blindly and hearing each
// would rarely finish. The voice is asked instead, once for the nick, about each
// look-alike its letters could draw (the nick with that look-alike in place of its
// letter wherever it stands, and the look-alike alone: a silent one, such as a dagger
// for t, loses its letter in a word that still takes the nick's time) and each
// decoration character (the nick framed by it and its mirror image); the maker draws
// only among those heard as the nick, and each variant is heard whole once more, since
// what stands together can change what the voice makes of a word. A filter serves one
// nick: make a maker with it for each nick.

#include "DecorationPair.h"
#include "LetterTable.h"
#include "VariantMaker.h"

#include <QSet>
#include <QString>

#include <functional>

class Voice;

class HeardAsNick final : public VariantFilter
{
public:
    // table: the look-alikes the nick draws from; own: the user's own decorations, when
    // the variants take them. goOn, when given, is called between the questions to
    // the voice (a window lets its events run there: a long nick takes many seconds);
    // once it returns false, nothing more is asked and every variant is refused.
    HeardAsNick(Voice &voice, const QString &nick, const LetterTable &table, const DecorationPair *own = nullptr,
                std::function<bool()> goOn = {});

    // Why no variant of the nick can be heard as it, whatever is drawn: the voice is not
    // available, the nick is written backwards, the user's own decorations are spelled
    // out, or goOn stopped the asking. Empty when the draw may find some.
    const QString &nickProblem() const { return m_nickProblem; }

    // Refuses the look-alikes and decoration characters the voice did not hear as the
    // nick (a piece heard in one place is allowed everywhere: the whole is heard again).
    bool allows(QStringView piece) const override;
    // Why the voice does not hear the variant as the nick; empty when it does.
    QString problem(const QString &variant) const override;

private:
    // Whether to ask the voice on: false from the first time goOn says so.
    bool goingOn() const;
    bool said(const QString &lookAlike) const;
    bool heard(const QString &variant) const;

    Voice &m_voice;
    QString m_nick;
    std::function<bool()> m_goOn;
    mutable bool m_stopped = false;
    QString m_nickProblem;
    QSet<QString> m_kept;    // heard as the nick
    QSet<QString> m_refused; // asked about and spelled out, never kept
};
