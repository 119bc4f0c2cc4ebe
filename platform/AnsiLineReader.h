#pragma once
// Sequential reading of an 8-bit text file in the ANSI code page, a line at a time, or
// of a UTF-8 letter file under the same line rules. A line ends at CR LF or at a lone
// CR; a lone LF is an ordinary character. The last line need not have a line end.

#include <QFile>
#include <QString>

class AnsiLineReader
{
public:
    enum class Encoding { Windows1252, Utf8 };

    // Opens the file; throws IoError when it cannot be opened. A UTF-8 file's leading
    // byte-order mark is not part of its first line.
    explicit AnsiLineReader(const QString &path, Encoding encoding = Encoding::Windows1252);

    // The next line without its line end; throws IoError past the end of the file or
    // when reading fails.
    QString readLine();

    bool atEnd() const;
    void close();

private:
    QString decode(const QByteArray &line) const;

    QFile m_file;
    Encoding m_encoding;
};
