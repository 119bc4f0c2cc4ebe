#pragma once
// The letter tables the user can choose from: Classic (Letters.dat beside the program)
// and the shipped styles, one UTF-8 letter file each in styles/ beside the program,
// named after the style ("styles/Bold Script.dat" is the style "Bold Script").

#include <QString>
#include <QStringList>

// The name of the table that Letters.dat holds.
QString classicStyleName();

// The folder of the shipped styles.
QString stylesFolderPath();

// The shipped styles' names, in alphabetical order; Classic is not among them.
QStringList shippedStyleNames();

// The letter file of a style: Letters.dat for Classic, the style's file for a shipped
// style, and an empty text for a name that is neither (names compare exactly).
QString styleLetterFilePath(const QString &name);
