#pragma once
// Lines written to a stream as UTF-8 with LF ends, through one reused buffer: memory
// stays the same however many lines go out.

#include <QString>

#include <cstdio>
#include <string>

class Utf8Output
{
public:
    explicit Utf8Output(std::FILE *stream);

    void append(const QString &text);
    void endLine();
    // Writes out what is buffered; false when the stream refused it.
    bool flush();

private:
    std::FILE *m_stream;
    std::string m_buffer; // its whole size is room; m_used of it is taken
    std::size_t m_used = 0;
    bool m_failed = false;
};
