#include "ListFile.h"

#include <Platform.h>

#include <QFileInfo>
#include <QSaveFile>

QStringList fileDialogFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        if (!parts[i].isEmpty() && !patterns.isEmpty())
            filters.append(parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

QByteArray listFileBytes(const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text += item + QStringLiteral("\r\n");
    if (fitsWindows1252(text))
        return encodeWindows1252(text);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool writeListFile(const QString &path, const QStringList &items, QString *error)
{
    const QFileInfo target(path);
    if (target.exists() && (target.isDir() || !target.isWritable())) {
        *error = target.isDir() ? QStringLiteral("It is a folder.")
                                : QStringLiteral("The file is read-only.");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = listFileBytes(items);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
