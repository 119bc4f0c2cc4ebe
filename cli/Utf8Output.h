#pragma once
// Lines written to a stream as UTF-8 with LF ends, through one reused buffer: memory
// stays the same however many lines go out. To a terminal every line goes out as it
// ends, so an answer to a line typed by hand comes at once. An output kept in memory
// holds its lines until another writes them out.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

class Utf8Output
{
public:
    explicit Utf8Output(std::FILE *stream);
    // Output kept in memory until another writes it out (writeFrom); it grows as needed.
    Utf8Output();

    void append(const QString &text);
    // Text as it is seen, never as what it would do: a control character (C0, DEL, C1)
    // as <U+001B>, a byte that was not UTF-8 (ArgumentText.h) as <0xFF>. No line and no
    // column of the output can then be broken, nor a terminal driven.
    void appendVisible(const QString &text);
    // Bytes that are UTF-8 already.
    void appendUtf8(QByteArrayView bytes)
    {
        const std::size_t size = std::size_t(bytes.size());
        if (m_used + size > m_buffer.size())
            makeRoom(size);
        std::memcpy(m_buffer.data() + m_used, bytes.data(), size);
        m_used += size;
    }
    void endLine();
    // After lines appended whole, each with its LF: they go out as endLine() would
    // have sent them.
    void linesEnded();
    // Writes out what is buffered; false when the stream refused it.
    bool flush();
    // Writes what an output kept in memory holds after what this one has, and empties it.
    void writeFrom(Utf8Output &memory);
    // Whether the stream has refused anything so far.
    bool failed() const { return m_failed; }

private:
    // Writes out what is buffered (in memory: grows), so that size more bytes fit.
    void makeRoom(std::size_t size);
    void writeOut(const char *data, std::size_t size);

    std::FILE *m_stream;
    std::string m_buffer; // its whole size is room; m_used of it is taken
    std::size_t m_used = 0;
    bool m_failed = false;
    int m_errno = 0; // why it failed
    bool m_terminal = false;
};

// The visible form of the text (appendVisible).
QString visibleText(const QString &text);
// The visible form in UTF-8 of a line read as bytes and decoded into text
// (ArgumentText.h): the line's own bytes where they show as they are.
QByteArray visibleLine(const QString &text, const QByteArray &bytes);
