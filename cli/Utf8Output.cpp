#include "Utf8Output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {
constexpr std::size_t ChunkSize = 256 * 1024; // a few system calls for many lines
// A UTF-16 unit never takes more than three bytes of UTF-8 (a pair takes four for two).
constexpr std::size_t MaxBytesPerUnit = 3;
} // namespace

Utf8Output::Utf8Output(std::FILE *stream)
    : m_stream(stream), m_buffer(ChunkSize + 4096, '\0'), m_terminal(isatty(fileno(stream)) == 1)
{
}

Utf8Output::Utf8Output() : m_stream(nullptr), m_buffer(ChunkSize, '\0') {}

namespace {
bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString hex(uint value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

bool needsVisibleForm(const QString &text)
{
    const qsizetype size = text.size();
    for (qsizetype p = 0; p < size; ++p) {
        const char16_t c = text.at(p).unicode();
        if (isControl(c))
            return true;
        if (QChar::isSurrogate(c)) {
            // A pair is a character; half of one is not.
            if (!QChar::isHighSurrogate(c) || p + 1 == size || !QChar::isLowSurrogate(text.at(p + 1).unicode()))
                return true;
            ++p;
        }
    }
    return false;
}
} // namespace

QString visibleText(const QString &text)
{
    if (!needsVisibleForm(text))
        return text;
    QString shown;
    shown.reserve(text.size() + 16);
    const qsizetype size = text.size();
    for (qsizetype p = 0; p < size; ++p) {
        const char16_t c = text.at(p).unicode();
        if (QChar::isHighSurrogate(c) && p + 1 < size && QChar::isLowSurrogate(text.at(p + 1).unicode())) {
            shown.append(text.at(p)).append(text.at(p + 1));
            ++p;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            shown.append(QStringLiteral("<0x") + hex(c - 0xDC00, 2) + u'>');
        } else if (isControl(c) || QChar::isSurrogate(c)) {
            shown.append(QStringLiteral("<U+") + hex(c, 4) + u'>');
        } else {
            shown.append(QChar(c));
        }
    }
    return shown;
}

QByteArray visibleLine(const QString &text, const QByteArray &bytes)
{
    return needsVisibleForm(text) ? visibleText(text).toUtf8() : bytes;
}

void Utf8Output::appendVisible(const QString &text)
{
    append(visibleText(text));
}

void Utf8Output::makeRoom(std::size_t size)
{
    if (!m_stream) {
        m_buffer.resize(std::max(m_buffer.size() * 2, m_used + size));
        return;
    }
    flush();
    if (size > m_buffer.size())
        m_buffer.resize(size);
}

void Utf8Output::append(const QString &text)
{
    const std::size_t worst = std::size_t(text.size()) * MaxBytesPerUnit;
    if (m_used + worst > m_buffer.size())
        makeRoom(worst);
    char *out = m_buffer.data() + m_used;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    while (p < end) {
        char32_t c = *p++;
        if (c < 0x80) {
            *out++ = char(c);
            continue;
        }
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
                *out++ = char(0xF0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3F));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
                continue;
            }
            c = 0xFFFD; // half a pair has no UTF-8 form
        }
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    m_used = std::size_t(out - m_buffer.data());
}

void Utf8Output::endLine()
{
    if (m_used == m_buffer.size())
        makeRoom(1);
    m_buffer[m_used++] = '\n';
    linesEnded();
}

void Utf8Output::linesEnded()
{
    if (m_stream && (m_used >= ChunkSize || m_terminal))
        flush();
}

void Utf8Output::writeFrom(Utf8Output &memory)
{
    const std::size_t size = memory.m_used;
    memory.m_used = 0;
    if (m_used + size <= m_buffer.size()) {
        appendUtf8(QByteArrayView(memory.m_buffer.data(), qsizetype(size)));
    } else {
        // Straight from its buffer, after what this one holds.
        flush();
        writeOut(memory.m_buffer.data(), size);
    }
    linesEnded();
}

bool Utf8Output::flush()
{
    if (!m_stream)
        return true;
    writeOut(m_buffer.data(), m_used);
    m_used = 0;
    if (m_failed)
        errno = m_errno; // for the message, whatever ran since
    return !m_failed;
}

void Utf8Output::writeOut(const char *data, std::size_t size)
{
    // Straight to the descriptor, a chunk in one call, after whatever went through the
    // stream before.
    if (m_failed || size == 0)
        return;
    if (std::fflush(m_stream) != 0) {
        m_failed = true;
        m_errno = errno;
        return;
    }
    const int descriptor = fileno(m_stream);
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_failed = true;
            m_errno = written < 0 ? errno : EIO;
            return;
        }
        data += written;
        size -= std::size_t(written);
    }
}
