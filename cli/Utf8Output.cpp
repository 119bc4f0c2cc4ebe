#include "Utf8Output.h"

#include <cstring>

#include <unistd.h>

namespace {
constexpr std::size_t ChunkSize = 64 * 1024;
// A UTF-16 unit never takes more than three bytes of UTF-8 (a pair takes four for two).
constexpr std::size_t MaxBytesPerUnit = 3;
} // namespace

Utf8Output::Utf8Output(std::FILE *stream)
    : m_stream(stream), m_buffer(ChunkSize + 4096, '\0'), m_terminal(isatty(fileno(stream)) == 1)
{
}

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
    for (const QChar c : text) {
        if (isControl(c.unicode()) || c.isSurrogate())
            return true;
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

void Utf8Output::appendVisible(const QString &text)
{
    append(visibleText(text));
}

void Utf8Output::makeRoom(std::size_t size)
{
    flush();
    if (size > m_buffer.size())
        m_buffer.resize(size);
}

void Utf8Output::append(const QString &text)
{
    const std::size_t worst = std::size_t(text.size()) * MaxBytesPerUnit;
    if (m_used + worst > m_buffer.size()) {
        flush();
        if (worst > m_buffer.size())
            m_buffer.resize(worst);
    }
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
        flush();
    m_buffer[m_used++] = '\n';
    if (m_used >= ChunkSize || m_terminal)
        flush();
}

bool Utf8Output::flush()
{
    if (!m_failed && m_used > 0 && std::fwrite(m_buffer.data(), 1, m_used, m_stream) != m_used)
        m_failed = true;
    m_used = 0;
    if (!m_failed && std::fflush(m_stream) != 0)
        m_failed = true;
    return !m_failed;
}
