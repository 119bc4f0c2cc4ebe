#pragma once
// Files that tests make on disk.

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes the bytes to the file, replacing what it held; a file that cannot be written
// ends the test run, since every check after it would be meaningless.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
}
