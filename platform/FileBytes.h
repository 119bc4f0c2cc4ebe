#pragma once
// A whole file read into memory, whatever kind of file it is: a FIFO, a pipe or a file
// under /proc reports no size, so reading goes on to the end of the data, not to a size.

#include <QByteArray>
#include <QString>

struct FileBytes
{
    enum Outcome {
        Read,       // bytes holds the whole file
        Missing,    // no such file
        Folder,     // a folder, not a file
        Denied,     // the file, or a folder on its way, may not be read
        OpenFailed, // it cannot be opened for another reason; error says which
        TooLarge,   // more than the limit; size holds what is known of its size
        ReadFailed, // reading stopped part-way; bytes holds what came before
        NotRegular, // a pipe, a device or a socket where only a regular file will do
    };
    Outcome outcome = Read;
    QByteArray bytes;
    // The file's size when it is known (a plain file), or else what was read.
    qint64 size = 0;
    bool sizeKnown = false;
    // The system's words for what went wrong.
    QString error;
};

// Which files a reader takes. A window must never wait on a pipe with no writer or a
// device that never ends, so it takes regular files only (after following links),
// opened without waiting; the command line reads whatever it is given, <(...) too.
enum class FileKinds { Any, RegularOnly };

// Reads the file at the path, given as the bytes the system knows it by. limit < 0 means
// no limit; otherwise a file of more bytes than limit is not read at all.
FileBytes readFileBytes(const QByteArray &path, qint64 limit = -1, FileKinds kinds = FileKinds::Any);
// The same for a descriptor that is already open (standard input); it stays open.
FileBytes readDescriptorBytes(int descriptor, qint64 limit = -1);
