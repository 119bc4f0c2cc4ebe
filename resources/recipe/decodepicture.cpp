// Decodes a picture with Qt's own readers and stores its pixels as they lie in memory,
// for the program to read back without any image reader (see ResourcePicture.h). Run by
// the build.
//
// Usage: decodepicture [--indexed] PICTURE OUTPUT
//   --indexed   keep the picture at a byte a pixel, with its colours (transparency
//               included) in a table; it must have at most 256 of them
#include "DecodedPicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>

#include <cstdio>

namespace {
// The same pixels, exactly, at a byte a pixel; a null image if there are too many colours.
QImage indexed(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> indexOf;
    QList<QRgb> table;
    QImage out(argb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *line = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            auto found = indexOf.constFind(in[x]);
            if (found == indexOf.constEnd()) {
                if (table.size() == 256)
                    return QImage();
                found = indexOf.insert(in[x], int(table.size()));
                table.append(in[x]);
            }
            line[x] = uchar(*found);
        }
    }
    out.setColorTable(table);
    return out;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool wantIndexed = arguments.removeAll(QStringLiteral("--indexed")) > 0;
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: decodepicture [--indexed] PICTURE OUTPUT\n");
        return 2;
    }
    QImageReader reader(arguments[0]);
    QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "decodepicture: %s: %s\n", qPrintable(arguments[0]), qPrintable(reader.errorString()));
        return 1;
    }
    if (wantIndexed) {
        picture = indexed(picture);
        if (picture.isNull()) {
            std::fprintf(stderr, "decodepicture: %s has more than 256 colours\n", qPrintable(arguments[0]));
            return 1;
        }
    }
    QFile out(arguments[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(encodeDecodedPicture(picture)) < 0 || !out.flush()) {
        std::fprintf(stderr, "decodepicture: cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
