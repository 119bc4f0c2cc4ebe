#pragma once
// The look-alikes of the 26 letters: slot 0 for A and a up to slot 25 for Z and z, each
// one whole line of a letter file. Filled once at start-up and only read afterwards.
//
// A table may also keep the two cases apart (a 52-line UTF-8 letter file): the capital
// letters then read the slot's own line and the small letters a line of their own.
// Otherwise both cases read the same line. A UTF-8 letter file may give the digits 0 to
// 9 lines of their own too (lines 53 to 62); without them a digit stays as it is. Its
// line 63 may say "right-to-left": the nick is then written backwards (a style of turned
// or reversed letters, read upside down or in a mirror), and "accents-as-typed": a letter
// with diacritics then stays as it was typed (an enclosed style, whose fonts cannot put
// a mark on the letter inside its circle or brackets). Both may stand on the line,
// separated by spaces.

#include <FileBytes.h>

#include <QString>
#include <QStringList>

#include <array>

class LetterTable
{
public:
    static constexpr int SlotCount = 26;
    static constexpr int DigitCount = 10;

    // The slot's line as read (the capital letter's line when the cases are apart);
    // empty when loading did not fill it.
    QString slot(int n) const { return m_lines[n]; }
    // The line cut at every space; an empty line gives no pieces at all.
    const QStringList &pieces(int n) const { return m_pieces[n]; }

    // The same for one case of the letter: small is true for a to z.
    QString slot(int n, bool small) const { return m_lines[n + (small ? SlotCount : 0)]; }
    const QStringList &pieces(int n, bool small) const { return m_pieces[n + (small ? SlotCount : 0)]; }

    // The look-alikes of the digit d, 0 to 9.
    QString digitSlot(int d) const { return m_lines[2 * SlotCount + d]; }
    const QStringList &digitPieces(int d) const { return m_pieces[2 * SlotCount + d]; }
    void storeDigit(int d, const QString &line) { set(2 * SlotCount + d, line); }

    // Stores the line for both cases of the letter.
    void store(int n, const QString &line);
    // Stores the line for the small letter only, keeping the cases apart from now on.
    void storeSmall(int n, const QString &line);

    bool casesApart() const { return m_casesApart; }

    // Whether the table came from a UTF-8 letter file; a Windows-1252 one (Classic) is
    // drawn as it always was.
    bool utf8() const { return m_utf8; }
    void setUtf8(bool utf8) { m_utf8 = utf8; }

    // Whether the nick is written backwards, its last character first.
    bool rightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool rightToLeft) { m_rightToLeft = rightToLeft; }

    // Whether a letter with diacritics stays as typed instead of becoming its base
    // letter's look-alike followed by the marks.
    bool accentsAsTyped() const { return m_accentsAsTyped; }
    void setAccentsAsTyped(bool asTyped) { m_accentsAsTyped = asTyped; }

    // The words of line 63 that make a UTF-8 letter file right-to-left, or keep its
    // accented letters as typed: a line no letter file could hold by chance, since before
    // digits and directions no line after the 52nd was read.
    static QString rightToLeftLine() { return QStringLiteral("right-to-left"); }
    static QString accentsAsTypedWord() { return QStringLiteral("accents-as-typed"); }

private:
    void set(int index, const QString &line);

    std::array<QString, 2 * SlotCount + DigitCount> m_lines;
    std::array<QStringList, 2 * SlotCount + DigitCount> m_pieces;
    bool m_casesApart = false;
    bool m_utf8 = false;
    bool m_rightToLeft = false;
    bool m_accentsAsTyped = false;
};

// What one loading came to, for callers that must tell the user.
struct LetterFileLoad
{
    // How many of the 26 letters have something to pick from, in at least one case.
    // 0 means the file fills no slot: missing, unreadable, empty or all empty lines.
    int filled = 0;
    // Lines stored in the table (at most 26, or 52 for a UTF-8 file with both cases, or
    // 62 for one with digits).
    int lines = 0;
    // Whether the file was read as UTF-8, and whether it gave the small letters lines
    // of their own.
    bool utf8 = false;
    bool casesApart = false;
    bool rightToLeft = false;
    bool accentsAsTyped = false;
    // Why loading stopped early when the file could not be opened or read (empty when
    // it was read as far as it goes).
    QString error;
};

// Fills the table from the letter file at path. A Windows-1252 file gives line k to slot
// k-1, up to 26 lines, for both cases. A UTF-8 file (see isUtf8Text) does the same, and
// when one of lines 27-52 holds text, those lines go to the small letters a-z (a line
// missing there leaves its small letter empty); lines 53-62 go to the digits 0-9, and
// line 63 holding "right-to-left" turns the direction and "accents-as-typed" keeps
// accented letters as typed (either or both, separated by spaces; nothing else on it).
// Whatever goes wrong ends loading quietly, keeping the slots stored so far. Only a
// regular file is read: the program's own files are never pipes.
LetterFileLoad loadLetterTable(LetterTable &table, const QString &path);

// Why a letter file cannot serve as a table the user chose, for callers that must say
// so; the table's own loading stays quiet whatever happens.
enum class LetterFileProblem {
    None,         // it serves
    Missing,      // no such file
    Folder,       // a folder, not a file
    Unreadable,   // it cannot be opened; detail says why
    Empty,        // no bytes at all
    TooLarge,     // larger than the bound; detail says so, with the size and the bound
    ReadFailed,   // reading stopped part-way; detail says why
    NoLookAlikes, // it fills no slot
    NotRegular,   // a pipe or a device, where only a regular file will do
};

// No real letter file comes near this (a style with every letter's look-alikes takes a
// few KB); a larger one is refused before it is read.
constexpr qint64 MaxChosenLetterFileSize = 1024 * 1024;

// Loads the letter file into table and says whether it serves. The file is read to
// its end, so a pipe or a file under /proc serves as well as a plain file. The path
// may be given as the bytes the system knows it by, which need not be UTF-8.
// The window asks for regular files only (FileBytes.h): it never waits on a pipe.
LetterFileProblem loadChosenLetterFile(LetterTable &table, const QString &path, QString *detail,
                                       FileKinds kinds = FileKinds::Any);
// limit < 0 lifts the bound, for the program's own files.
LetterFileProblem loadChosenLetterFile(LetterTable &table, const QByteArray &encodedPath, QString *detail,
                                       qint64 limit = MaxChosenLetterFileSize, FileKinds kinds = FileKinds::Any);
// The same for a descriptor that is already open, such as standard input.
LetterFileProblem loadChosenLetterFile(LetterTable &table, int descriptor, QString *detail);

// Why the file cannot serve, in the words the user reads wherever it is said ("no such
// file", "the file is empty" ...), from what loadChosenLetterFile gave; empty for None.
QString letterFileProblemText(LetterFileProblem problem, const QString &detail);

// Letters.dat in the shipped data's folder (DataFolders.h).
QString letterFilePath();

// The program's table, and its one loading from letterFilePath() at start-up.
LetterTable &programLetterTable();
void LoadLetterTable();
