// The Style menu, driven through the real menu, file dialog and settings file.
#include <Engine.h>
#include <StyleMenu.h>

#include <MainWindowFixture.h>
#include <ScriptedRandom.h>
#include <FileFixture.h>
#include <UiTest.h>

#include <QActionGroup>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Classic here is the tests' own Letters.dat: slot k holds "<L>1 <L>2 <L>3 ".
const QString ClassicAb = QStringLiteral("A1B1");

// A 26-line UTF-8 letter file: each letter's one look-alike is the negative squared
// capital, a character outside the Basic Multilingual Plane.
QByteArray squaredLetterFile()
{
    QString text;
    for (char32_t code = U'\U0001F170'; code < U'\U0001F170' + 26; ++code)
        text += QString::fromUcs4(&code, 1) + QStringLiteral(" \r\n");
    return text.toUtf8();
}
const QString SquaredAb = QStringLiteral("\U0001F170\U0001F171");

void setStyleSetting(const QString &key, const QString &value)
{
    QSettings settings = programSettings();
    settings.setValue(QStringLiteral("Style/") + key, value);
    settings.sync();
}

QString styleSetting(const QString &key)
{
    return programSettings().value(QStringLiteral("Style/") + key, QStringLiteral("<missing>")).toString();
}

QMenu *styleMenu(const MainWindowFixture &f)
{
    return f.control<QMenu>("mnuStyle");
}

// The checked style entry's caption.
QString checkedStyle(const MainWindowFixture &f)
{
    const QAction *checked = f.action("mnuStyleClassic")->actionGroup()->checkedAction();
    return checked ? checked->text() : QStringLiteral("<none>");
}

// Clicks an entry of the Style menu as the user does: open the menu, click the entry.
void clickStyleEntry(MainWindowFixture &f, QAction *action)
{
    MainWindowFixture::clickMenuEntry(f.openMenu("mnuStyle"), action);
}

// The modified nick that Generate now makes for "Ab", with no decorations and the first
// look-alike of each letter.
QString modifiedAb(MainWindowFixture &f)
{
    ScriptedRandom random({0.0});
    ProgramRandomGuard guard(random);
    QTest::mouseClick(f.optOptions(1), Qt::LeftButton);
    f.txtLeft()->clear();
    f.txtRight()->clear();
    f.generate(QStringLiteral("Ab"), 2);
    const QStringList items = f.items();
    return items.size() == 2 && items[0] == items[1] ? items[0] : items.join(u'|');
}

