#pragma once
// Qt's own command-line options, for the command line's messages.

#include <QStringList>

// The first of Qt's window options among the command line's arguments, or an empty
// text. With a nick they would be misread as ours (-reverse as -r everse).
QString guiOptionAmong(const QStringList &arguments);
