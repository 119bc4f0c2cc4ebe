#include "AnsiLineReader.h"

#include "RuntimeError.h"
#include "Windows1252.h"

AnsiLineReader::AnsiLineReader(const QString &path, Encoding encoding) : m_file(path), m_encoding(encoding)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw IoError("cannot open " + path.toStdString() + ": " + m_file.errorString().toStdString());
}

QString AnsiLineReader::readLine()
{
    if (!m_file.isOpen() || m_file.atEnd())
        throw IoError("input past end of file");
    QByteArray line;
    char c = 0;
    while (m_file.getChar(&c)) {
        if (c == '\r') {
            char next = 0;
            if (m_file.peek(&next, 1) == 1 && next == '\n')
                m_file.skip(1);
            return decode(line);
        }
        line.append(c);
    }
    if (!m_file.atEnd())
        throw IoError("read failed: " + m_file.errorString().toStdString());
    return decode(line);
}

QString AnsiLineReader::decode(const QByteArray &line) const
{
    // Qt's UTF-8 decoding drops a leading byte-order mark.
    return m_encoding == Encoding::Utf8 ? QString::fromUtf8(line) : decodeWindows1252(line);
}

bool AnsiLineReader::atEnd() const
{
    return !m_file.isOpen() || m_file.atEnd();
}

void AnsiLineReader::close()
{
    m_file.close();
}
