#include "StyleMenu.h"

#include "ListFile.h"
#include "MenuText.h"

#include <Engine.h>
#include <Platform.h>

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

const QStringList StyleMenu::LetterFileFilters = {QStringLiteral("Letter Files (*.dat *.txt)"),
                                                  QStringLiteral("All Files (*)")};

namespace {
// Section Style of the settings store holds either the name of a style (Name) or the
// path of an opened letter file (File); neither means Classic.
const QString Section = QStringLiteral("Style");
const QString NameKey = QStringLiteral("Name");
const QString FileKey = QStringLiteral("File");

QString stored(const QString &key)
{
    return SettingsStore::get(AppIdentity::title(), Section, key);
}


QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

StyleMenu::StyleMenu(QWidget *window, QStatusBar *statusBar)
    : QObject(window), m_window(window), m_statusBar(statusBar)
{
    mnuStyle = new QMenu(QStringLiteral("&Style"), window);
    mnuStyle->setObjectName(QStringLiteral("mnuStyle"));
    m_group = new QActionGroup(this);
    m_group->setExclusive(true);

    mnuStyleClassic = addStyleAction(classicStyleName(), QStringLiteral("mnuStyleClassic"));
    mnuStyleClassic->setData(classicStyleName());
    mnuStyleClassic->setChecked(true);
    m_current = mnuStyleClassic;
    for (const QString &name : shippedStyleNames()) {
        QAction *action = addStyleAction(name, QStringLiteral("mnuStyle(%1)").arg(name));
        action->setData(name);
    }
    mnuStyleSep = mnuStyle->addSeparator();
    mnuStyleSep->setObjectName(QStringLiteral("mnuStyleSep"));
    mnuStyleOpen = mnuStyle->addAction(QStringLiteral("&Open Letter File..."));
    mnuStyleOpen->setObjectName(QStringLiteral("mnuStyleOpen"));

    connect(m_group, &QActionGroup::triggered, this, [this](QAction *action) { mnuStyle_Click(action); });
    connect(mnuStyleOpen, &QAction::triggered, this, [this] { mnuStyleOpen_Click(); });
}

QAction *StyleMenu::addStyleAction(const QString &text, const QString &objectName)
{
    auto *action = new QAction(menuCaption(text), mnuStyle);
    action->setObjectName(objectName);
    action->setCheckable(true);
    m_group->addAction(action);
    mnuStyle->insertAction(mnuStyleSep, action); // before the separator, or at the end while there is none
    return action;
}

QAction *StyleMenu::fileAction(const QString &path)
{
    // One entry for the opened file, after the styles; a newer file takes it over.
    if (!mnuStyleFile)
        mnuStyleFile = addStyleAction(QString(), QStringLiteral("mnuStyleFile"));
    mnuStyleFile->setText(menuCaption(QFileInfo(path).fileName()));
    mnuStyleFile->setToolTip(nativePath(path));
    mnuStyleFile->setData(path);
    return mnuStyleFile;
}

void StyleMenu::startupStep()
{
    QString name;
    QString file;
    try {
        name = stored(NameKey);
        file = stored(FileKey);
    } catch (const RuntimeError &) {
        LoadLetterTable(); // the store failed after the counters' step: Classic, then the trap
        throw;
    }
    QString notice;
    QString reason;
    if (!file.isEmpty()) {
        if (apply(file, &reason)) {
            m_current = fileAction(file);
            m_current->setChecked(true);
            return;
        }
        notice = QFileInfo::exists(file)
                     ? QStringLiteral("The letter file %1 cannot be used (%2)").arg(nativePath(file), reason)
                     : QStringLiteral("The letter file %1 is no longer there").arg(nativePath(file));
    } else if (!name.isEmpty() && name != classicStyleName()) {
        const auto actions = m_group->actions();
        for (QAction *action : actions) {
            if (action != mnuStyleFile && action->data().toString() == name
                && apply(styleLetterFilePath(name), &reason)) {
                m_current = action;
                m_current->setChecked(true);
                return;
            }
        }
        notice = QStringLiteral("The style \"%1\" is no longer there").arg(name);
    }

    LoadLetterTable();
    mnuStyleClassic->setChecked(true);
    m_current = mnuStyleClassic;
    if (!notice.isEmpty()) {
        m_statusBar->showMessage(notice + QStringLiteral("; the Classic style is in use."), NoticeMs);
        remember(QString(), QString());
    }
}

bool StyleMenu::apply(const QString &path, QString *reason)
{
    LetterTable table;
    QString detail;
    const LetterFileProblem problem = loadChosenLetterFile(table, path, &detail, FileKinds::RegularOnly);
    if (problem == LetterFileProblem::None) {
        programLetterTable() = table;
        return true;
    }
    *reason = letterFileProblemText(problem, detail);
    return false;
}

void StyleMenu::remember(const QString &name, const QString &file)
{
    const QString application = AppIdentity::title();
    if (name.isEmpty())
        SettingsStore::remove(application, Section, NameKey);
    else
        SettingsStore::save(application, Section, NameKey, name);
    if (file.isEmpty())
        SettingsStore::remove(application, Section, FileKey);
    else
        SettingsStore::save(application, Section, FileKey, file);
}

void StyleMenu::refuse(const QString &path, const QString &reason)
{
    QMessageBox::warning(m_window, AppIdentity::title(),
                         QStringLiteral("The letter file\n%1\ncannot be used: %2.\n\n"
                                        "The style in use stays as it was.")
                             .arg(nativePath(path), reason));
}

void StyleMenu::mnuStyle_Click(QAction *action)
{
    const bool isFile = action == mnuStyleFile;
    const QString name = action->data().toString();
    const QString path = isFile ? name
                         : action == mnuStyleClassic ? letterFilePath()
                                                     : styleLetterFilePath(name);
    if (action == mnuStyleClassic) {
        // Classic is what the program always did: Letters.dat as it is, even when it
        // is missing, as at start-up.
        LetterTable table;
        loadLetterTable(table, path);
        programLetterTable() = table;
    } else {
        QString reason;
        if (!apply(path, &reason)) {
            m_current->setChecked(true);
            refuse(path.isEmpty() ? name : path, reason);
            return;
        }
    }
    m_current = action;
    try {
        remember(isFile || action == mnuStyleClassic ? QString() : name, isFile ? path : QString());
    } catch (const RuntimeError &) {
        m_statusBar->showMessage(QStringLiteral("The choice of style could not be remembered: "
                                                "the settings file cannot be written."),
                                 NoticeMs);
    }
}

QFileDialog *StyleMenu::openDialog()
{
    // Made when first asked for, like Save List's: it would list and inspect the styles
    // folder while the window first draws. Kept, so it remembers its folder.
    if (!dlgStyle) {
        dlgStyle = makeFileDialog(m_window, QStringLiteral("Open Letter File"), QStringLiteral("dlgStyle"));
        dlgStyle->setAcceptMode(QFileDialog::AcceptOpen);
        dlgStyle->setFileMode(QFileDialog::ExistingFile);
        dlgStyle->setNameFilters(LetterFileFilters);
        dlgStyle->setDirectory(stylesFolderPath());
    }
    return dlgStyle;
}

void StyleMenu::mnuStyleOpen_Click()
{
    const QString path = askForPath(openDialog());
    if (path.isEmpty())
        return;
    QString reason;
    if (!apply(path, &reason)) {
        refuse(path, reason);
        return;
    }
    QAction *action = fileAction(path);
    action->setChecked(true);
    m_current = action;
    try {
        remember(QString(), path);
    } catch (const RuntimeError &) {
        m_statusBar->showMessage(QStringLiteral("The choice of style could not be remembered: "
                                                "the settings file cannot be written."),
                                 NoticeMs);
    }
}
