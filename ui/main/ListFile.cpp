#include "ListFile.h"

#include <Platform.h>

#include <QFileDialog>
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

QFileDialog *makeFileDialog(QWidget *parent, const QString &title, const QString &objectName)
{
    auto *dialog = new QFileDialog(parent, title);
    dialog->setObjectName(objectName);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

QString askForPath(QFileDialog *dialog)
{
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    return dialog->selectedFiles().value(0);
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

bool writeListFile(const QString &path, const QStringList &items, QString *error, bool *oldContentAffected)
{
    *oldContentAffected = false;
    const QFileInfo target(path);
    if (target.exists() && (target.isDir() || !target.isWritable())) {
        *error = target.isDir() ? QStringLiteral("It is a folder.")
                                : QStringLiteral("The file is read-only.");
        return false;
    }
    const QByteArray bytes = listFileBytes(items);
    QSaveFile file(path);
    bool inPlace = false;
    if (!file.open(QIODevice::WriteOnly)) {
        // The new content is written beside the file and then takes its place, which
        // needs a folder the user may write into. A writable file in a folder that is
        // not (a shared folder, a file handed out) is overwritten in place instead.
        if (!target.exists()) {
            *error = file.errorString();
            return false;
        }
        file.setDirectWriteFallback(true);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = file.errorString();
            return false;
        }
        inPlace = true;
    }
    // Flushed before the commit: in place, a commit does not report a write that fails
    // while the buffer empties.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        *error = file.errorString();
        *oldContentAffected = inPlace;
        return false;
    }
    return true;
}
