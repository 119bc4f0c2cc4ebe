#pragma once
// Reading a variant back as plain text, for screen readers and searching: every
// look-alike of the letter tables it knows becomes its letter (or digit) again, longest
// match first; other characters go through compatibility decomposition (NFKC) where
// that gives a letter or digit; an accent after a letter joins it where that makes one
// accented letter; and the mirrored decorations at both ends are dropped. A variant of a
// style written backwards (Upside Down, Mirrored) is read with that style's own
// look-alikes first, plain letters among them (q for b), and turned round again.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class LetterTable;

class PlainReader
{
public:
    // Adds the table's look-alikes. A look-alike already known keeps the letter it had,
    // so the tables added first win where two disagree. Look-alikes made only of ASCII
    // letters and digits are left out: plain letters and digits read as themselves.
    void addTable(const LetterTable &table);

    QString read(const QString &variant) const;

    // Reads an accented Latin letter (é) as itself, for variants of a style that keeps
    // accented letters as typed; otherwise it may read as the letter it is a look-alike
    // of in Classic (e).
    void setAccentsAsTyped(bool asTyped) { m_accentsAsTyped = asTyped; }

private:
    struct Backwards
    {
        QHash<QString, QChar> letters; // every look-alike, plain letters too
        qsizetype longest = 0;
    };
    // Reads the text, trying first's look-alikes before the others; evidence counts the
    // look-alikes matched from first that no style written forwards has.
    QString readText(const QString &text, const Backwards *first, int *evidence) const;

    QHash<QString, QChar> m_letters;
    qsizetype m_longest = 0;
    QSet<QString> m_forwards; // the look-alikes of the tables written forwards
    QList<Backwards> m_backwards;
    bool m_accentsAsTyped = false;
};

// The decorations at both ends of a variant: the longest run of decoration characters
// at the start whose mirror image ends the text. Returns the text between them.
QString withoutDecorations(const QString &variant);

// A reader of Classic and every shipped style, with the table in use (if any) first; a
// table in use that keeps accented letters as typed has them read as typed.
// Mixed, which repeats the others, comes last. The folders default to the program's.
PlainReader programPlainReader(const LetterTable *inUse = nullptr);
PlainReader plainReaderOf(const LetterTable *inUse, const QString &stylesFolder, const QString &classicFile);
