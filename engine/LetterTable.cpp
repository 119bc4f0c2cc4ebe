#include "LetterTable.h"

#include <Platform.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
// No letter file comes near this; a longer file is read the Windows-1252 way, which
// stops after its 27th line.
constexpr qint64 MaxUtf8FileSize = 16 * 1024 * 1024;

int countFilled(const LetterTable &table)
{
    int filled = 0;
    for (int n = 0; n < LetterTable::SlotCount; ++n) {
        if (!table.pieces(n, false).isEmpty() || !table.pieces(n, true).isEmpty())
            ++filled;
    }
    return filled;
}

// Whether the file is a UTF-8 letter file; otherwise it is read as Windows-1252 exactly
// as it always was. A Windows-1252 letter file could pass for UTF-8 only with pairs
// such as "Ã©" in every non-ASCII spot, which no real file of look-alikes holds.
bool isUtf8File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxUtf8FileSize)
        return false;
    // Asked for no more than the file holds, and a byte over: a read of the largest size
    // allowed takes a buffer of that size from the system, at every start-up.
    const QByteArray bytes = file.read(file.size() + 1);
    return file.atEnd() && isUtf8Text(bytes);
}

void loadUtf8(LetterTable &table, const QString &path, LetterFileLoad &result)
{
    // Up to 63 lines are read; whether the cases are apart depends on lines 27-52,
    // lines 53-62 are the digits' and line 63 may set the direction.
    AnsiLineReader file(path, AnsiLineReader::Encoding::Utf8);
    constexpr int Slots = LetterTable::SlotCount;
    constexpr int DigitsFrom = 2 * Slots;
    constexpr int DirectionLine = DigitsFrom + LetterTable::DigitCount;
    QStringList lines;
    while (lines.size() <= DirectionLine && !file.atEnd())
        lines.append(file.readLine());
    if (lines.size() > DirectionLine) {
        QString direction = lines.takeLast();
        while (direction.endsWith(u' '))
            direction.chop(1);
        result.rightToLeft = direction == LetterTable::rightToLeftLine();
        table.setRightToLeft(result.rightToLeft);
    }
    bool casesApart = false;
    for (qsizetype k = Slots; k < qMin<qsizetype>(lines.size(), DigitsFrom); ++k)
        casesApart = casesApart || !lines[k].isEmpty();
    bool digits = false;
    for (qsizetype k = DigitsFrom; k < lines.size(); ++k)
        digits = digits || !lines[k].isEmpty();
    const int letterLines = int(qMin<qsizetype>(lines.size(), casesApart ? DigitsFrom : Slots));
    for (int k = 0; k < letterLines; ++k) {
        if (k < Slots)
            table.store(k, lines[k]);
        else
            table.storeSmall(k - Slots, lines[k]);
    }
    if (casesApart) {
        // Small letters the file has no line for stay empty, as a short file leaves them.
        for (int k = letterLines; k < DigitsFrom; ++k)
            table.storeSmall(k - Slots, QString());
    }
    if (digits) {
        for (int d = 0; d < LetterTable::DigitCount; ++d)
            table.storeDigit(d, lines.value(DigitsFrom + d));
    }
    result.lines = digits ? int(lines.size()) : letterLines;
    result.casesApart = casesApart;
}

void loadWindows1252(LetterTable &table, const QString &path, LetterFileLoad &result)
{
    AnsiLineReader file(path);
    int n = 0;
    for (;;) {
        const QString line = file.readLine();
        if (n > LetterTable::SlotCount - 1)
            break; // the 27th line is read and dropped; nothing after it is read
        table.store(n, line);
        ++n;
        result.lines = n;
        if (file.atEnd())
            break;
    }
}
} // namespace

void LetterTable::set(int index, const QString &line)
{
    m_lines[index] = line;
    m_pieces[index] = line.isEmpty() ? QStringList() : line.split(u' ', Qt::KeepEmptyParts);
}

void LetterTable::store(int n, const QString &line)
{
    set(n, line);
    set(n + SlotCount, line);
}

void LetterTable::storeSmall(int n, const QString &line)
{
    m_casesApart = true;
    set(n + SlotCount, line);
}

LetterFileLoad loadLetterTable(LetterTable &table, const QString &path)
{
    LetterFileLoad result;
    try {
        result.utf8 = isUtf8File(path);
        table.setUtf8(result.utf8);
        if (result.utf8)
            loadUtf8(table, path, result);
        else
            loadWindows1252(table, path, result);
    } catch (const RuntimeError &error) {
        // A missing, empty or unreadable file leaves the slots stored so far.
        result.error = QString::fromStdString(error.what());
    }
    result.filled = countFilled(table);
    return result;
}

LetterFileProblem loadChosenLetterFile(LetterTable &table, const QString &path, QString *detail)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return LetterFileProblem::Missing;
    if (info.isDir())
        return LetterFileProblem::Folder;
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        *detail = probe.errorString();
        return LetterFileProblem::Unreadable;
    }
    if (probe.size() == 0)
        return LetterFileProblem::Empty;
    probe.close();
    const LetterFileLoad load = loadLetterTable(table, path);
    if (!load.error.isEmpty()) {
        *detail = load.error;
        return LetterFileProblem::ReadFailed;
    }
    return load.filled > 0 ? LetterFileProblem::None : LetterFileProblem::NoLookAlikes;
}

QString letterFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Letters.dat");
}

LetterTable &programLetterTable()
{
    static LetterTable table;
    return table;
}

namespace {
int loads = 0;
}

void LoadLetterTable()
{
    ++loads;
    loadLetterTable(programLetterTable(), letterFilePath());
}

int programLetterTableLoads()
{
    return loads;
}
