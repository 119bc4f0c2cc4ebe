#include "DecodedPicture.h"

#include <QtEndian>

#include <cstring>

namespace {
const char Magic[4] = {'Z', 'P', 'I', 'X'};
enum Field { Width, Height, Format, Colours, BytesPerLine, FieldCount };
constexpr qsizetype HeaderSize = sizeof Magic + FieldCount * 4;

void append32(QByteArray &bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}
} // namespace

QByteArray encodeDecodedPicture(const QImage &picture)
{
    QByteArray bytes(Magic, sizeof Magic);
    const QList<QRgb> table = picture.colorTable();
    for (const qsizetype value : {qsizetype(picture.width()), qsizetype(picture.height()),
                                  qsizetype(picture.format()), table.size(), picture.bytesPerLine()})
        append32(bytes, quint32(value));
    for (const QRgb colour : table)
        append32(bytes, colour);
    for (int y = 0; y < picture.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(picture.constScanLine(y)), picture.bytesPerLine());
    return bytes;
}

QImage decodeDecodedPicture(const QByteArray &bytes)
{
    if (bytes.size() < HeaderSize || std::memcmp(bytes.constData(), Magic, sizeof Magic) != 0)
        return QImage();
    quint32 field[FieldCount];
    for (int i = 0; i < FieldCount; ++i)
        field[i] = qFromLittleEndian<quint32>(bytes.constData() + sizeof Magic + 4 * i);
    const bool sane = field[Width] >= 1 && field[Width] <= 16384 && field[Height] >= 1
                      && field[Height] <= 16384 && field[Format] > QImage::Format_Invalid
                      && field[Format] < QImage::NImageFormats && field[Colours] <= 256;
    if (!sane)
        return QImage();
    const int width = int(field[Width]);
    const int height = int(field[Height]);
    QImage picture(width, height, static_cast<QImage::Format>(field[Format]));
    const qsizetype line = picture.bytesPerLine();
    if (picture.isNull() || quint32(line) != field[BytesPerLine]
        || bytes.size() != HeaderSize + 4 * qsizetype(field[Colours]) + line * picture.height())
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
    for (int y = 0; y < picture.height(); ++y, at += line)
        std::memcpy(picture.scanLine(y), at, size_t(line));
    return picture;
}
