#include "Styles.h"

#include "DataFolders.h"
#include "LetterTable.h"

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
    return dataFolderPath() + QStringLiteral("/styles");
}

std::vector<StyleFile> styleFilesIn(const QString &folder)
{
    std::vector<StyleFile> styles;
    // The extension is checked here rather than by a name filter, which would bring in
    // the regular-expression engine at start-up for this one test.
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Readable);
    for (const QString &file : files) {
        if (!file.endsWith(Extension, Qt::CaseInsensitive))
            continue;
        const QString name = file.chopped(Extension.size());
        if (!name.isEmpty() && name != classicStyleName())
            styles.push_back({name, dir.filePath(file)});
    }
    std::sort(styles.begin(), styles.end(), [](const StyleFile &a, const StyleFile &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return styles;
}

QStringList shippedStyleNames()
{
    QStringList names;
    for (const StyleFile &style : styleFilesIn(stylesFolderPath()))
        names.append(style.name);
    return names;
}

QString styleLetterFilePath(const QString &name)
{
    if (name == classicStyleName())
        return letterFilePath();
    for (const StyleFile &style : styleFilesIn(stylesFolderPath())) {
        if (style.name == name)
            return style.path;
    }
    return QString();
}
