#pragma once
// The Viewers menu: which viewer systems the variants must show whole on. Any (the
// default: variants as they always were), then every system, each checked on its own,
// so a name can be made for several at once. The menu reads the viewer files when it
// first opens; start-up reads them only when a choice is remembered, per user, in
// section Viewers of the settings store.

#include <Engine.h>

#include <QObject>
#include <QStringList>

#include <optional>

class QAction;
class QMenu;
class QStatusBar;
class QWidget;

class ViewerMenu : public QObject
{
    Q_OBJECT

public:
    ViewerMenu(QWidget *window, QStatusBar *statusBar);

    QMenu *menu() const { return mnuViewers; }

    // Reads the remembered choice. Systems that are gone are dropped and said; when
    // none is left, Any is in use. Throws when the settings store fails, like the other
    // start-up steps.
    void startupStep();

    // The systems chosen; nullptr for Any.
    const ShownOn *current() const { return m_current ? &*m_current : nullptr; }

    // Every system, read on first use.
    const ViewerList &systems();

private:
    void fill();
    void mnuViewers_Click(QAction *action);
    void choose(const QStringList &names);
    void remember();

    QWidget *m_window;
    QStatusBar *m_statusBar;
    QMenu *mnuViewers = nullptr;
    QAction *mnuViewersAny = nullptr;
    QAction *mnuViewersSep = nullptr;
    std::optional<ShownOn> m_current;
    std::optional<ViewerList> m_systems;
    bool m_filled = false;
};
