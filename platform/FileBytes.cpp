#include "FileBytes.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}
} // namespace

FileBytes readDescriptorBytes(int descriptor, qint64 limit)
{
    FileBytes result;
    struct stat info {};
    if (fstat(descriptor, &info) != 0) {
        result.outcome = FileBytes::OpenFailed;
        result.error = systemError(errno);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.outcome = FileBytes::Folder;
        return result;
    }
    // A regular file's size is known ahead; anything else is read to see.
    if (S_ISREG(info.st_mode)) {
        result.size = info.st_size;
        result.sizeKnown = true;
        if (limit >= 0 && info.st_size > limit) {
            result.outcome = FileBytes::TooLarge;
            return result;
        }
        result.bytes.reserve(qsizetype(info.st_size));
    }
    constexpr qsizetype Chunk = 64 * 1024;
    for (;;) {
        const qsizetype used = result.bytes.size();
        qsizetype room = Chunk;
        // A plain file's size is known: ask for it and a byte over, not a whole chunk,
        // so reading a small file at start-up takes no more memory than the file.
        if (result.sizeKnown)
            room = qBound<qint64>(1, result.size + 1 - used, Chunk);
        if (limit >= 0)
            room = qMin<qint64>(room, limit + 1 - used); // one byte past the limit tells it is too large
        result.bytes.resize(used + room);
        const ssize_t got = ::read(descriptor, result.bytes.data() + used, size_t(room));
        if (got < 0 && errno == EINTR) {
            result.bytes.resize(used);
            continue;
        }
        result.bytes.resize(used + qMax<ssize_t>(got, 0));
        if (got < 0) {
            result.outcome = errno == EISDIR ? FileBytes::Folder : FileBytes::ReadFailed;
            result.error = systemError(errno);
            break;
        }
        if (limit >= 0 && result.bytes.size() > limit) {
            result.outcome = FileBytes::TooLarge;
            result.size = qMax<qint64>(result.size, result.bytes.size());
            result.bytes.clear();
            return result;
        }
        if (got == 0)
            break;
    }
    result.size = qMax<qint64>(result.size, result.bytes.size());
    result.bytes.squeeze();
    return result;
}

FileBytes readFileBytes(const QByteArray &path, qint64 limit, FileKinds kinds)
{
    FileBytes result;
    if (path.isEmpty()) {
        result.outcome = FileBytes::Missing;
        result.error = systemError(ENOENT);
        return result;
    }
    int descriptor = -1;
    // Opening a FIFO waits for a writer unless told not to.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0);
    do
        descriptor = ::open(path.constData(), flags);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        const int code = errno;
        result.error = systemError(code);
        switch (code) {
        case ENOENT:
        case ENOTDIR: result.outcome = FileBytes::Missing; break;
        case EACCES:
        case EPERM: result.outcome = FileBytes::Denied; break;
        case EISDIR: result.outcome = FileBytes::Folder; break;
        default: result.outcome = FileBytes::OpenFailed; break;
        }
        return result;
    }
    if (kinds == FileKinds::RegularOnly) {
        struct stat info {};
        if (fstat(descriptor, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            ::close(descriptor);
            result.outcome = FileBytes::NotRegular;
            return result;
        }
    }
    result = readDescriptorBytes(descriptor, limit);
    ::close(descriptor);
    return result;
}
