#pragma once
// A picture among the program's resources (":/name"). The pictures the main window shows
// as it opens are also stored decoded, made from them by the build with Qt's own readers:
// the same pixels, read here with no image reader. Reading any picture file makes Qt load
// every image plugin it has, the JPEG library among them, which would cost the start more
// memory than all its pictures.

#include <QImage>
#include <QString>

QImage resourcePicture(const QString &path);
