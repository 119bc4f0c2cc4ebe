#include "LineReader.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {
constexpr qsizetype BlockSize = 64 * 1024;
}

LineReader::LineReader(int descriptor) : m_descriptor(descriptor) {}

bool LineReader::fill()
{
    // What is left moves to the front; the buffer grows only for a line longer than it.
    if (m_start > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_start, size_t(m_end - m_start));
        m_end -= m_start;
        m_start = 0;
    }
    if (m_buffer.size() - m_end < BlockSize)
        m_buffer.resize(m_end + BlockSize);
    for (;;) {
        const ssize_t got = ::read(m_descriptor, m_buffer.data() + m_end, size_t(m_buffer.size() - m_end));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            m_atEnd = true;
            return false;
        }
        if (got == 0) {
            m_atEnd = true;
            return false;
        }
        m_end += got;
        return true;
    }
}

void LineReader::take(QByteArray &line, qsizetype length) const
{
    // Into the line's own room, which a caller that reuses it keeps from line to line.
    line.resize(length);
    if (length > 0)
        std::memcpy(line.data(), m_buffer.constData() + m_start, size_t(length));
}

bool LineReader::hasLine() const
{
    if (m_atEnd)
        return m_end > m_start && m_error.isEmpty();
    return std::memchr(m_buffer.constData() + m_start, '\n', size_t(m_end - m_start)) != nullptr;
}

bool LineReader::next(QByteArray &line)
{
    qsizetype searched = m_start;
    for (;;) {
        const void *found = std::memchr(m_buffer.constData() + searched, '\n', size_t(m_end - searched));
        if (found) {
            const qsizetype at = static_cast<const char *>(found) - m_buffer.constData();
            qsizetype length = at - m_start;
            if (length > 0 && m_buffer.at(at - 1) == '\r')
                --length;
            take(line, length);
            m_start = at + 1;
            return true;
        }
        searched = m_end - m_start; // after fill() the unread bytes start at 0
        if (m_atEnd || !fill()) {
            if (m_end > m_start && m_error.isEmpty()) {
                qsizetype length = m_end - m_start;
                if (m_buffer.at(m_end - 1) == '\r')
                    --length;
                take(line, length);
                m_start = m_end;
                return true;
            }
            return false;
        }
    }
}
