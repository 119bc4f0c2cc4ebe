#pragma once
// Reading a variant back as plain text, for screen readers and searching: every
// look-alike of the letter tables it knows becomes its letter (or digit) again, longest
// match first; other characters go through compatibility decomposition (NFKC) where
// that gives a letter or digit; an accent after a letter joins it where that makes one
// accented letter; and the mirrored decorations at both ends are dropped.

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class LetterTable;

class PlainReader
{
public:
    // Adds the table's look-alikes. A look-alike already known keeps the letter it had,
    // so the tables added first win where two disagree. Look-alikes made only of ASCII
    // letters and digits are left out: plain letters and digits read as themselves.
    // A right-to-left table (Upside Down, Mirrored) is also kept whole, its ASCII
    // look-alikes too ('q' for b), for texts written in it.
    void addTable(const LetterTable &table);

    // A text holding look-alikes that only a right-to-left table has is read with that
    // table first, and backwards, a letter (with its accents) at a time.
    QString read(const QString &variant) const;

private:
    struct Map
    {
        QHash<QString, QChar> letters;
        qsizetype longest = 0;
        void add(const LetterTable &table, bool asciiToo);
    };
    QStringList tokens(const QString &text, const Map *first) const;

    Map m_all;
    QHash<QString, bool> m_forwards; // the look-alikes of left-to-right tables
    std::vector<Map> m_backwards;    // each right-to-left table whole
};

// The decorations at both ends of a variant: the longest run of decoration characters
// at the start whose mirror image ends the text. Returns the text between them.
QString withoutDecorations(const QString &variant);

// A reader of Classic and every shipped style, with the table in use (if any) first.
// Mixed, which repeats the others, comes last. The folders default to the program's.
PlainReader programPlainReader(const LetterTable *inUse = nullptr);
PlainReader plainReaderOf(const LetterTable *inUse, const QString &stylesFolder, const QString &classicFile);
