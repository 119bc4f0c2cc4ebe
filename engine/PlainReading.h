#pragma once
// Reading a variant back as plain text, for screen readers and searching.
//
// The table that made the text, when it is known, is read first and whole: each of its
// look-alikes becomes its letter (or digit) again, longest match first, plain characters
// too (Classic's 1 for I, Upside Down's q for b). The other tables are read only where a
// text cannot be ordinary writing, and never for look-alikes that are themselves
// ordinary characters (Classic's 4, ß or ©): a word of ordinary characters in one script
// (José, Müller, [Clan]Nick, Иван) reads as itself. Elsewhere a character no table
// knows goes through compatibility decomposition (NFKC) where that gives a letter or
// digit, or else takes the letter its confusable skeleton (Unicode TS #39) is drawn as;
// an accent after a letter joins it where that makes one accented letter and is dropped
// otherwise; and the mirrored decorations at both ends go.
//
// Words written backwards by a style (Upside Down, Mirrored) are found by the look-alikes
// only such a style writes; such a run, with the neighbouring words the same style can
// have written and the decoration around them, is read with that style's look-alikes
// first and turned round in place. Words around it stay where they are.

#include <QBitArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <array>

class LetterTable;

// Look-alikes and the letter each reads as, looked up by their first character.
class LookAlikeIndex
{
public:
    struct Entry
    {
        QString piece;
        QChar letter;
        quint8 flags = 0; // what the owner wants to know of it at once
    };
    // A look-alike already there keeps the letter it had. Look-alikes added are found
    // once finish() has run.
    void add(const QString &piece, QChar letter, quint8 flags = 0);
    void addFlags(const QString &piece, quint8 flags);
    void finish();
    bool contains(const QString &piece) const { return m_positions.contains(piece); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // The longest look-alike that starts at p, never ending inside a surrogate pair.
    const Entry *match(QStringView text, qsizetype p) const;

private:
    // The look-alikes that start with one character: the one that is that character
    // alone, and a stretch of m_longer.
    struct Start
    {
        qint32 single = -1;
        qint32 begin = 0;
        qint32 end = 0;
    };
    // A look-alike longer than its first character, by the UTF-16 unit after it.
    struct Longer
    {
        char16_t next;
        qint32 entry;
    };
    QHash<QString, qint32> m_positions; // where each look-alike is in m_entries
    QList<Entry> m_entries;
    // By first character, then the unit after it, then the longest first.
    QList<Longer> m_longer;
    // The starts, 256 characters a page; a page no look-alike starts in has none.
    QList<qint32> m_pages;
    QList<Start> m_starts;
};

class PlainReader
{
public:
    // The table that made the text: read before all others and with every look-alike.
    void setMaker(const LetterTable &table);
    // A table a text may come from. Tables added first win where two disagree.
    void addTable(const LetterTable &table);

    QString read(const QString &variant) const;

private:
    struct Table
    {
        LookAlikeIndex index;
        bool rightToLeft = false;
        // Which of A-Z, a-z and 0-9 the table turns into look-alikes.
        std::array<bool, 62> changes{};
    };
    struct Word;
    // What a reading is written into: no allocation for a text of a usual length.
    using Output = QVarLengthArray<QChar, 256>;

    static Table tableOf(const LetterTable &table);
    // Whether the backwards table can have written the word, and how many look-alikes in
    // it only a table written backwards writes.
    bool fitsBackwards(const Table &table, QStringView word, bool mixedScripts, int *evidence) const;
    void readSpan(QStringView text, const LookAlikeIndex *own, bool ordinary, Output &out) const;
    void readBackwards(QStringView run, const LookAlikeIndex &own, bool ordinary, Output &out) const;

    bool m_hasMaker = false;
    Table m_maker;
    // The other tables written forwards: their look-alikes that are not ordinary characters.
    LookAlikeIndex m_forwards;
    QSet<QString> m_forwardPieces; // all their look-alikes, ordinary ones too
    QList<Table> m_backwards;
    // The characters of the backwards tables' look-alikes that are not ASCII: a word with
    // none of them is none of theirs, unless the maker is written backwards.
    QBitArray m_backwardsBmp; // below U+10000
    QSet<char32_t> m_backwardsAstral;
};

// A reader of Classic and every shipped style (Mixed, which repeats the others, last),
// told that maker made the text when maker is given. The folders default to the
// program's; the program's shipped tables are read once and kept.
PlainReader programPlainReader(const LetterTable *maker = nullptr);
PlainReader plainReaderOf(const LetterTable *maker, const QString &stylesFolder, const QString &classicFile);
