#include "ViewerSystems.h"

#include "DataFolders.h"

#include <Platform.h>

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace {
const QString Extension = QStringLiteral(".viewer");
// A note lists this many pieces of a line at most, then how many more there are.
constexpr std::size_t NoteListed = 6;

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Names as people count them: runs of digits by their value, the rest without regard to
// case, so "Android 9" comes before "Android 10" and "Android 12" before "Android 12L".
bool countedBefore(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            const qulonglong x = a.mid(i, ei - i).toULongLong();
            const qulonglong y = b.mid(j, ej - j).toULongLong();
            if (x != y)
                return x < y;
            i = ei;
            j = ej;
            continue;
        }
        const QChar x = a.at(i).toCaseFolded();
        const QChar y = b.at(j).toCaseFolded();
        if (x != y)
            return x < y;
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

// "Android 7.1" is the family "Android" at version "7.1"; a name without a version after
// its last space is a family of its own.
std::pair<QString, QString> familyAndVersion(const QString &name)
{
    const qsizetype space = name.lastIndexOf(u' ');
    if (space > 0 && space + 1 < name.size() && name.at(space + 1).isDigit())
        return {name.left(space), name.mid(space + 1)};
    return {name, QString()};
}

// The systems at the indexes (ascending), as runs of versions: neighbours in the list of
// one family read "Android 5.0–7.1".
QString systemRuns(const std::vector<ViewerSystem> &systems, const std::vector<std::size_t> &indexes)
{
    QStringList runs;
    for (std::size_t k = 0; k < indexes.size();) {
        const auto [family, firstVersion] = familyAndVersion(systems[indexes[k]].name);
        std::size_t end = k + 1;
        while (!firstVersion.isEmpty() && end < indexes.size() && indexes[end] == indexes[end - 1] + 1
               && familyAndVersion(systems[indexes[end]].name).first == family)
            ++end;
        if (end - k == 1)
            runs.append(systems[indexes[k]].name);
        else
            runs.append(family + u' ' + firstVersion + u'\u2013' + familyAndVersion(systems[indexes[end - 1]].name).second);
        k = end;
    }
    return runs.join(QStringLiteral(", "));
}
} // namespace

QString viewersFolderPath()
{
    return dataFolderPath() + QStringLiteral("/viewers");
}

QString userViewersFolderPath()
{
    // As for targets: the generic data folder with our own name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Zorbel2/viewers");
}

QString thisComputerName()
{
    return QStringLiteral("This computer");
}

ViewerSystem thisComputer()
{
    return ViewerSystem(thisComputerName(), QStringLiteral("the fonts installed here (fontconfig)"),
                        [] { return CodePointRanges(installedFontCoverage()); });
}

ViewerList loadViewers(const QStringList &folders)
{
    ViewerList list;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*") + Extension}, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            QString error;
            std::optional<ViewerSystem> system = readViewerFile(dir.filePath(file), &error);
            if (!system) {
                list.errors.append(error);
                continue;
            }
            auto same = std::find_if(list.systems.begin(), list.systems.end(),
                                     [&](const ViewerSystem &s) { return sameName(s.name, system->name); });
            if (same != list.systems.end())
                *same = std::move(*system);
            else
                list.systems.push_back(std::move(*system));
        }
    }
    std::sort(list.systems.begin(), list.systems.end(),
              [](const ViewerSystem &a, const ViewerSystem &b) { return countedBefore(a.name, b.name); });
    if (!findViewer(list, thisComputerName()))
        list.systems.push_back(thisComputer());
    return list;
}

ViewerList loadViewers()
{
    return loadViewers({viewersFolderPath(), userViewersFolderPath()});
}

const ViewerSystem *findViewer(const ViewerList &list, const QString &name)
{
    for (const ViewerSystem &system : list.systems) {
        if (sameName(system.name, name))
            return &system;
    }
    return nullptr;
}

std::optional<std::vector<ViewerSystem>> viewersNamed(const ViewerList &list, const QString &names, QString *unknown)
{
    std::vector<ViewerSystem> chosen;
    for (const QString &part : names.split(u',')) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        const ViewerSystem *system = findViewer(list, name);
        if (!system) {
            if (unknown)
                *unknown = name;
            return std::nullopt;
        }
        if (std::none_of(chosen.begin(), chosen.end(), [&](const ViewerSystem &s) { return sameName(s.name, system->name); }))
            chosen.push_back(*system);
    }
    if (chosen.empty()) {
        if (unknown)
            unknown->clear();
        return std::nullopt;
    }
    return chosen;
}

QString viewersNote(const QString &text, const std::vector<ViewerSystem> &systems)
{
    if (systems.empty())
        return QString();
    // The systems that share each set of pieces, in the order the sets are first met.
    std::vector<std::vector<QString>> sets;
    std::vector<std::vector<std::size_t>> sharing;
    for (std::size_t k = 0; k < systems.size(); ++k) {
        std::vector<QString> unshown = unshownOn(text, systems[k]);
        if (unshown.empty())
            continue;
        const auto same = std::find(sets.begin(), sets.end(), unshown);
        if (same != sets.end()) {
            sharing[std::size_t(same - sets.begin())].push_back(k);
        } else {
            sets.push_back(std::move(unshown));
            sharing.push_back({k});
        }
    }
    if (sets.empty())
        return QStringLiteral("Shows on every listed system");
    QStringList lines;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const std::vector<QString> &pieces = sets[s];
        QString listed = describeUnshown({pieces.begin(), pieces.begin() + qsizetype(std::min(pieces.size(), NoteListed))});
        if (pieces.size() > NoteListed)
            listed += QStringLiteral(" and %1 more").arg(pieces.size() - NoteListed);
        lines.append(QStringLiteral("Boxes on ") + systemRuns(systems, sharing[s]) + QStringLiteral(": ") + listed);
    }
    return lines.join(u'\n');
}

bool ShownOn::showsWhole(const QString &text) const
{
    return std::all_of(m_systems.begin(), m_systems.end(),
                       [&](const ViewerSystem &system) { return ::showsWhole(text, system); });
}

QString ShownOn::problem(const QString &text) const
{
    for (const ViewerSystem &system : m_systems) {
        const std::vector<QString> unshown = unshownOn(text, system);
        if (unshown.empty())
            continue;
        const bool oneCharacter = unshown.size() == 1 && unshown.front().toUcs4().size() == 1;
        if (oneCharacter)
            return describeUnshown(unshown) + QStringLiteral(" shows as a box on ") + system.name;
        if (unshown.size() == 1)
            return describeUnshown(unshown) + QStringLiteral(" does not show whole on ") + system.name;
        return describeUnshown(unshown) + QStringLiteral(" do not show whole on ") + system.name;
    }
    return QString();
}
