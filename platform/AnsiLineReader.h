#pragma once
// Sequential reading of an 8-bit text file in the ANSI code page, a line at a time.
// A line ends at CR LF or at a lone CR; a lone LF is an ordinary character. The last
// line need not have a line end.

#include <QFile>
#include <QString>

class AnsiLineReader
{
public:
    // Opens the file; throws IoError when it cannot be opened.
    explicit AnsiLineReader(const QString &path);

    // The next line without its line end; throws IoError past the end of the file or
    // when reading fails.
    QString readLine();

    bool atEnd() const;
    void close();

private:
    QFile m_file;
};
