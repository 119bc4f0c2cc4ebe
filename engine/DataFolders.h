#pragma once
// Where the shipped data lies: Letters.dat, styles/, targets/ and the rest of what the
// program reads but never changes. A build tree has it beside the program; an install
// puts it in the architecture-independent data folder of its prefix.

#include <QString>

// The shipped data's folder for a program in programFolder: the folder itself when
// Letters.dat lies beside the program (a build tree, or a copy unpacked anywhere), else
// the installed data folder reached from it (../share/zorbel2 under /usr or any other
// prefix) when that exists, else the program's folder again, so a message names the
// place looked in first.
QString dataFolderPath(const QString &programFolder);
// The same for the running program, from its real folder: a link to it changes nothing.
QString dataFolderPath();
