#pragma once
// The look-alikes of the 26 letters: slot 0 for A and a up to slot 25 for Z and z, each
// one whole line of Letters.dat. Filled once at start-up and only read afterwards.

#include <QString>
#include <QStringList>

#include <array>

class LetterTable
{
public:
    static constexpr int SlotCount = 26;

    // The slot's line as read; empty when loading did not fill it.
    QString slot(int n) const { return m_lines[n]; }
    // The line cut at every space; an empty line gives no pieces at all.
    const QStringList &pieces(int n) const { return m_pieces[n]; }

    void store(int n, const QString &line);

private:
    std::array<QString, SlotCount> m_lines;
    std::array<QStringList, SlotCount> m_pieces;
};

// What one loading came to: how many slots it filled, and why it stopped early when
// the file could not be opened or read (empty when it was read as far as it goes).
struct LetterFileLoad
{
    int filled = 0;
    QString error;
};

// Fills the table from the letter file at path: line k into slot k-1, up to 26 lines.
// Whatever goes wrong ends loading quietly, keeping the slots stored so far; the
// result says what happened, for callers that must tell the user.
LetterFileLoad loadLetterTable(LetterTable &table, const QString &path);

// Letters.dat in the program's own directory.
QString letterFilePath();

// The program's table, and its one loading from letterFilePath() at start-up.
LetterTable &programLetterTable();
void LoadLetterTable();
// How many times LoadLetterTable has run: a file that was missing or empty leaves the
// table as empty as one that was never loaded.
int programLetterTableLoads();
