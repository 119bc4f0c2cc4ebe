#pragma once
// Sequential reading of an 8-bit text file in the ANSI code page, a line at a time, or
// of a UTF-8 letter file. A line ends at CR LF or at a lone CR. A UTF-8 file's lines
// also end at a lone LF, and so do those of a Windows-1252 file that holds no CR at all
// (a file written on Unix); in a Windows-1252 file with any CR a lone LF is an ordinary
// character, as it always was. The last line need not have a line end.

#include <QByteArray>
#include <QString>

class AnsiLineReader
{
public:
    enum class Encoding { Windows1252, Utf8 };

    // Reads the whole file; throws IoError when it cannot be opened. A UTF-8 file's
    // leading byte-order mark is not part of its first line.
    explicit AnsiLineReader(const QString &path, Encoding encoding = Encoding::Windows1252);
    // Reads lines from bytes already read. A non-empty readError says that reading
    // stopped there: asking for a line past them throws IoError with it.
    AnsiLineReader(QByteArray bytes, Encoding encoding, const QString &readError = QString());

    // The next line without its line end; throws IoError past the end of the file or
    // when reading failed before it.
    QString readLine();

    bool atEnd() const;
    void close();

private:
    QString decode(const char *begin, qsizetype size) const;

    QByteArray m_bytes;
    qsizetype m_position = 0;
    Encoding m_encoding;
    bool m_lineFeedEnds = false;
    bool m_open = true;
    QString m_readError;
};
