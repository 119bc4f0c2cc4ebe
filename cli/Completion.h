#pragma once
// Shell completion for the command line, made from the option table when the program is
// built: the options, and for an option's value a file name or the names the program
// lists itself (--list-styles, --list-targets, --list-viewers), asked of it as the user
// types, so a user's own files complete too and names with spaces come out quoted; in
// a comma-separated list, the name after the last comma.

#include <QString>

// The completion scripts for bash (bash-completion), zsh and fish, for the command of
// that name.
QString bashCompletion(const QString &command);
QString zshCompletion(const QString &command);
QString fishCompletion(const QString &command);
