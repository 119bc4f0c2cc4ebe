#include "Styles.h"

#include "LetterTable.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {
const QString Extension = QStringLiteral(".dat");
}

QString classicStyleName()
{
    return QStringLiteral("Classic");
}

QString stylesFolderPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/styles");
}

QStringList shippedStyleNames()
{
    QStringList names;
    // The extension is checked here rather than by a name filter, which would bring in
    // the regular-expression engine at start-up for this one test; like the filter, it
    // ignores case.
    const QStringList files = QDir(stylesFolderPath()).entryList(QDir::Files | QDir::Readable);
    for (const QString &file : files) {
        if (!file.endsWith(Extension, Qt::CaseInsensitive))
            continue;
        const QString name = file.chopped(Extension.size());
        if (!name.isEmpty() && name != classicStyleName())
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString styleLetterFilePath(const QString &name)
{
    if (name == classicStyleName())
        return letterFilePath();
    if (!shippedStyleNames().contains(name))
        return QString();
    return stylesFolderPath() + u'/' + name + Extension;
}
