/*
 * Loads one control's typed property entries from a JSON layout file into a PropertyBag.
 * readPropertySet opens the file, takes the object under the control's name and hands each entry
 * to valueOf, which converts it by its "type" tag; entries that give an invalid QVariant are
 * skipped.
 */
#include "PropertySetFile.h"

#include <ResourcePicture.h>

#include <QFile>
#include <QFont>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// An unknown or missing type gives an invalid QVariant, which the caller drops.
QVariant valueOf(const QJsonObject &entry)
{
    const QString type = entry.value(QStringLiteral("type")).toString();
    const QJsonValue value = entry.value(QStringLiteral("value"));
    if (type == QLatin1String("Long"))
        return qint32(value.toInteger());
    if (type == QLatin1String("Integer"))
        return QVariant::fromValue<qint16>(qint16(value.toInt()));
    if (type == QLatin1String("Boolean"))
        return value.toBool();
    if (type == QLatin1String("String"))
        return value.toString();
    if (type == QLatin1String("Font")) {
        QFont font(entry.value(QStringLiteral("name")).toString());
        // A missing or non-numeric size falls back to 8.25 points.
        font.setPointSizeF(entry.value(QStringLiteral("size")).toDouble(8.25));
        font.setBold(entry.value(QStringLiteral("bold")).toBool());
        font.setItalic(entry.value(QStringLiteral("italic")).toBool());
        font.setUnderline(entry.value(QStringLiteral("underline")).toBool());
        font.setStrikeOut(entry.value(QStringLiteral("strikethrough")).toBool());
        return font;
    }
    if (type == QLatin1String("Picture")) {
        const QImage picture = resourcePicture(value.toString());
        // A null image becomes an invalid QVariant, so the key is omitted.
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    return QVariant();
}
} // namespace

PropertyBag readPropertySet(const QString &path, const QString &controlName)
{
    PropertyBag bag;
    QFile file(path);
    // An unreadable file yields an empty bag.
    if (!file.open(QIODevice::ReadOnly))
        return bag;
    // Malformed JSON or an absent control name yields an empty object here, so the loop adds
    // nothing.
    const QJsonObject control =
        QJsonDocument::fromJson(file.readAll()).object().value(controlName).toObject();
    for (auto it = control.begin(); it != control.end(); ++it) {
        const QVariant value = valueOf(it.value().toObject());
        if (value.isValid())
            bag.WriteProperty(it.key(), value);
    }
    return bag;
}
