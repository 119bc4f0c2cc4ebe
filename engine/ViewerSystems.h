#pragma once
// The viewer systems a name can be checked against: the shipped ones in viewers/ beside
// the program (phone systems by version), the user's own in Zorbel2/viewers under the
// user's data folder, and this computer, whose fonts are asked only when it is used.
// A file per system ("*.viewer"); a user's system of the same name as a shipped one
// takes its place.

#include "VariantMaker.h"
#include "ViewerSystem.h"

#include <QString>
#include <QStringList>

#include <vector>

// The folder of the shipped systems.
QString viewersFolderPath();
// The user's own folder (it need not exist).
QString userViewersFolderPath();

// The name of the system made from this computer's fonts.
QString thisComputerName();
// That system; its fonts are listed when it is first asked what it draws.
ViewerSystem thisComputer();

struct ViewerList
{
    // In the order people count them: by name, versions by their numbers (Android 9
    // before Android 10), this computer last.
    std::vector<ViewerSystem> systems;
    QStringList errors; // one a file that was refused: file, line and why
};

// Reads every viewer file of the folders, in that order; a later system of the same name
// (compared without regard to case) replaces an earlier one. This computer follows,
// unless a file took its name.
ViewerList loadViewers(const QStringList &folders);
// The shipped folder and then the user's.
ViewerList loadViewers();

// The system of that name (compared without regard to case), or nullptr.
const ViewerSystem *findViewer(const ViewerList &list, const QString &name);

// Systems named in a list separated by commas ("Android 8.0, iOS 17"), each once.
// Returns nothing when a name is unknown, which unknown then holds, or when the list
// names none (unknown is then empty).
std::optional<std::vector<ViewerSystem>> viewersNamed(const ViewerList &list, const QString &names, QString *unknown);

// What a text's note says about the systems: "Shows on every listed system", or a line
// per set of characters that do not show whole, with the systems where they do not,
// versions in runs as they stand in the list: "Boxes on Android 5.0–7.1: 𝐍 (U+1D40D)".
// Empty for no systems.
QString viewersNote(const QString &text, const std::vector<ViewerSystem> &systems);

// The systems a variant must show whole on, as a filter of the variant maker: a
// look-alike or decoration character that any of them would show as a box is never
// drawn, and a nick that cannot show whole is refused with why.
class ShownOn : public VariantFilter
{
public:
    ShownOn() = default;
    explicit ShownOn(std::vector<ViewerSystem> systems) : m_systems(std::move(systems)) {}

    bool isEmpty() const { return m_systems.empty(); }
    const std::vector<ViewerSystem> &systems() const { return m_systems; }
    // Whether every chosen system shows the text whole.
    bool showsWhole(const QString &text) const;
    bool allows(QStringView piece) const override { return showsWhole(piece.toString()); }
    // Why the text does not show whole, in a few plain words, for its first system that
    // does not: "𝐍 (U+1D40D) shows as a box on Android 7.1"; empty when it shows.
    QString problem(const QString &text) const override;

private:
    std::vector<ViewerSystem> m_systems;
};