// While it lives, whoever waits to read one of the pipes is let go: a writer comes
// and leaves at once, so a reader that waits gets an empty file instead of hanging the
// test, and the test fails with what it got.
class PipeWriters
{
public:
    explicit PipeWriters(QStringList pipes) : m_pipes(std::move(pipes)), m_thread([this] { run(); }) {}
    ~PipeWriters()
    {
        m_done = true;
        m_thread.join();
    }

private:
    void run()
    {
        while (!m_done) {
            for (const QString &pipe : m_pipes) {
                const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QStringList m_pipes;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// Answers Open Letter File with a path (cancels it for an empty one) and records the
// text of a message box that follows.
struct OpenDialogDriver
{
    QString message;
    QStringList filters;
    bool native = true;
    QObject scope;

    void answer(const QString &path)
    {
        onModal<QFileDialog>([this, path](QFileDialog *dialog) {
            filters = dialog->nameFilters();
            native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            onModal<QMessageBox>([this](QMessageBox *box) {
                message = box->text();
                box->accept();
            }, &scope);
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        }, &scope);
    }
};
} // namespace

class TestStyleMenu : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A named pipe at path (a link to one where the name says so), with no writer.
    void makePipe(const QString &path)
    {
        if (QFileInfo(path).fileName().startsWith(QLatin1String("link-to-"))) {
            const QString target = m_dir.filePath(QStringLiteral("target-of-") + QFileInfo(path).fileName());
            makePipe(target);
            QVERIFY(QFile::link(target, path));
            return;
        }
        QVERIFY2(mkfifo(QFile::encodeName(path).constData(), 0600) == 0 || errno == EEXIST, qPrintable(path));
    }

    static QString openLetterFile(MainWindowFixture &f, const QString &path, OpenDialogDriver &driver)
    {
        driver.answer(path);
        clickStyleEntry(f, f.action("mnuStyleOpen"));
        return driver.message;
    }

private slots:
    void init() { resetSettings({{"NumTimes", "3"}, {"NumGenerated", "0"}}); }

    void menuListsTheStyles()
    {
        MainWindowFixture f;
        QStringList bar;
        for (const QAction *action : f.window->menuBar()->actions())
            bar.append(action->text());
        QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Style", "&Target", "&Viewers", "V&oice", "&About"}));

        QStringList entries;
        for (const QAction *action : styleMenu(f)->actions()) {
            entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isSeparator() && action->objectName() != QLatin1String("mnuStyleOpen")) {
                QVERIFY2(action->isCheckable(), qPrintable(action->text()));
                QVERIFY(action->actionGroup() && action->actionGroup()->isExclusive());
            }
        }
        const QStringList shipped = shippedStyleNames();
        QVERIFY(shipped.contains("Bold") && shipped.contains("Mixed"));
        QCOMPARE(entries, QStringList({"Classic"}) + shipped + QStringList({"-", "&Open Letter File..."}));
        QCOMPARE(checkedStyle(f), QStringLiteral("Classic"));
        QCOMPARE(modifiedAb(f), ClassicAb);
    }

    void choosingAStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Bold") << "Bold" << "\U0001D400\U0001D41B";
        QTest::newRow("Double-struck") << "Double-struck" << "\U0001D538\U0001D553";
        QTest::newRow("Small Capitals") << "Small Capitals" << "\u1D00\u0299";
        QTest::newRow("Negative Circled") << "Negative Circled" << "\U0001F150\U0001F151";
    }
    void choosingAStyle()
    {
        QFETCH(QString, style);
        QFETCH(QString, expected);
        {
            MainWindowFixture f;
            f.showAndWait();
            QCOMPARE(modifiedAb(f), ClassicAb);
            clickStyleEntry(f, f.control<QAction>(qPrintable("mnuStyle(" + style + ")")));
            QCOMPARE(checkedStyle(f), style);
            QCOMPARE(modifiedAb(f), expected);
            QCOMPARE(styleSetting("Name"), style);
            QCOMPARE(styleSetting("File"), QStringLiteral("<missing>"));
            QCOMPARE(storedSetting("NumTimes"), QStringLiteral("4"));
        }
        // Remembered: the next start-up loads the style in place of Letters.dat.
        {
            MainWindowFixture f;
            QCOMPARE(checkedStyle(f), style);
            QCOMPARE(modifiedAb(f), expected);
            f.showAndWait();
            clickStyleEntry(f, f.action("mnuStyleClassic"));
            QCOMPARE(modifiedAb(f), ClassicAb);
            QCOMPARE(styleSetting("Name"), QStringLiteral("<missing>"));
        }
        MainWindowFixture f;
        QCOMPARE(checkedStyle(f), QStringLiteral("Classic"));
        QCOMPARE(modifiedAb(f), ClassicAb);
    }

    // A style chosen while a batch is being made applies from the next Generate.
    void choiceDuringABatchWaitsForTheNextGenerate()
    {
        MainWindowFixture f;
        QTimer::singleShot(0, f.window.get(), [&f] { f.action("mnuStyle(Bold)")->trigger(); });
        QCOMPARE(modifiedAb(f), ClassicAb);
        QCOMPARE(checkedStyle(f), QStringLiteral("Bold"));
        QCOMPARE(modifiedAb(f), QStringLiteral("\U0001D400\U0001D41B"));
    }

