#include "ViewerMenu.h"

#include "MenuText.h"

#include <Platform.h>

#include <QMenu>

#include <algorithm>
#include <QStatusBar>

namespace {
// Section Viewers of the settings store: the chosen systems' names, separated by commas
// (a system's name holds none); nothing means Any.
const QString Section = QStringLiteral("Viewers");
const QString ShownOnKey = QStringLiteral("ShownOn");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

ViewerMenu::ViewerMenu(QWidget *window, QStatusBar *statusBar)
    : QObject(window), m_window(window), m_statusBar(statusBar)
{
    mnuViewers = new QMenu(QStringLiteral("&Viewers"), window);
    mnuViewers->setObjectName(QStringLiteral("mnuViewers"));
    mnuViewers->setToolTipsVisible(true);

    mnuViewersAny = new QAction(QStringLiteral("&Any"), mnuViewers);
    mnuViewersAny->setObjectName(QStringLiteral("mnuViewersAny"));
    mnuViewersAny->setCheckable(true);
    mnuViewersAny->setChecked(true);
    mnuViewersAny->setToolTip(QStringLiteral("Variants as they always were, whoever sees them"));
    mnuViewers->addAction(mnuViewersAny);
    mnuViewersSep = mnuViewers->addSeparator();
    mnuViewersSep->setObjectName(QStringLiteral("mnuViewersSep"));

    connect(mnuViewers, &QMenu::aboutToShow, this, [this] { fill(); });
    connect(mnuViewers, &QMenu::triggered, this, [this](QAction *action) { mnuViewers_Click(action); });
}

void ViewerMenu::startupStep()
{
    const QString remembered = SettingsStore::get(AppIdentity::title(), Section, ShownOnKey);
    QStringList names;
    for (const QString &name : remembered.split(u',', Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            names.append(name.trimmed());
    }
    if (names.isEmpty())
        return;
    // Only a remembered choice reads the viewer files at start-up.
    QStringList gone;
    std::vector<ViewerSystem> chosen;
    for (const QString &name : names) {
        if (const ViewerSystem *system = findViewer(systems(), name))
            chosen.push_back(*system);
        else
            gone.append(name);
    }
    if (!chosen.empty())
        m_current.emplace(std::move(chosen));
    if (gone.isEmpty())
        return;
    m_statusBar->showMessage(
        (gone.size() == 1 ? QStringLiteral("The viewer system \"%1\" is no longer there")
                          : QStringLiteral("The viewer systems \"%1\" are no longer there"))
                .arg(gone.join(QStringLiteral("\", \"")))
            + (m_current ? QStringLiteral(".") : QStringLiteral("; Any is in use.")),
        NoticeMs);
    remember();
}

const ViewerList &ViewerMenu::systems()
{
    if (!m_systems)
        m_systems = loadViewers();
    return *m_systems;
}

void ViewerMenu::fill()
{
    if (m_filled)
        return;
    m_filled = true;
    const ViewerList &list = systems();
    for (const ViewerSystem &system : list.systems) {
        auto *action = new QAction(menuCaption(system.name), mnuViewers);
        action->setObjectName(QStringLiteral("mnuViewers(%1)").arg(system.name));
        action->setCheckable(true);
        action->setData(system.name);
        action->setToolTip(system.source);
        if (m_current) {
            const auto &chosen = m_current->systems();
            action->setChecked(std::any_of(chosen.begin(), chosen.end(),
                                           [&](const ViewerSystem &s) { return sameName(s.name, system.name); }));
        }
        mnuViewers->addAction(action);
    }
    mnuViewersAny->setChecked(!m_current);
    if (!list.errors.isEmpty()) {
        const QString more = list.errors.size() > 1
                                 ? QStringLiteral(" (and %1 more)").arg(list.errors.size() - 1)
                                 : QString();
        m_statusBar->showMessage(QStringLiteral("Viewer file refused: ") + list.errors.first() + more, NoticeMs);
    }
}

void ViewerMenu::mnuViewers_Click(QAction *action)
{
    QStringList names;
    if (action != mnuViewersAny) {
        // The systems now checked, in the menu's order.
        for (QAction *item : mnuViewers->actions()) {
            if (item != mnuViewersAny && item->isCheckable() && item->isChecked())
                names.append(item->data().toString());
        }
    }
    choose(names);
    try {
        remember();
    } catch (const RuntimeError &) {
        m_statusBar->showMessage(QStringLiteral("The choice of viewer systems could not be remembered: "
                                                "the settings file cannot be written."),
                                 NoticeMs);
    }
}

void ViewerMenu::choose(const QStringList &names)
{
    std::vector<ViewerSystem> chosen;
    for (const QString &name : names) {
        if (const ViewerSystem *system = findViewer(systems(), name))
            chosen.push_back(*system);
    }
    if (chosen.empty())
        m_current.reset();
    else
        m_current.emplace(std::move(chosen));
    // Any is checked exactly when nothing else is.
    mnuViewersAny->setChecked(!m_current);
    if (!m_current) {
        for (QAction *item : mnuViewers->actions()) {
            if (item != mnuViewersAny && item->isCheckable())
                item->setChecked(false);
        }
    }
}

void ViewerMenu::remember()
{
    const QString application = AppIdentity::title();
    if (!m_current) {
        SettingsStore::remove(application, Section, ShownOnKey);
        return;
    }
    QStringList names;
    for (const ViewerSystem &system : m_current->systems())
        names.append(system.name);
    SettingsStore::save(application, Section, ShownOnKey, names.join(QStringLiteral(", ")));
}
