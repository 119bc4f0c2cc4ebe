#pragma once
// The real main window, with its controls found by name.

#include <DMSlider.h>
#include <frmMain.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <memory>

struct MainWindowFixture
{
    std::unique_ptr<frmMain> window = std::make_unique<frmMain>();

    template <typename T>
    T *control(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    QLineEdit *txtNormal() const { return control<QLineEdit>("txtNormal"); }
    QLineEdit *txtNumber() const { return control<QLineEdit>("txtNumber"); }
    QLineEdit *txtLeft() const { return control<QLineEdit>("txtLeft"); }
    QLineEdit *txtRight() const { return control<QLineEdit>("txtRight"); }
    QRadioButton *optOptions(int i) const
    {
        return control<QRadioButton>(i == 0 ? "optOptions(0)" : "optOptions(1)");
    }
    QLabel *lblOptions1() const { return control<QLabel>("lblOptions(1)"); }
    DMSlider *sldNum() const { return control<DMSlider>("sldNum"); }
    QPushButton *cmdGenerate() const { return control<QPushButton>("cmdGenerate"); }
    QPushButton *cmdMove() const { return control<QPushButton>("cmdMove"); }
    QListWidget *lvModified() const { return control<QListWidget>("lvModified"); }
    QLabel *lblPreview() const { return control<QLabel>("lblPreview"); }
    QLabel *panel(int n) const
    {
        return control<QStatusBar>("sbMain")->findChild<QLabel *>(QStringLiteral("panel%1").arg(n));
    }
    QAction *action(const char *name) const { return control<QAction>(name); }

    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < lvModified()->count(); ++i)
            texts.append(lvModified()->item(i)->text());
        return texts;
    }

    // Sets the number box as typing would, then clicks Generate.
    void generate(const QString &nick, int count = 10)
    {
        txtNormal()->setText(nick);
        txtNumber()->setText(QString::number(count));
        QTest::mouseClick(cmdGenerate(), Qt::LeftButton);
    }

    // Opens one of the bar's menus as the user does; its entries are there once it shows.
    QMenu *openMenu(const char *name) const
    {
        QMenu *menu = control<QMenu>(name);
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        if (!QTest::qWaitForWindowExposed(menu))
            qFatal("menu not shown");
        return menu;
    }

    // The entry of an open menu with that caption, or none.
    static QAction *menuEntry(const QMenu *menu, const QString &caption)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == caption)
                return action;
        }
        return nullptr;
    }

    // Clicks an entry of an open menu with the mouse.
    static void clickMenuEntry(QMenu *menu, const QAction *action)
    {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(const_cast<QAction *>(action)).center());
    }

    void showAndWait()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
    }
};
