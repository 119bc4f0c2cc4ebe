#pragma once
// The lines of a descriptor such as standard input, read in large blocks and handed
// out one at a time: memory stays the size of a block and of the longest line, however
// much comes, and a line typed by hand is there as soon as its Enter is. A line ends at
// LF; a CR before the LF goes with it. Every other byte, NUL included, is the line's.

#include <QByteArray>
#include <QString>

class LineReader
{
public:
    explicit LineReader(int descriptor);

    // The next line, without its end; false at the end of the input or when reading
    // failed. A last line without an LF counts.
    bool next(QByteArray &line);
    // Whether next() has a line without reading: a whole line is here, or the input
    // ended after a last one without an LF.
    bool hasLine() const;

    // Why reading stopped early, in the system's words; empty at a clean end.
    QString error() const { return m_error; }

private:
    bool fill();
    void take(QByteArray &line, qsizetype length) const;

    int m_descriptor;
    QByteArray m_buffer;
    qsizetype m_start = 0; // the unread bytes are m_start to m_end
    qsizetype m_end = 0;
    bool m_atEnd = false;
    QString m_error;
};
