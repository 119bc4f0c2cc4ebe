#pragma once
// Style names as the command line takes them: in any case, with a suggestion for a
// name that is not there.

#include <QString>
#include <QStringList>

// The one of names that name means: the same text, or failing that the same text in
// another case. Empty when there is none.
QString styleNameMatching(const QString &name, const QStringList &names);

// The one of names nearest to name in edits of one character, ignoring case; the
// first of them on a tie, empty when names is empty.
QString nearestStyleName(const QString &name, const QStringList &names);
