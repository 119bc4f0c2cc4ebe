#pragma once
// The Style menu: Classic (Letters.dat), the shipped styles, and any letter file the
// user opens. The choice fills the program's letter table, so it applies from the next
// Generate, and is remembered per user in section Style of the settings store.

#include <QObject>
#include <QString>

class QAction;
class QActionGroup;
class QFileDialog;
class QMenu;
class QStatusBar;
class QWidget;

class StyleMenu : public QObject
{
    Q_OBJECT

public:
    // Builds the menu (mnuStyle) for the window; statusBar shows what the user should
    // know at start-up.
    StyleMenu(QWidget *window, QStatusBar *statusBar);

    QMenu *menu() const { return mnuStyle; }

    // The letter-table step of the start-up: loads the remembered style, or Letters.dat
    // when none is remembered. A remembered style or file that is gone, or no longer
    // gives a table, falls back to Classic, says so and is forgotten. Throws when the
    // settings store fails, like the other start-up steps.
    void startupStep();

    // The file filter of Open Letter File.
    static const QStringList LetterFileFilters;

private:
    QAction *addStyleAction(const QString &caption, const QString &objectName);
    QAction *fileAction(const QString &path);
    void mnuStyle_Click(QAction *action);
    void mnuStyleOpen_Click();
    QFileDialog *openDialog();
    // Loads the style into the program's table; false with the reason when the file
    // cannot be read or fills no slot (the table in use then stays).
    bool apply(const QString &path, QString *reason);
    void remember(const QString &name, const QString &file);
    void refuse(const QString &path, const QString &reason);

    QWidget *m_window;
    QStatusBar *m_statusBar;
    QMenu *mnuStyle = nullptr;
    QActionGroup *m_group = nullptr;
    QAction *mnuStyleClassic = nullptr;
    QAction *mnuStyleFile = nullptr; // the opened letter file, once there is one
    QAction *mnuStyleSep = nullptr;
    QAction *mnuStyleOpen = nullptr;
    QFileDialog *dlgStyle = nullptr;
    QAction *m_current = nullptr;
};
