#include "LetterTable.h"

#include <Platform.h>

#include <QCoreApplication>

void LetterTable::store(int n, const QString &line)
{
    m_lines[n] = line;
    m_pieces[n] = line.isEmpty() ? QStringList() : line.split(u' ', Qt::KeepEmptyParts);
}

LetterFileLoad loadLetterTable(LetterTable &table, const QString &path)
{
    LetterFileLoad result;
    try {
        AnsiLineReader file(path);
        int n = 0;
        for (;;) {
            const QString line = file.readLine();
            if (n > LetterTable::SlotCount - 1)
                break; // the 27th line is read and dropped; nothing after it is read
            table.store(n, line);
            ++n;
            result.filled = n;
            if (file.atEnd())
                break;
        }
    } catch (const RuntimeError &error) {
        // A missing, empty or unreadable file leaves the slots stored so far.
        result.error = QString::fromStdString(error.what());
    }
    return result;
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