    void openingALetterFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("My & Squared.txt"));
        writeFile(path, squaredLetterFile());
        {
            MainWindowFixture f;
            f.showAndWait();
            OpenDialogDriver driver;
            QCOMPARE(openLetterFile(f, path, driver), QString());
            QCOMPARE(driver.filters, StyleMenu::LetterFileFilters);
            QVERIFY(!driver.native);
            const QList<QAction *> entries = styleMenu(f)->actions();
            const int sep = int(entries.indexOf(f.action("mnuStyleSep")));
            QCOMPARE(entries.value(sep - 1), f.action("mnuStyleFile"));
            QCOMPARE(entries.value(sep - 2)->text(), shippedStyleNames().last());
            QCOMPARE(checkedStyle(f), QStringLiteral("My && Squared.txt"));
            QCOMPARE(modifiedAb(f), SquaredAb);
            QCOMPARE(styleSetting("File"), path);
            QCOMPARE(styleSetting("Name"), QStringLiteral("<missing>"));
        }
        {
            MainWindowFixture f;
            QCOMPARE(checkedStyle(f), QStringLiteral("My && Squared.txt"));
            QCOMPARE(modifiedAb(f), SquaredAb);
            // Another style, and back to the file through its entry.
            f.showAndWait();
            clickStyleEntry(f, f.action("mnuStyle(Bold)"));
            QCOMPARE(modifiedAb(f), QStringLiteral("\U0001D400\U0001D41B"));
            QCOMPARE(styleSetting("File"), QStringLiteral("<missing>"));
            clickStyleEntry(f, f.action("mnuStyleFile"));
            QCOMPARE(modifiedAb(f), SquaredAb);
            QCOMPARE(styleSetting("File"), path);
        }
    }

    void noteReadsWithTheListsTable()
    {
        // A file whose one look-alike is plain ASCII ('|' for Z): the note of a variant it
        // made reads it as the letter, where a text of no known making reads as itself.
        const QString path = m_dir.filePath(QStringLiteral("bar.dat"));
        writeFile(path, QByteArray("\r\n").repeated(25) + "| \r\n");
        MainWindowFixture f;
        f.showAndWait();
        OpenDialogDriver driver;
        QCOMPARE(openLetterFile(f, path, driver), QString());
        QTest::mouseClick(f.optOptions(1), Qt::LeftButton);
        f.txtLeft()->clear();
        f.txtRight()->clear();
        f.generate(QStringLiteral("Zed"), 1);
        QCOMPARE(f.items(), QStringList{QStringLiteral("|ed")});
        const QStringList note = f.lvModified()->item(0)->toolTip().split(u'\n');
        QVERIFY2(note.contains(QStringLiteral("Reads as: ") + noteQuote(QStringLiteral("Zed"))), qPrintable(note.join(u'\n')));
        QCOMPARE(programPlainReader().read(QStringLiteral("|ed")), QStringLiteral("|ed"));
    }

    // The opened file's entry, clicked after the file went away: refused, Bold stays.
    void fileEntryWhoseFileIsGone()
    {
        const QString path = m_dir.filePath(QStringLiteral("going.dat"));
        writeFile(path, squaredLetterFile());
        MainWindowFixture f;
        f.showAndWait();
        {
            // The driver watches for a refusal until it goes; it must not take the
            // message box below.
            OpenDialogDriver driver;
            openLetterFile(f, path, driver);
        }
        clickStyleEntry(f, f.action("mnuStyle(Bold)"));
        QVERIFY(QFile::remove(path));
        QString message;
        QObject scope;
        onModal<QMessageBox>([&message](QMessageBox *box) {
            message = box->text();
            box->accept();
        }, &scope);
        clickStyleEntry(f, f.action("mnuStyleFile"));
        QVERIFY2(message.contains(path) && message.contains("no such file"), qPrintable(message));
        QCOMPARE(checkedStyle(f), QStringLiteral("Bold"));
        QCOMPARE(modifiedAb(f), QStringLiteral("\U0001D400\U0001D41B"));
        QCOMPARE(styleSetting("Name"), QStringLiteral("Bold"));
    }

    // A file that cannot serve is refused with a message; the style in use stays.
    void openRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("zero bytes") << "empty.dat" << QByteArray() << "the file is empty";
        QTest::newRow("only empty lines") << "blank.dat" << QByteArray(26, '\r')
                                          << "none of its lines holds a look-alike";
        QTest::newRow("byte-order mark only") << "bom.dat" << QByteArray("\xEF\xBB\xBF")
                                              << "none of its lines holds a look-alike";
        // The window never waits on a pipe that no one writes to.
        QTest::newRow("a named pipe") << "pipe.fifo" << QByteArray() << "it is not a regular file";
        QTest::newRow("a link to a named pipe") << "link-to-pipe.fifo" << QByteArray() << "it is not a regular file";
        QTest::newRow("cancelled") << "" << QByteArray() << "";
    }
    void openRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = file.isEmpty() ? QString() : m_dir.filePath(file);
        if (file.endsWith(QLatin1String(".fifo")))
            makePipe(path);
        else if (!path.isEmpty())
            writeFile(path, bytes);
        const PipeWriters writers({path});
        MainWindowFixture f;
        f.showAndWait();
        clickStyleEntry(f, f.action("mnuStyle(Bold)"));
        OpenDialogDriver driver;
        const QString message = openLetterFile(f, path, driver);
        if (reason.isEmpty()) {
            QCOMPARE(message, QString());
        } else {
            QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
        QCOMPARE(checkedStyle(f), QStringLiteral("Bold"));
        QVERIFY(!f.window->findChild<QAction *>(QStringLiteral("mnuStyleFile")));
        QCOMPARE(modifiedAb(f), QStringLiteral("\U0001D400\U0001D41B"));
        QCOMPARE(styleSetting("Name"), QStringLiteral("Bold"));
        QCOMPARE(styleSetting("File"), QStringLiteral("<missing>"));
    }

    // A remembered style or file that is gone: Classic, a word in the status bar, and
    // the choice forgotten.
    void rememberedStyleGone_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("said");
        const QString gone = m_dir.filePath(QStringLiteral("gone.dat"));
        const QString empty = m_dir.filePath(QStringLiteral("now-empty.dat"));
        writeFile(empty, QByteArray());
        QTest::newRow("shipped style") << "Name" << "Runic" << "The style \"Runic\" is no longer there";
        QTest::newRow("letter file") << "File" << gone << "The letter file " + gone + " is no longer there";
        QTest::newRow("letter file now empty") << "File" << empty << "The letter file " + empty
                                                                          + " cannot be used (the file is empty)";
        // Remembered, a pipe would keep the window from ever showing.
        const QString pipe = m_dir.filePath(QStringLiteral("remembered.fifo"));
        makePipe(pipe);
        QTest::newRow("a named pipe") << "File" << pipe << "The letter file " + pipe
                                                               + " cannot be used (it is not a regular file)";
    }
    void rememberedStyleGone()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, said);
        setStyleSetting(key, value);
        const PipeWriters writers({value});
        MainWindowFixture f;
        QCOMPARE(checkedStyle(f), QStringLiteral("Classic"));
        QCOMPARE(f.control<QStatusBar>("sbMain")->currentMessage(),
                 said + QStringLiteral("; the Classic style is in use."));
        QCOMPARE(styleSetting(key), QStringLiteral("<missing>"));
        QCOMPARE(modifiedAb(f), ClassicAb);
        // The counters' start-up step ran before, as always.
        QCOMPARE(storedSetting("NumTimes"), QStringLiteral("4"));
    }

    // With no style remembered the start-up says nothing and writes no section Style.
    void classicStartUpLeavesTheStoreAlone()
    {
        MainWindowFixture f;
        QCOMPARE(f.control<QStatusBar>("sbMain")->currentMessage(), QString());
        QVERIFY(!programSettings().childGroups().contains(QStringLiteral("Style")));
    }
};

ZORBEL2_UI_TEST_MAIN(TestStyleMenu)
#include "tst_stylemenu.moc"
