#pragma once
// The letter tables the user can choose from: Classic (Letters.dat beside the program)
// and the shipped styles, one UTF-8 letter file each in styles/ beside the program,
// named after the style ("styles/Bold Script.dat" is the style "Bold Script").

#include <QString>
#include <QStringList>

#include <vector>

// The name of the table that Letters.dat holds.
QString classicStyleName();

// The folder of the shipped styles, in the shipped data's folder (DataFolders.h).
QString stylesFolderPath();

struct StyleFile
{
    QString name; // the file's name without its extension
    QString path;
};

// The styles in a folder: its readable files whose names end in ".dat" in any case, in
// alphabetical order of their names (any case). Classic is not among them. Listing and
// opening a style both go through this.
std::vector<StyleFile> styleFilesIn(const QString &folder);

// The shipped styles' names, in that order.
QStringList shippedStyleNames();

// The letter file of a style: Letters.dat for Classic, the style's file for a shipped
// style, and an empty text for a name that is neither (names compare exactly).
QString styleLetterFilePath(const QString &name);
