#include "Targets.h"

#include "DataFolders.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace {
const QString Extension = QStringLiteral(".target");
}

QString targetsFolderPath()
{
    return dataFolderPath() + QStringLiteral("/targets");
}

QString userTargetsFolderPath()
{
    // The generic data folder with our own name, so the path reads the same whatever
    // organisation and application name the running program has set.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zorbel2/targets");
}

TargetList loadTargets(const QStringList &folders)
{
    TargetList list;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        // Folders, pipes, devices and broken links too, so they are refused with a
        // reason, not passed over in silence.
        const QStringList files = dir.entryList({QStringLiteral("*") + Extension},
                                                QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        for (const QString &file : files) {
            QString error;
            std::optional<Target> target = readTargetFile(dir.filePath(file), &error);
            if (!target) {
                list.errors.append(error);
                continue;
            }
            auto same = std::find_if(list.targets.begin(), list.targets.end(), [&](const Target &t) {
                return t.name.compare(target->name, Qt::CaseInsensitive) == 0;
            });
            if (same != list.targets.end())
                *same = std::move(*target);
            else
                list.targets.push_back(std::move(*target));
        }
    }
    std::sort(list.targets.begin(), list.targets.end(), [](const Target &a, const Target &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return list;
}

TargetList loadTargets()
{
    return loadTargets({targetsFolderPath(), userTargetsFolderPath()});
}

const Target *findTarget(const TargetList &list, const QString &name)
{
    for (const Target &target : list.targets) {
        if (target.name.compare(name, Qt::CaseInsensitive) == 0)
            return &target;
    }
    return nullptr;
}

QString targetsNote(const QString &text, const std::vector<Target> &targets)
{
    QStringList fits;
    QStringList reasons;
    QList<QStringList> refusing; // the targets of each reason, in the order first met
    for (const Target &target : targets) {
        const QString problem = target.firstProblem(text);
        if (problem.isEmpty()) {
            fits.append(target.name);
            continue;
        }
        const qsizetype k = reasons.indexOf(problem);
        if (k >= 0) {
            refusing[k].append(target.name);
        } else {
            reasons.append(problem);
            refusing.append({target.name});
        }
    }
    QStringList lines;
    if (!targets.empty())
        lines.append(fits.isEmpty() ? QStringLiteral("Fits no target") : QStringLiteral("Fits: ") + fits.join(QStringLiteral(", ")));
    for (qsizetype k = 0; k < reasons.size(); ++k)
        lines.append(refusing[k].join(QStringLiteral(", ")) + QStringLiteral(": ") + reasons[k]);
    return lines.join(u'\n');
}
