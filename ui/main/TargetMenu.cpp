#include "TargetMenu.h"

#include "MenuText.h"

#include <Platform.h>

#include <QActionGroup>
#include <QMenu>
#include <QStatusBar>

namespace {
// Section Target of the settings store: the chosen target's name and the file it was
// read from; neither means Any.
const QString Section = QStringLiteral("Target");
const QString NameKey = QStringLiteral("Name");
const QString FileKey = QStringLiteral("File");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

TargetMenu::TargetMenu(QWidget *window, QStatusBar *statusBar)
    : QObject(window), m_window(window), m_statusBar(statusBar)
{
    mnuTarget = new QMenu(QStringLiteral("&Target"), window);
    mnuTarget->setObjectName(QStringLiteral("mnuTarget"));
    m_group = new QActionGroup(this);
    m_group->setExclusive(true);

    mnuTargetAny = new QAction(QStringLiteral("&Any"), mnuTarget);
    mnuTargetAny->setObjectName(QStringLiteral("mnuTargetAny"));
    mnuTargetAny->setCheckable(true);
    mnuTargetAny->setChecked(true);
    m_group->addAction(mnuTargetAny);
    mnuTarget->addAction(mnuTargetAny);
    mnuTargetSep = mnuTarget->addSeparator();
    mnuTargetSep->setObjectName(QStringLiteral("mnuTargetSep"));

    connect(mnuTarget, &QMenu::aboutToShow, this, [this] { fill(); });
    connect(m_group, &QActionGroup::triggered, this, [this](QAction *action) { mnuTarget_Click(action); });
}

void TargetMenu::startupStep()
{
    const QString application = AppIdentity::title();
    const QString name = SettingsStore::get(application, Section, NameKey);
    const QString file = SettingsStore::get(application, Section, FileKey);
    if (name.isEmpty())
        return;
    std::optional<Target> target = readTargetFile(file, nullptr);
    if (!target || !sameName(target->name, name)) {
        // The file moved or was renamed: look for the name among them all.
        const Target *found = findTarget(targets(), name);
        target = found ? std::optional<Target>(*found) : std::nullopt;
    }
    if (target) {
        m_current = std::move(target);
        return;
    }
    m_statusBar->showMessage(QStringLiteral("The target \"%1\" is no longer there; Any is in use.").arg(name), NoticeMs);
    remember(nullptr);
}

const Target *TargetMenu::current()
{
    if (!m_current)
        return nullptr;
    // Every target is read before the chosen one serves, so a file of the user's own
    // added since start-up gives its rules to Generate as it does to the menu and notes.
    targets();
    return &*m_current;
}

const TargetList &TargetMenu::targets()
{
    if (!m_targets) {
        m_targets = loadTargets();
        // The chosen target's rules are those the menu and the notes show, even when a
        // file of the same name was added since it was read.
        if (m_current) {
            if (const Target *same = findTarget(*m_targets, m_current->name))
                m_current = *same;
        }
    }
    return *m_targets;
}

void TargetMenu::fill()
{
    if (m_filled)
        return;
    m_filled = true;
    const TargetList &list = targets();
    for (const Target &target : list.targets) {
        QAction *action = addTargetAction(target);
        if (m_current && sameName(m_current->name, target.name))
            action->setChecked(true);
    }
    if (!list.errors.isEmpty()) {
        const QString more = list.errors.size() > 1
                                 ? QStringLiteral(" (and %1 more)").arg(list.errors.size() - 1)
                                 : QString();
        m_statusBar->showMessage(QStringLiteral("Target file refused: ") + list.errors.first() + more, NoticeMs);
    }
}

QAction *TargetMenu::addTargetAction(const Target &target)
{
    auto *action = new QAction(menuCaption(target.name), mnuTarget);
    action->setObjectName(QStringLiteral("mnuTarget(%1)").arg(target.name));
    action->setCheckable(true);
    action->setData(target.name);
    action->setToolTip(target.kind.isEmpty() ? target.lengthRule() : target.kind + QStringLiteral(", ") + target.lengthRule());
    m_group->addAction(action);
    mnuTarget->addAction(action);
    return action;
}

void TargetMenu::mnuTarget_Click(QAction *action)
{
    if (action == mnuTargetAny) {
        m_current.reset();
    } else {
        const Target *target = findTarget(targets(), action->data().toString());
        if (!target)
            return;
        m_current = *target;
    }
    try {
        remember(current());
    } catch (const RuntimeError &) {
        m_statusBar->showMessage(QStringLiteral("The choice of target could not be remembered: "
                                                "the settings file cannot be written."),
                                 NoticeMs);
    }
}

void TargetMenu::remember(const Target *target)
{
    const QString application = AppIdentity::title();
    if (!target) {
        SettingsStore::remove(application, Section, NameKey);
        SettingsStore::remove(application, Section, FileKey);
        return;
    }
    SettingsStore::save(application, Section, NameKey, target->name);
    SettingsStore::save(application, Section, FileKey, target->file);
}
