// The Viewers menu, driven through the real menu, keys and settings file: chosen,
// remembered, falling back; Generate for the systems chosen; and what each variant's
// note says about where it shows boxes.
#include <Engine.h>

#include <FileFixture.h>
#include <MainWindowFixture.h>
#include <UiTest.h>

#include <QMenu>
#include <QMenuBar>

namespace {
const QString ViewersDir = QStringLiteral(ZORBEL2_VIEWERS_DIR);

// The user's own data folder, XDG_DATA_HOME of the whole run.
QString userViewersFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Zorbel2/viewers");
}

QMenu *viewerMenu(const MainWindowFixture &f)
{
    return f.control<QMenu>("mnuViewers");
}

void openViewerMenu(MainWindowFixture &f)
{
    f.openMenu("mnuViewers");
}

QAction *entry(const MainWindowFixture &f, const QString &caption)
{
    return MainWindowFixture::menuEntry(viewerMenu(f), caption);
}

void clickEntry(MainWindowFixture &f, const QString &caption)
{
    QMenu *menu = f.openMenu("mnuViewers");
    QAction *action = MainWindowFixture::menuEntry(menu, caption);
    if (!action)
        qFatal("no entry %s", qPrintable(caption));
    MainWindowFixture::clickMenuEntry(menu, action);
}

// The entries checked, in the menu's order.
QStringList checkedEntries(MainWindowFixture &f)
{
    openViewerMenu(f);
    QStringList checked;
    for (const QAction *action : viewerMenu(f)->actions()) {
        if (action->isChecked())
            checked.append(action->text());
    }
    viewerMenu(f)->hide();
    return checked;
}

QString statusMessage(const MainWindowFixture &f)
{
    return f.control<QStatusBar>("sbMain")->currentMessage();
}

// The user's own decorations, empty: a variant is the modified nick alone.
void noDecorations(MainWindowFixture &f)
{
    QTest::mouseClick(f.optOptions(1), Qt::LeftButton);
    f.txtLeft()->clear();
    f.txtRight()->clear();
}
} // namespace

