#pragma once
// Which way the program goes, the window or the command line, decided from the option
// table alone before any application object exists; and Qt's own window options, which
// the command line refuses.

#include <QStringList>

// Whether the arguments (the program's name first) ask for the command line: anything
// beyond the options Qt's GUI takes itself (-platform, -style, -geometry ...). Without
// arguments, or with only those, the window opens. One of our options is ours however
// it resembles one of Qt's: --style NAME is a style of ours, -style NAME Qt's.
bool wantsCommandLine(const QStringList &arguments);

// The first of Qt's window options among the command line's arguments, or an empty
// text. With a nick they would be misread as ours (-reverse as -r everse).
QString guiOptionAmong(const QStringList &arguments);
