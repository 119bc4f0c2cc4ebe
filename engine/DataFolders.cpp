#include "DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString dataFolderPath(const QString &programFolder)
{
    if (QFileInfo::exists(programFolder + QStringLiteral("/Letters.dat")))
        return programFolder;
    // The build says where its install rules put the data, relative to the program.
    const QString installed = QDir::cleanPath(programFolder + u'/' + QStringLiteral(ZORBEL2_DATA_FROM_PROGRAM));
    if (QFileInfo(installed).isDir())
        return installed;
    return programFolder;
}

QString dataFolderPath()
{
    return dataFolderPath(QCoreApplication::applicationDirPath());
}