class TestViewerMenu : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetSettings({{"NumTimes", "3"}, {"NumGenerated", "0"}});
        QDir(userViewersFolder()).removeRecursively();
    }

    void menuListsTheSystems()
    {
        MainWindowFixture f;
        QStringList bar;
        for (const QAction *action : f.window->menuBar()->actions())
            bar.append(action->text());
        QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Style", "&Target", "&Viewers", "V&oice", "&About"}));

        openViewerMenu(f);
        QStringList entries;
        for (const QAction *action : viewerMenu(f)->actions()) {
            entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
            QVERIFY2(action->isSeparator() || action->isCheckable(), qPrintable(action->text()));
        }
        QStringList expected{"&Any", "-"};
        for (const ViewerSystem &system : loadViewers({ViewersDir}).systems)
            expected.append(system.name);
        QCOMPARE(entries, expected);
        QCOMPARE(expected.last(), QStringLiteral("This computer"));
        QVERIFY(f.action("mnuViewersAny")->isChecked());
        // Filling the menu twice would list every system twice.
        viewerMenu(f)->hide();
        openViewerMenu(f);
        QCOMPARE(viewerMenu(f)->actions().size(), expected.size());
    }

    // Several systems at once; Any clears them; the choice outlives the window.
    void choosingIsRemembered()
    {
        {
            MainWindowFixture f;
            clickEntry(f, QStringLiteral("Android 7.1"));
            clickEntry(f, QStringLiteral("iOS 12"));
            QCOMPARE(setting("Viewers/ShownOn"), QStringLiteral("Android 7.1, iOS 12"));
            QCOMPARE(checkedEntries(f), (QStringList{"Android 7.1", "iOS 12"}));
        }
        {
            MainWindowFixture f;
            QCOMPARE(checkedEntries(f), (QStringList{"Android 7.1", "iOS 12"}));
            QCOMPARE(statusMessage(f), QString());
            clickEntry(f, QStringLiteral("Android 7.1"));
            QCOMPARE(setting("Viewers/ShownOn"), QStringLiteral("iOS 12"));
            clickEntry(f, QStringLiteral("&Any"));
            QCOMPARE(setting("Viewers/ShownOn"), QStringLiteral("<missing>"));
            QCOMPARE(checkedEntries(f), QStringList{"&Any"});
        }
        MainWindowFixture f;
        QCOMPARE(checkedEntries(f), QStringList{"&Any"});
    }

    // Alt+V opens the menu; the arrow keys and Enter choose.
    void fromTheKeyboard()
    {
        MainWindowFixture f;
        f.showAndWait();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(viewerMenu(f)->isVisible());
        // The menu opens on Any; the next entry is the first system.
        QCOMPARE(viewerMenu(f)->activeAction(), f.action("mnuViewersAny"));
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Down);
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
        QCOMPARE(setting("Viewers/ShownOn"), QStringLiteral("Android 5.0"));
    }

    void rememberedSystemsGone_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("all gone") << "Android 4.4"
                                  << "The viewer system \"Android 4.4\" is no longer there; Any is in use."
                                  << QStringList{"&Any"};
        QTest::newRow("one of two gone") << "Android 4.4, iOS 12"
                                         << "The viewer system \"Android 4.4\" is no longer there."
                                         << QStringList{"iOS 12"};
        QTest::newRow("none gone, names in another case") << "android 16,IOS 17" << "" << QStringList{"Android 16", "iOS 17"};
    }
    void rememberedSystemsGone()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, message);
        QFETCH(QStringList, checked);
        setSetting(QStringLiteral("Viewers/ShownOn"), remembered);
        MainWindowFixture f;
        QCOMPARE(statusMessage(f), message);
        QCOMPARE(checkedEntries(f), checked);
        if (!message.isEmpty())
            QCOMPARE(setting("Viewers/ShownOn"), checked == QStringList{"&Any"} ? QStringLiteral("<missing>") : checked.join(", "));
    }

    // With nothing remembered, neither start-up nor Generate reads a viewer file: one
    // taken away after them is not in the menu. A remembered one is read at start-up.
    void startUpReadsViewerFilesOnlyForAChoice_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("nothing remembered") << false;
        QTest::newRow("remembered") << true;
    }
    void startUpReadsViewerFilesOnlyForAChoice()
    {
        QFETCH(bool, remembered);
        QVERIFY(QDir().mkpath(userViewersFolder()));
        const QString file = userViewersFolder() + QStringLiteral("/watch.viewer");
        writeFile(file, "name: Watch\nshows: 20-7E\n");
        if (remembered)
            setSetting(QStringLiteral("Viewers/ShownOn"), QStringLiteral("Watch"));
        MainWindowFixture f;
        f.generate(QStringLiteral("Nick"), 5);
        QCOMPARE(f.lvModified()->count(), 5);
        QVERIFY(QFile::remove(file));
        openViewerMenu(f);
        viewerMenu(f)->hide();
        QCOMPARE(entry(f, QStringLiteral("Watch")) != nullptr, remembered);
    }

    // Generate draws only what shows on every system chosen; a letter with nothing that
    // shows stays itself.
    void everyVariantShows()
    {
        setSetting(QStringLiteral("Style/Name"), QStringLiteral("Mixed"));
        MainWindowFixture f;
        clickEntry(f, QStringLiteral("Android 7.1"));
        clickEntry(f, QStringLiteral("iOS 12"));
        f.generate(QStringLiteral("Zo\u00EB Nick 42"), 200);
        QCOMPARE(f.lvModified()->count(), 200);
        const ViewerList list = loadViewers({ViewersDir});
        const QStringList items = f.items();
        for (const QString &variant : items) {
            for (const char *name : {"Android 7.1", "iOS 12"}) {
                const std::vector<QString> unshown = unshownOn(variant, *findViewer(list, QLatin1String(name)));
                QVERIFY2(unshown.empty(), qPrintable(variant + " on " + name + ": " + describeUnshown(unshown)));
            }
        }
        QVERIFY2(QSet<QString>(items.begin(), items.end()).size() > 150, "the draw stays random");
    }

    void aNickThatCannotShow_data()
    {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("alone") << QStringLiteral("Zo\uA7AF") << ""
                               << QStringLiteral("Cannot make variants that show whole: \uA7AF (U+A7AF) shows as a box on Android 16.");
        QTest::newRow("with a target") << QStringLiteral("Zo\uA7AF") << "Discord nickname"
                                       << QStringLiteral("Cannot make variants for Discord nickname: \uA7AF (U+A7AF) shows "
                                                         "as a box on Android 16.");
    }
    void aNickThatCannotShow()
    {
        QFETCH(QString, nick);
        QFETCH(QString, target);
        QFETCH(QString, message);
        MainWindowFixture f;
        f.generate(QStringLiteral("Nick"), 3); // a list that the refusal empties
        clickEntry(f, QStringLiteral("Android 16"));
        if (!target.isEmpty()) {
            QMenu *menu = f.openMenu("mnuTarget"); // its entries are made as it opens
            MainWindowFixture::clickMenuEntry(menu, f.action(qPrintable(QStringLiteral("mnuTarget(%1)").arg(target))));
        }
        f.generate(nick, 5);
        QCOMPARE(f.lvModified()->count(), 0);
        QCOMPARE(statusMessage(f), message);
        QCOMPARE(storedSetting(QStringLiteral("NumGenerated")), QStringLiteral("3"));
    }

    // Each variant's note says where it shows boxes, whatever the systems chosen.
    void noteSaysWhereItShowsBoxes_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("line");
        QTest::newRow("Classic") << "Classic" << "Shows on every listed system";
        QTest::newRow("Bold") << "Bold"
                              << QStringLiteral("Boxes on Android 5.0\u20137.1: \U0001D40D (U+1D40D) \U0001D422 (U+1D422) "
                                                "\U0001D41C (U+1D41C) \U0001D424 (U+1D424)");
    }
    void noteSaysWhereItShowsBoxes()
    {
        QFETCH(QString, style);
        QFETCH(QString, line);
        if (style != QLatin1String("Classic"))
            setSetting(QStringLiteral("Style/Name"), style);
        MainWindowFixture f;
        noDecorations(f);
        f.generate(QStringLiteral("Nick"), 1);
        const QListWidgetItem *item = f.lvModified()->item(0);
        const QStringList lines = item->toolTip().split(u'\n');
        QCOMPARE(lines.last(), line);
        QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), item->toolTip());
    }
};

int main(int argc, char *argv[])
{
    // The user's own systems would change what the menu lists: a data folder of the test's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestViewerMenu test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_viewermenu.moc"
