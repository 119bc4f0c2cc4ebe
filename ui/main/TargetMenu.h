#pragma once
// The Target menu: Any (the default: variants as they always were), then the targets,
// alphabetically. The menu reads the target files when it first opens, so start-up
// reads only the remembered one; the choice is remembered per user in section Target
// of the settings store.

#include <Engine.h>

#include <QObject>
#include <QString>

#include <optional>

class QAction;
class QActionGroup;
class QMenu;
class QStatusBar;
class QWidget;

class TargetMenu : public QObject
{
    Q_OBJECT

public:
    TargetMenu(QWidget *window, QStatusBar *statusBar);

    QMenu *menu() const { return mnuTarget; }

    // Reads the remembered target's own file. A remembered target that is gone falls
    // back to Any, says so and is forgotten. Throws when the settings store fails, like
    // the other start-up steps.
    void startupStep();

    // The chosen target, by the rules of the file the menu shows for its name (a file of
    // the user's own of a shipped target's name wins); nullptr for Any.
    const Target *current();

    // Every target, read on first use.
    const TargetList &targets();

private:
    void fill();
    QAction *addTargetAction(const Target &target);
    void mnuTarget_Click(QAction *action);
    void remember(const Target *target);

    QWidget *m_window;
    QStatusBar *m_statusBar;
    QMenu *mnuTarget = nullptr;
    QActionGroup *m_group = nullptr;
    QAction *mnuTargetAny = nullptr;
    QAction *mnuTargetSep = nullptr;
    std::optional<Target> m_current;
    std::optional<TargetList> m_targets;
    bool m_filled = false;
};
