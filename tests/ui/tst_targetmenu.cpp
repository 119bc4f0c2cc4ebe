// The Target menu, driven through the real menu and settings file, Generate for a
// target, and what each variant's note says about the targets and its plain reading.
#include <Engine.h>

#include <MainWindowFixture.h>
#include <UiTest.h>

#include <FileFixture.h>

#include <QActionGroup>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace {
const QString TargetsDir = QStringLiteral(ZORBEL2_TARGETS_DIR);

const Target &shippedTarget(const QString &name)
{
    static const TargetList list = loadTargets({TargetsDir});
    const Target *target = findTarget(list, name);
    if (!target)
        qFatal("no shipped target %s", qPrintable(name));
    return *target;
}

QMenu *targetMenu(const MainWindowFixture &f)
{
    return f.control<QMenu>("mnuTarget");
}

// Opens the Target menu as the user does; the entries are there once it shows.
void openTargetMenu(MainWindowFixture &f)
{
    f.openMenu("mnuTarget");
}

void clickTargetEntry(MainWindowFixture &f, const QString &caption)
{
    QMenu *menu = f.openMenu("mnuTarget");
    QAction *action = MainWindowFixture::menuEntry(menu, caption);
    if (!action)
        qFatal("no entry %s", qPrintable(caption));
    MainWindowFixture::clickMenuEntry(menu, action);
}

QString checkedTarget(MainWindowFixture &f)
{
    openTargetMenu(f);
    const QAction *checked = f.action("mnuTargetAny")->actionGroup()->checkedAction();
    targetMenu(f)->hide();
    return checked ? checked->text() : QStringLiteral("<none>");
}

QString statusMessage(const MainWindowFixture &f)
{
    return f.control<QStatusBar>("sbMain")->currentMessage();
}
} // namespace

class TestTargetMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSettings({{"NumTimes", "3"}, {"NumGenerated", "0"}}); }

    void menuListsTheTargets()
    {
        MainWindowFixture f;
        QStringList bar;
        for (const QAction *action : f.window->menuBar()->actions())
            bar.append(action->text());
        QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Style", "&Target", "&Viewers", "V&oice", "&About"}));

        openTargetMenu(f);
        QStringList entries;
        for (const QAction *action : targetMenu(f)->actions()) {
            entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isSeparator()) {
                QVERIFY2(action->isCheckable(), qPrintable(action->text()));
                QVERIFY(action->actionGroup() && action->actionGroup()->isExclusive());
            }
        }
        QStringList expected{"&Any", "-"};
        for (const Target &target : loadTargets({TargetsDir}).targets)
            expected.append(target.name);
        QCOMPARE(entries, expected);
        QVERIFY(f.action("mnuTargetAny")->isChecked());
        // Filling the menu twice would list every target twice.
        targetMenu(f)->hide();
        openTargetMenu(f);
        QCOMPARE(targetMenu(f)->actions().size(), expected.size());
    }

    void choosingATargetIsRemembered()
    {
        {
            MainWindowFixture f;
            clickTargetEntry(f, QStringLiteral("Epic Games display name"));
            QCOMPARE(setting("Target/Name"), QStringLiteral("Epic Games display name"));
            QVERIFY(setting("Target/File").endsWith(QLatin1String("/targets/Epic Games display name.target")));
        }
        {
            MainWindowFixture f;
            QCOMPARE(checkedTarget(f), QStringLiteral("Epic Games display name"));
            QCOMPARE(statusMessage(f), QString());
            clickTargetEntry(f, QStringLiteral("&Any"));
            QCOMPARE(setting("Target/Name"), QStringLiteral("<missing>"));
            QCOMPARE(setting("Target/File"), QStringLiteral("<missing>"));
        }
        MainWindowFixture f;
        QCOMPARE(checkedTarget(f), QStringLiteral("&Any"));
    }

    void rememberedTargetGone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("no such target") << "Nope" << "/nonexistent/Nope.target";
        QTest::newRow("file moved, name still shipped") << "Telegram username" << "/nonexistent/Telegram username.target";
    }

    void rememberedTargetGone()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        setSetting(QStringLiteral("Target/Name"), name);
        setSetting(QStringLiteral("Target/File"), file);
        MainWindowFixture f;
        if (name == QLatin1String("Nope")) {
            QCOMPARE(statusMessage(f), QStringLiteral("The target \"Nope\" is no longer there; Any is in use."));
            QCOMPARE(setting("Target/Name"), QStringLiteral("<missing>"));
            QCOMPARE(checkedTarget(f), QStringLiteral("&Any"));
        } else {
            QCOMPARE(statusMessage(f), QString());
            QCOMPARE(checkedTarget(f), name);
        }
    }

    // A file of the user's own with a shipped target's name takes its place for
    // Generate too, whether it was there at start or came while the window was open.
    void usersOwnTargetTakesShippedPlace_data()
    {
        QTest::addColumn<bool>("beforeStart");
        QTest::newRow("there at start") << true;
        QTest::newRow("added while the window is open") << false;
    }
    void usersOwnTargetTakesShippedPlace()
    {
        QFETCH(bool, beforeStart);
        const QString name = QStringLiteral("Telegram username");
        setSetting(QStringLiteral("Target/Name"), name);
        setSetting(QStringLiteral("Target/File"), TargetsDir + QStringLiteral("/Telegram username.target"));
        const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Zorbel2/targets");
        QVERIFY(QDir().mkpath(folder));
        const QString mine = folder + QStringLiteral("/mine.target");
        // Shorter than the shipped rules allow: only the user's rules let "ab" through.
        const QByteArray rules = "name: telegram username\nkind: username\nlength: 1-3\nallow: a-z\n";
        struct Cleanup { QString path; ~Cleanup() { QFile::remove(path); } } cleanup{mine};
        if (beforeStart)
            writeFile(mine, rules);
        MainWindowFixture f;
        if (!beforeStart)
            writeFile(mine, rules);
        f.generate(QStringLiteral("ab"), 20);
        QCOMPARE(statusMessage(f), QString());
        QCOMPARE(f.lvModified()->count(), 20);
        const Target own = *parseTarget(QString::fromUtf8(rules), mine, nullptr);
        for (const QString &variant : f.items())
            QVERIFY2(own.firstProblem(variant).isEmpty(), qPrintable(variant + QStringLiteral(": ") + own.firstProblem(variant)));
        // The notes judge by the same rules.
        QVERIFY2(f.lvModified()->item(0)->toolTip().contains(QLatin1String("Fits: ")),
                 qPrintable(f.lvModified()->item(0)->toolTip()));
        QVERIFY(f.lvModified()->item(0)->toolTip().contains(QStringLiteral("telegram username")));
        QCOMPARE(checkedTarget(f), QStringLiteral("telegram username"));
    }

    void everyVariantFits_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("predefined");
        for (const Target &target : loadTargets({TargetsDir}).targets) {
            QTest::newRow(qPrintable(target.name)) << target.name << false;
            QTest::newRow(qPrintable(target.name + QStringLiteral(", own pair"))) << target.name << true;
        }
    }

    void everyVariantFits()
    {
        QFETCH(QString, target);
        QFETCH(bool, predefined);
        MainWindowFixture f;
        clickTargetEntry(f, target);
        if (predefined) {
            QTest::mouseClick(f.optOptions(1), Qt::LeftButton);
            f.txtLeft()->setText(QStringLiteral("x"));
            f.txtRight()->setText(QStringLiteral("x"));
        }
        // Six letters fit every shipped target, with the own pair too (IRC: nine at most).
        f.generate(QStringLiteral("player"), 100);
        QCOMPARE(f.lvModified()->count(), 100);
        for (const QString &variant : f.items())
            QVERIFY2(shippedTarget(target).firstProblem(variant).isEmpty(), qPrintable(variant));
        QCOMPARE(storedSetting(QStringLiteral("NumGenerated")), QStringLiteral("100"));
    }

    void nickThatCannotFit_data()
    {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message");
        QTest::newRow("too long") << "ThisNickIsFarTooLong" << QString()
                                  << "Cannot make variants for Epic Games display name: too long: 20 of 16 characters.";
        QTest::newRow("own left side") << "Nick" << QStringLiteral("\u00ab")
                                       << "Cannot make variants for Epic Games display name: left side: \u00ab (U+00AB) not allowed.";
    }

    void nickThatCannotFit()
    {
        QFETCH(QString, nick);
        QFETCH(QString, left);
        QFETCH(QString, message);
        MainWindowFixture f;
        f.generate(QStringLiteral("Nick"), 3); // a list that the refusal empties
        clickTargetEntry(f, QStringLiteral("Epic Games display name"));
        if (!left.isNull()) {
            QTest::mouseClick(f.optOptions(1), Qt::LeftButton);
            f.txtLeft()->setText(left);
        }
        f.generate(nick, 5);
        QCOMPARE(f.lvModified()->count(), 0);
        QCOMPARE(statusMessage(f), message);
        // The counters count what was shown: the three before, nothing since.
        QCOMPARE(storedSetting(QStringLiteral("NumGenerated")), QStringLiteral("3"));
    }

    void noteSaysWhereItFits()
    {
        setSetting(QStringLiteral("Style/Name"), QStringLiteral("Bold"));
        MainWindowFixture f;
        QTest::mouseClick(f.optOptions(1), Qt::LeftButton);
        f.txtLeft()->clear();
        f.txtRight()->clear();
        f.generate(QStringLiteral("Nick"), 1);
        QCOMPARE(f.items(), QStringList{QStringLiteral("\U0001D40D\U0001D422\U0001D41C\U0001D424")});
        const QListWidgetItem *item = f.lvModified()->item(0);
        const QString note = item->toolTip();
        const QStringList lines = note.split(u'\n');
        QVERIFY2(lines.size() >= 4, qPrintable(note));
        QCOMPARE(lines.first(), QStringLiteral("4 characters"));
        // The reading is isolated; a line too wide for a note is broken between targets.
        // Where it shows boxes follows these lines.
        const QString readsAs = QStringLiteral("Reads as: \u2068Nick\u2069");
        const QStringList tail = lines.mid(lines.indexOf(readsAs), 8);
        QCOMPARE(tail, (QStringList{
                           readsAs,
                           QStringLiteral("Fits: Discord nickname, Mastodon display name, Steam profile name"),
                           QStringLiteral("Battle.net BattleTag, Bluesky handle, Discord username, Epic Games display name,"),
                           QStringLiteral("GitHub username, IRC nickname, Mastodon username, Matrix user ID localpart,"),
                           QStringLiteral("PlayStation online ID, Reddit username, Riot ID game name, TikTok username, X handle,"),
                           QStringLiteral("Xbox classic gamertag, Xbox gamertag: \U0001D40D (U+1D40D) not allowed"),
                           QStringLiteral("Telegram username: too short: 4 of at least 5 characters"),
                           QStringLiteral("YouTube handle: \U0001D40D (U+1D40D) not allowed: a compatibility form of N"),
                       }));
        QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), note);
    }
};

int main(int argc, char *argv[])
{
    // The user's own targets would change what the menu lists: a data folder of the test's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestTargetMenu test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_targetmenu.moc"
