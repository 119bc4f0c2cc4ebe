#include "LetterTable.h"

#include "DataFolders.h"
#include "ProgramHooks.h"

#include <Platform.h>

#include <QFile>

#include <algorithm>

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

void loadUtf8(LetterTable &table, AnsiLineReader &file, LetterFileLoad &result)
{
    // Up to 63 lines are read; whether the cases are apart depends on lines 27-52,
    // lines 53-62 are the digits' and line 63 may set the direction.
    constexpr int Slots = LetterTable::SlotCount;
    constexpr int DigitsFrom = 2 * Slots;
    constexpr int DirectionLine = DigitsFrom + LetterTable::DigitCount;
    QStringList lines;
    while (lines.size() <= DirectionLine && !file.atEnd())
        lines.append(file.readLine());
    if (lines.size() > DirectionLine) {
        // Nothing before the first word; spaces between and after the words.
        const QString line = lines.takeLast();
        const QStringList words = line.startsWith(u' ') ? QStringList() : line.split(u' ', Qt::SkipEmptyParts);
        const QStringList known = {LetterTable::rightToLeftLine(), LetterTable::accentsAsTypedWord()};
        if (std::all_of(words.begin(), words.end(), [&](const QString &word) { return known.contains(word); })) {
            result.rightToLeft = words.contains(LetterTable::rightToLeftLine());
            result.accentsAsTyped = words.contains(LetterTable::accentsAsTypedWord());
        }
        table.setRightToLeft(result.rightToLeft);
        table.setAccentsAsTyped(result.accentsAsTyped);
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

void loadWindows1252(LetterTable &table, AnsiLineReader &file, LetterFileLoad &result)
{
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

namespace {
// Fills the table from a letter file's bytes; readError says why reading stopped
// early, if it did.
LetterFileLoad loadLetterBytes(LetterTable &table, const QByteArray &bytes, const QString &readError)
{
    LetterFileLoad result;
    // Whether the file is a UTF-8 letter file; otherwise it is read as Windows-1252
    // exactly as it always was. A Windows-1252 letter file could pass for UTF-8 only
    // with pairs such as "Ã©" in every non-ASCII spot, which no real file of
    // look-alikes holds. A file that could not be read whole is never UTF-8.
    result.utf8 = readError.isEmpty() && bytes.size() <= MaxUtf8FileSize && isUtf8Text(bytes);
    try {
        table.setUtf8(result.utf8);
        AnsiLineReader file(bytes, result.utf8 ? AnsiLineReader::Encoding::Utf8 : AnsiLineReader::Encoding::Windows1252,
                            readError);
        if (result.utf8)
            loadUtf8(table, file, result);
        else
            loadWindows1252(table, file, result);
    } catch (const RuntimeError &error) {
        // An empty or unreadable file leaves the slots stored so far.
        result.error = QString::fromStdString(error.what());
    }
    result.filled = countFilled(table);
    return result;
}
} // namespace

LetterFileLoad loadLetterTable(LetterTable &table, const QString &path)
{
    const FileBytes file = readFileBytes(QFile::encodeName(path), -1, FileKinds::RegularOnly);
    if (file.outcome != FileBytes::Read && file.outcome != FileBytes::ReadFailed) {
        // A missing or unopenable file fills nothing.
        LetterFileLoad result;
        result.error = QStringLiteral("cannot open %1: %2").arg(path, file.error);
        return result;
    }
    return loadLetterBytes(table, file.bytes, file.outcome == FileBytes::ReadFailed ? file.error : QString());
}

namespace {
LetterFileProblem loadChosen(LetterTable &table, const FileBytes &file, QString *detail)
{
    switch (file.outcome) {
    case FileBytes::Read: break;
    case FileBytes::Missing: return LetterFileProblem::Missing;
    case FileBytes::Folder: return LetterFileProblem::Folder;
    case FileBytes::Denied:
    case FileBytes::OpenFailed: *detail = file.error; return LetterFileProblem::Unreadable;
    case FileBytes::TooLarge:
        *detail = QStringLiteral("the file is too large (%1; a letter file may have %2 bytes at most)")
                      .arg(file.sizeKnown ? QStringLiteral("%1 bytes").arg(file.size)
                                          : QStringLiteral("more than %1 bytes").arg(MaxChosenLetterFileSize))
                      .arg(MaxChosenLetterFileSize);
        return LetterFileProblem::TooLarge;
    case FileBytes::ReadFailed: *detail = QStringLiteral("read failed: ") + file.error; return LetterFileProblem::ReadFailed;
    case FileBytes::NotRegular: return LetterFileProblem::NotRegular;
    }
    if (file.bytes.isEmpty())
        return LetterFileProblem::Empty;
    const LetterFileLoad load = loadLetterBytes(table, file.bytes, QString());
    if (!load.error.isEmpty()) {
        *detail = load.error;
        return LetterFileProblem::ReadFailed;
    }
    return load.filled > 0 ? LetterFileProblem::None : LetterFileProblem::NoLookAlikes;
}
} // namespace

LetterFileProblem loadChosenLetterFile(LetterTable &table, const QByteArray &encodedPath, QString *detail,
                                       qint64 limit, FileKinds kinds)
{
    return loadChosen(table, readFileBytes(encodedPath, limit, kinds), detail);
}

LetterFileProblem loadChosenLetterFile(LetterTable &table, const QString &path, QString *detail, FileKinds kinds)
{
    return loadChosenLetterFile(table, QFile::encodeName(path), detail, MaxChosenLetterFileSize, kinds);
}

LetterFileProblem loadChosenLetterFile(LetterTable &table, int descriptor, QString *detail)
{
    return loadChosen(table, readDescriptorBytes(descriptor, MaxChosenLetterFileSize), detail);
}

QString letterFileProblemText(LetterFileProblem problem, const QString &detail)
{
    switch (problem) {
    case LetterFileProblem::None: break;
    case LetterFileProblem::Missing: return QStringLiteral("no such file");
    case LetterFileProblem::Folder: return QStringLiteral("it is a folder");
    case LetterFileProblem::Unreadable: {
        // The system's own words ("Permission denied"), inside a sentence.
        QString text = detail;
        if (!text.isEmpty())
            text[0] = text[0].toLower();
        return text;
    }
    case LetterFileProblem::Empty: return QStringLiteral("the file is empty");
    case LetterFileProblem::TooLarge:
    case LetterFileProblem::ReadFailed: return detail;
    case LetterFileProblem::NoLookAlikes: return QStringLiteral("none of its lines holds a look-alike");
    case LetterFileProblem::NotRegular: return QStringLiteral("it is not a regular file");
    }
    return QString();
}

QString letterFilePath()
{
    return dataFolderPath() + QStringLiteral("/Letters.dat");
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
