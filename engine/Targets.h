#pragma once
// The targets the user can choose from: the shipped ones in targets/ beside the program,
// and the user's own in Zorbel2/targets under the user's data folder. A file per target
// ("*.target"); a user's target of the same name as a shipped one takes its place.

#include "Target.h"

#include <QString>
#include <QStringList>

#include <vector>

// The folder of the shipped targets, in the shipped data's folder (DataFolders.h).
QString targetsFolderPath();
// The user's own folder (it need not exist).
QString userTargetsFolderPath();

struct TargetList
{
    std::vector<Target> targets; // in alphabetical order of their names
    QStringList errors;          // one a file that was refused: file, line and why
};

// Reads every target file of the folders, in that order; a later target of the same
// name (compared without regard to case) replaces an earlier one.
TargetList loadTargets(const QStringList &folders);
// The shipped folder and then the user's.
TargetList loadTargets();

// The target of that name (compared without regard to case), or nullptr.
const Target *findTarget(const TargetList &list, const QString &name);

// What a text's note says about the targets, a few lines to read at a glance: the
// targets it fits on one line ("Fits: A, B"), then for the others their first reason
// it does not fit, one line a reason with the targets that share it ("C, D: reason").
QString targetsNote(const QString &text, const std::vector<Target> &targets);
