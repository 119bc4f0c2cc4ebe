#include "AnsiLineReader.h"

#include "FileBytes.h"
#include "RuntimeError.h"
#include "Windows1252.h"

#include <QFile>

#include <algorithm>

AnsiLineReader::AnsiLineReader(const QString &path, Encoding encoding) : m_encoding(encoding)
{
    const FileBytes file = readFileBytes(QFile::encodeName(path));
    if (file.outcome != FileBytes::Read && file.outcome != FileBytes::ReadFailed)
        throw IoError("cannot open " + path.toStdString() + ": " + file.error.toStdString());
    *this = AnsiLineReader(file.bytes, encoding,
                           file.outcome == FileBytes::ReadFailed ? file.error : QString());
}

AnsiLineReader::AnsiLineReader(QByteArray bytes, Encoding encoding, const QString &readError)
    : m_bytes(std::move(bytes)), m_encoding(encoding), m_readError(readError)
{
    m_lineFeedEnds = encoding == Encoding::Utf8 || !m_bytes.contains('\r');
}

QString AnsiLineReader::readLine()
{
    if (m_position >= m_bytes.size()) {
        if (m_open && !m_readError.isEmpty())
            throw IoError("read failed: " + m_readError.toStdString());
        throw IoError("input past end of file");
    }
    const char *begin = m_bytes.constData() + m_position;
    const char *end = m_bytes.constData() + m_bytes.size();
    const char *stop = m_lineFeedEnds ? std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; })
                                      : std::find(begin, end, '\r');
    if (stop == end && !m_readError.isEmpty())
        throw IoError("read failed: " + m_readError.toStdString()); // the line was cut short
    const QString line = decode(begin, stop - begin);
    if (stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n')
        ++stop;
    m_position = std::min<qsizetype>(stop - m_bytes.constData() + 1, m_bytes.size());
    return line;
}

QString AnsiLineReader::decode(const char *begin, qsizetype size) const
{
    const QByteArray line = QByteArray::fromRawData(begin, size);
    // Qt's UTF-8 decoding drops a leading byte-order mark.
    return m_encoding == Encoding::Utf8 ? QString::fromUtf8(line) : decodeWindows1252(line);
}

bool AnsiLineReader::atEnd() const
{
    return !m_open || (m_position >= m_bytes.size() && m_readError.isEmpty());
}

void AnsiLineReader::close()
{
    m_open = false;
    m_bytes.clear();
}
