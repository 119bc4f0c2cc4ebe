#pragma once
// A picture's pixels as they lie in a QImage, with a small header: what the build makes
// of a picture, and what the program reads back with no image reader at all.
//
//   "ZPIX", then as 32-bit little-endian numbers: width, height, QImage format, number
//   of colours in the table, bytes per line, the byte order of the pixels (0 little,
//   1 big endian); the colour table (ARGB); the lines, top first, each padded with zeros.

#include <QByteArray>
#include <QImage>

QByteArray encodeDecodedPicture(const QImage &picture);
// A null image when the bytes are not such a picture, or not one this machine and this
// build of Qt lay out alike.
QImage decodeDecodedPicture(const QByteArray &bytes);
