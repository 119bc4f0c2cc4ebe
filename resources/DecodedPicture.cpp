#include "DecodedPicture.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
const char Magic[4] = {'Z', 'P', 'I', 'X'};
enum Field { Width, Height, Format, Colours, BytesPerLine, ByteOrder, FieldCount };
constexpr qsizetype HeaderSize = sizeof Magic + FieldCount * 4;
constexpr quint32 ThisByteOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0 : 1;

void append32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// The bytes of a line that hold pixels; the rest of the line is padding.
qsizetype usedBytes(int width, int depth)
{
    return (qsizetype(width) * depth + 7) / 8;
}

bool indexedFormat(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}
} // namespace

QByteArray encodeDecodedPicture(const QImage &picture)
{
    QByteArray bytes(Magic, sizeof Magic);
    const QList<QRgb> table = picture.colorTable();
    for (const qsizetype value : {qsizetype(picture.width()), qsizetype(picture.height()), qsizetype(picture.format()),
                                  table.size(), picture.bytesPerLine(), qsizetype(ThisByteOrder)})
        append32(bytes, quint32(value));
    for (const QRgb colour : table)
        append32(bytes, colour);
    const qsizetype used = usedBytes(picture.width(), picture.depth());
    const QByteArray padding(picture.bytesPerLine() - used, '\0');
    for (int y = 0; y < picture.height(); ++y) {
        bytes.append(reinterpret_cast<const char *>(picture.constScanLine(y)), used);
        bytes.append(padding);
    }
    return bytes;
}

QImage decodeDecodedPicture(const QByteArray &bytes)
{
    if (bytes.size() < HeaderSize || std::memcmp(bytes.constData(), Magic, sizeof Magic) != 0)
        return QImage();
    quint32 field[FieldCount];
    for (int i = 0; i < FieldCount; ++i)
        field[i] = qFromLittleEndian<quint32>(bytes.constData() + sizeof Magic + 4 * i);
    if (field[Width] < 1 || field[Width] > 16384 || field[Height] < 1 || field[Height] > 16384
        || field[Format] <= QImage::Format_Invalid || field[Format] >= QImage::NImageFormats
        || field[Colours] > 256 || field[ByteOrder] != ThisByteOrder)
        return QImage();
    const auto format = static_cast<QImage::Format>(field[Format]);
    const int width = int(field[Width]);
    const int height = int(field[Height]);
    const int depth = int(QImage::toPixelFormat(format).bitsPerPixel());
    // Lines padded to whole 32-bit words, as a QImage lays them out.
    const qsizetype line = (qsizetype(width) * depth + 31) / 32 * 4;
    if (qsizetype(field[BytesPerLine]) != line
        || bytes.size() != HeaderSize + 4 * qsizetype(field[Colours]) + line * height
        || indexedFormat(format) != (field[Colours] > 0))
        return QImage();
    QImage picture(width, height, format);
    if (picture.isNull() || picture.bytesPerLine() != line)
        return QImage();
    const char *at = bytes.constData() + HeaderSize;
    if (field[Colours] > 0) {
        QList<QRgb> table(field[Colours]);
        for (QRgb &colour : table) {
            colour = qFromLittleEndian<quint32>(at);
            at += 4;
        }
        picture.setColorTable(table);
    }
    for (int y = 0; y < height; ++y, at += line)
        std::memcpy(picture.scanLine(y), at, size_t(line));
    // Every pixel names a colour of the table: painting looks colours up unchecked.
    if (format == QImage::Format_Indexed8) {
        uchar highest = 0;
        for (int y = 0; y < height; ++y) {
            const uchar *pixels = picture.constScanLine(y);
            highest = std::max(highest, *std::max_element(pixels, pixels + width));
        }
        if (highest >= field[Colours])
            return QImage();
    } else if (indexedFormat(format) && field[Colours] < 2) {
        return QImage();
    }
    return picture;
}
