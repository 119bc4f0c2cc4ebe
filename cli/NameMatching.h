#pragma once
// Names as the command line takes them (of styles, targets ...): in any case, with a
// suggestion for a name that is not there.

#include <QString>
#include <QStringList>

// The one of names that name means: the same text, or failing that the same text in
// another case. Empty when there is none.
QString nameMatching(const QString &name, const QStringList &names);

// The one of names nearest to name in edits of one character, ignoring case; the
// first of them on a tie, empty when names is empty.
QString nearestName(const QString &name, const QStringList &names);
