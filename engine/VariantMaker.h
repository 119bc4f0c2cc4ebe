#pragma once
// The one place a variant is made: the nick's letters turned into look-alikes of a
// letter table, framed by a decoration. Given a target, or filters of other kinds, every
// variant it makes passes them: the draw stays random, but only among the look-alikes
// and decoration characters they allow, with decorations short enough (or long enough)
// for the target's length rule. The window's Generate, the command line and the
// benchmarks all make their variants here.

#include "DecorationPair.h"
#include "LetterTable.h"
#include "Target.h"

#include <QString>

#include <optional>
#include <vector>

class RandomSource;

// How a variant is framed.
class DecorationRule
{
public:
    // width decoration characters on each side, the right side the mirror image of the
    // left (0 or less: none, but see VariantMaker for a target).
    static DecorationRule ofWidth(int width) { return DecorationRule(width, std::nullopt); }
    // A random width from 1 to 10 for each variant.
    static DecorationRule ofRandomWidth() { return DecorationRule(0, std::nullopt, true); }
    // The user's own two texts, as they are.
    static DecorationRule ofPair(const DecorationPair &pair) { return DecorationRule(0, pair); }

    bool randomWidth() const { return m_random; }
    int width() const { return m_width; }
    const DecorationPair *pair() const { return m_pair ? &*m_pair : nullptr; }
    const std::optional<DecorationPair> &ownPair() const { return m_pair; }

private:
    DecorationRule(int width, std::optional<DecorationPair> pair, bool random = false)
        : m_width(width), m_pair(std::move(pair)), m_random(random)
    {
    }

    int m_width;
    std::optional<DecorationPair> m_pair;
    bool m_random;
};

// A rule beyond a target's that every variant must keep (where it will be seen, how it
// will sound ...). It may refuse look-alikes before they are ever drawn, and whole
// variants.
class VariantFilter
{
public:
    virtual ~VariantFilter() = default;
    // Whether a look-alike, a decoration character or a character of the nick may stand
    // in a variant at all.
    virtual bool allows(QStringView piece) const = 0;
    // Why the whole variant does not pass, in a few plain words; empty when it does.
    virtual QString problem(const QString &variant) const = 0;
};

class VariantMaker
{
public:
    // The table and the target are copied (the table keeping only what the target and
    // the filters allow of it); the filters must outlive the maker.
    explicit VariantMaker(const LetterTable &table, const Target *target = nullptr,
                          std::vector<const VariantFilter *> filters = {});

    // Whether a target or a filter has a say: without one, every nick gives variants.
    bool constrained() const { return m_constrained; }

    // Why no variant of the nick can be made with the rule, in plain words; empty when
    // variants can be made, and always empty when nothing constrains them. It may draw
    // from random.
    QString problem(const QString &nick, const DecorationRule &rule, RandomSource &random) const;

    // The next variant. With a target or filters, call it only when problem() is empty.
    QString next(const QString &nick, const DecorationRule &rule, RandomSource &random) const;

    // The table the draw picks from.
    const LetterTable &table() const { return m_table; }

private:
    QString plainVariant(const QString &nick, const DecorationRule &rule, RandomSource &random) const;
    bool allows(char32_t c) const;
    bool allowsAll(const QString &text) const;
    QString firstProblem(const QString &variant) const;
    bool fits(const QString &variant) const;
    // Why a character may not stand in a variant: "ꞯ (U+A7AF) not allowed", or a filter's words.
    QString refusal(char32_t c) const;
    QString allowedLine(const QStringList &pieces) const;
    QString draw(const QString &nick, int width, const DecorationPair *own, RandomSource &random) const;
    QString decoration(int length, RandomSource &random) const;
    // The nick's letters themselves where allowed, else their first allowed look-alike;
    // written backwards, every letter's first turned look-alike.
    QString plainest(const QString &nick) const;
    // What the table can put in place of a character: the line of an ASCII letter or a
    // digit, or for a letter with diacritics (in a UTF-8 table) its base letter's line
    // and the marks that follow the look-alike. No line for any other character.
    struct StandIns
    {
        const QStringList *pieces = nullptr;
        QString marks;
    };
    static StandIns standInsFor(const LetterTable &table, char32_t c);
    // Whether a style written backwards stays backwards for this nick: not when the
    // rules refuse every turned look-alike of one of its letters, which would then stand
    // the right way up in a nick read from the end.
    bool writesBackwards(const QString &nick) const;
    // The table a nick is drawn from: written backwards or forwards.
    const LetterTable &tableFor(const QString &nick) const;
    QString frame(const QString &middle, int width, const DecorationPair *own, RandomSource &random) const;

    bool m_constrained;
    Target m_rules; // the target's, or one that takes every character
    std::vector<const VariantFilter *> m_filters;
    LetterTable m_table;
    LetterTable m_forwardTable; // the same, written forwards
    LetterTable m_style;        // the table as it was given, before the rules kept only some
    QString m_decorationChars;      // the decoration characters allowed
    QString m_decorationFirstChars; // those that may also start the name (and end it mirrored)
};
