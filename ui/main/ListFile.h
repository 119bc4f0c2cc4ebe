#pragma once
// The saved list: one item a line, each line ending in CR LF, nothing else. The file is
// Windows-1252 when every item fits that code page; otherwise the whole file is UTF-8
// with a byte-order mark, so no character the user saw is lost.

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// Converts the program's file filter ("Text Files (*.txt)|*.txt;|...") into the name
// filters of a file dialog. "*.*" becomes "*", so that names without a dot match too.
QStringList fileDialogFilters(const QString &filter);

// A file dialog of Qt's own (not the desktop's), so it behaves alike everywhere.
QFileDialog *makeFileDialog(QWidget *parent, const QString &title, const QString &objectName);

// Shows a file dialog and returns the path the user chose; empty when the user cancelled
// or chose no path.
QString askForPath(QFileDialog *dialog);

// The bytes of the file for the items.
QByteArray listFileBytes(const QStringList &items);

// Writes the file in one piece: an existing file keeps its old content until the new one
// is complete. Only where the file's folder cannot be written into is an existing file
// overwritten in place. Returns false with a reason for the user when the file cannot be
// written; oldContentAffected then tells whether an in-place write had begun.
bool writeListFile(const QString &path, const QStringList &items, QString *error, bool *oldContentAffected);
