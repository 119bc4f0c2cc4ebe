#include "ResourcePicture.h"

#include "DecodedPicture.h"

#include <QResource>

QImage resourcePicture(const QString &path)
{
    if (path.startsWith(QLatin1String(":/"))) {
        const QResource decoded(QStringLiteral(":/decoded/") + path.mid(2));
        if (decoded.isValid() && decoded.compressionAlgorithm() == QResource::NoCompression) {
            const QImage picture = decodeDecodedPicture(QByteArray::fromRawData(
                reinterpret_cast<const char *>(decoded.data()), qsizetype(decoded.size())));
            if (!picture.isNull())
                return picture;
        }
    }
    return QImage(path);
}
