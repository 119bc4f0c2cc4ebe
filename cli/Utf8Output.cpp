#include "Utf8Output.h"

namespace {
constexpr std::size_t ChunkSize = 64 * 1024;
}

Utf8Output::Utf8Output(std::FILE *stream) : m_stream(stream)
{
    m_buffer.reserve(ChunkSize + 4096);
}

void Utf8Output::append(const QString &text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    while (p < end) {
        char32_t c = *p++;
        if (c < 0x80) {
            m_buffer.push_back(char(c));
            continue;
        }
        if (c < 0x800) {
            m_buffer.push_back(char(0xC0 | (c >> 6)));
            m_buffer.push_back(char(0x80 | (c & 0x3F)));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
                m_buffer.push_back(char(0xF0 | (c >> 18)));
                m_buffer.push_back(char(0x80 | ((c >> 12) & 0x3F)));
                m_buffer.push_back(char(0x80 | ((c >> 6) & 0x3F)));
                m_buffer.push_back(char(0x80 | (c & 0x3F)));
                continue;
            }
            c = 0xFFFD; // half a pair has no UTF-8 form
        }
        m_buffer.push_back(char(0xE0 | (c >> 12)));
        m_buffer.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        m_buffer.push_back(char(0x80 | (c & 0x3F)));
    }
}

void Utf8Output::endLine()
{
    m_buffer.push_back('\n');
    if (m_buffer.size() >= ChunkSize)
        flush();
}

bool Utf8Output::flush()
{
    if (!m_failed && !m_buffer.empty()
        && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_stream) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    if (!m_failed && std::fflush(m_stream) != 0)
        m_failed = true;
    return !m_failed;
}
