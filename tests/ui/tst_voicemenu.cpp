// The Voice menu, driven through the real window, menu and settings file: Listen, which
// plays to an ALSA device of the test's own that writes what it is played to a file (so
// it runs the same with a sound card or without), Heard as the Nick Only with Generate,
// and what each variant's note says the voice makes of it.
#include <Engine.h>
#include <MainWindowFixture.h>
#include <SoundFixture.h>
#include <UiTest.h>

#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>

namespace {
const QString Bold = QStringLiteral("\U0001D412\U0001D41C\U0001D41A\U0001D42B\U0001D425\U0001D41E\U0001D42D");

QString statusMessage(const MainWindowFixture &f)
{
    return f.control<QStatusBar>("sbMain")->currentMessage();
}

// Generates the nick with no decorations at all.
void generatePlain(MainWindowFixture &f, const QString &nick, int count)
{
    QTest::mouseClick(f.optOptions(1), Qt::LeftButton);
    f.txtLeft()->clear();
    f.txtRight()->clear();
    f.generate(nick, count);
}

// Chooses an entry of one of the bar's menus with the mouse, as a user would.
void choose(MainWindowFixture &f, const char *menuName, const QString &entryName)
{
    QMenu *menu = f.openMenu(menuName); // its entries are made as it opens
    MainWindowFixture::clickMenuEntry(menu, f.action(qPrintable(entryName)));
}

// The note's section of the voice, as one line: a note breaks lines too wide for it.
QString voiceLine(const QListWidgetItem *item)
{
    const QString note = item->toolTip();
    const qsizetype start = note.indexOf(QLatin1String("A screen reader's voice"));
    const qsizetype end = note.indexOf(QLatin1String("\nReads as: "), start);
    if (start < 0 || end < 0)
        return QStringLiteral("<no section of the voice in: %1>").arg(note);
    return note.mid(start, end - start).simplified();
}
} // namespace

class TestVoiceMenu : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_played;

    void useFileDevice()
    {
        QFile::remove(m_played);
        useAlsaConfiguration(m_dir.path(), alsaFileDevice(m_played));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_played = m_dir.filePath(QStringLiteral("played.raw"));
        withoutSoundServer(m_dir.path());
    }

    void init() { resetSettings({{"NumTimes", "3"}, {"NumGenerated", "0"}}); }

    // First of all, before anything here asks for the voice: neither start-up nor
    // Generate loads it.
    void voiceLoadedOnlyWhenAskedFor()
    {
        auto voiceLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libespeak-ng");
        };
        QVERIFY(!voiceLoaded());
        MainWindowFixture f;
        f.showAndWait();
        f.generate(QStringLiteral("Scarlet"), 20);
        QCOMPARE(f.lvModified()->count(), 20);
        QVERIFY2(!voiceLoaded(), "loaded by the start or by Generate");
        f.lvModified()->item(3)->toolTip(); // a note asked for
        QVERIFY(voiceLoaded());
    }

    void menuHasItsCommands()
    {
        MainWindowFixture f;
        QAction *listen = f.action("mnuVoiceListen");
        QCOMPARE(listen->text(), QStringLiteral("&Listen"));
        QCOMPARE(listen->shortcut(), QKeySequence(Qt::Key_F9));
        QAction *heard = f.action("mnuVoiceHeardOnly");
        QCOMPARE(heard->text(), QStringLiteral("&Heard as the Nick Only"));
        QVERIFY(heard->isCheckable());
        QVERIFY(!heard->isChecked());
        QCOMPARE(f.control<QMenu>("mnuVoice")->title(), QStringLiteral("V&oice"));
    }

    void noteSaysWhatTheVoiceMakesOfIt()
    {
        setSetting(QStringLiteral("Style/Name"), QStringLiteral("Bold"));
        MainWindowFixture f;
        generatePlain(f, QStringLiteral("Scarlet"), 1);
        QCOMPARE(f.items(), QStringList{Bold});
        QCOMPARE(voiceLine(f.lvModified()->item(0)),
                 QStringLiteral("A screen reader's voice says it in 9.1 s, spelled out (the nick alone: 0.8 s)"));
    }

    // The note weighs a variant against the nick it was made of, not its plain reading:
    // the fixture's Classic letters (A1 for A ...) read back as themselves, digits and all.
    void noteWeighsTheNick()
    {
        MainWindowFixture f;
        generatePlain(f, QStringLiteral("Al"), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^A[123]L[123]$")).match(f.items().value(0)).hasMatch(),
                 qPrintable(f.items().value(0)));
        const QString line = voiceLine(f.lvModified()->item(0));
        QVERIFY2(line.endsWith(QLatin1String("spelled out (the nick alone: 0.5 s)")), qPrintable(line));
    }

    void listenPlaysTheSelectedVariant()
    {
        useFileDevice();
        MainWindowFixture f;
        f.showAndWait();
        generatePlain(f, QStringLiteral("Scarlet"), 2);
        f.lvModified()->setCurrentRow(1);
        f.lvModified()->setFocus();
        const std::optional<Speech> speech = Voice::program().speech(f.lvModified()->item(1)->text());
        QVERIFY(speech);
        QTest::keyClick(f.window.get(), Qt::Key_F9);
        // Played on a thread of its own: the whole of it, a tenth of a second at a time.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_played).size() >= speech->samples.size() * 2 - 4410, 10000);
        f.window->close(); // waits for the sound
        QVERIFY2(qAbs(QFileInfo(m_played).size() - speech->samples.size() * 2) < 2 * 2205,
                 qPrintable(QStringLiteral("%1 bytes played of %2").arg(QFileInfo(m_played).size()).arg(speech->samples.size() * 2)));
        QCOMPARE(statusMessage(f), QString());
    }

    void listenWithoutADevice()
    {
        useAlsaConfiguration(m_dir.path(), alsaNoDevice());
        MainWindowFixture f;
        generatePlain(f, QStringLiteral("Scarlet"), 1);
        f.lvModified()->setCurrentRow(0);
        f.action("mnuVoiceListen")->trigger();
        QTRY_COMPARE(statusMessage(f),
                     QStringLiteral("Cannot speak: no audio device to speak on (No such file or directory)."));
        // Nothing else breaks.
        f.generate(QStringLiteral("Nick"), 3);
        QCOMPARE(f.lvModified()->count(), 3);
    }

    void listenWithNothingSelected()
    {
        MainWindowFixture f;
        f.action("mnuVoiceListen")->trigger();
        QCOMPARE(statusMessage(f), QStringLiteral("Select a variant to listen to it."));
    }

    void heardOnlyIsRemembered()
    {
        {
            MainWindowFixture f;
            f.action("mnuVoiceHeardOnly")->trigger();
            QVERIFY(f.action("mnuVoiceHeardOnly")->isChecked());
            QCOMPARE(setting(QStringLiteral("Voice/HeardAsNick")), QStringLiteral("True"));
        }
        MainWindowFixture f;
        QVERIFY(f.action("mnuVoiceHeardOnly")->isChecked());
        f.action("mnuVoiceHeardOnly")->trigger();
        QCOMPARE(setting(QStringLiteral("Voice/HeardAsNick")), QStringLiteral("False"));
    }

    void aStoredValueThatSaysNeither()
    {
        setSetting(QStringLiteral("Voice/HeardAsNick"), QStringLiteral("maybe"));
        MainWindowFixture f;
        QVERIFY(!f.action("mnuVoiceHeardOnly")->isChecked());
        // The start-up went on past it: the counters were read and counted.
        QCOMPARE(storedSetting(QStringLiteral("NumTimes")), QStringLiteral("4"));
    }

    void heardOnlyMakesOnlyVariantsHeardAsTheNick_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("Classic") << "";
        QTest::newRow("Mixed") << "Mixed";
        QTest::newRow("Bold") << "Bold";
    }

    void heardOnlyMakesOnlyVariantsHeardAsTheNick()
    {
        QFETCH(QString, style);
        if (!style.isEmpty())
            setSetting(QStringLiteral("Style/Name"), style);
        setSetting(QStringLiteral("Voice/HeardAsNick"), QStringLiteral("True"));
        MainWindowFixture f;
        f.generate(QStringLiteral("Scarlet"), 12);
        QCOMPARE(f.lvModified()->count(), 12);
        for (int i = 0; i < f.lvModified()->count(); ++i) {
            const QString variant = f.lvModified()->item(i)->text();
            const std::optional<Hearing> hearing = hear(Voice::program(), variant, QStringLiteral("Scarlet"));
            QVERIFY(hearing);
            QVERIFY2(hearing->verdict == Verdict::AsTheNick, qPrintable(variant));
            QVERIFY2(voiceLine(f.lvModified()->item(i)).contains(QLatin1String(", as the nick (")), qPrintable(variant));
        }
        QCOMPARE(storedSetting(QStringLiteral("NumGenerated")), QStringLiteral("12"));
    }

    // With systems to show on and a target too, every variant passes all three.
    void heardOnlyWithSystemsAndATarget()
    {
        setSetting(QStringLiteral("Style/Name"), QStringLiteral("Mixed"));
        setSetting(QStringLiteral("Voice/HeardAsNick"), QStringLiteral("True"));
        setSetting(QStringLiteral("Viewers/ShownOn"), QStringLiteral("Android 5.0, iOS 12"));
        MainWindowFixture f;
        choose(f, "mnuTarget", QStringLiteral("mnuTarget(Discord nickname)"));
        // A nick whose variants heard as it often hold a letter Android 5.0 lacks.
        const QString nick = QStringLiteral("Zo\u00EB Nick 42");
        f.generate(nick, 30);
        QCOMPARE(f.lvModified()->count(), 30);
        const ViewerList systems = loadViewers({QStringLiteral(ZORBEL2_VIEWERS_DIR)});
        const TargetList targets = loadTargets({QStringLiteral(ZORBEL2_TARGETS_DIR)});
        const Target *discord = findTarget(targets, QStringLiteral("Discord nickname"));
        QVERIFY(discord);
        const QStringList variants = f.items();
        for (const QString &variant : variants) {
            const std::optional<Hearing> hearing = hear(Voice::program(), variant, nick);
            QVERIFY(hearing);
            QVERIFY2(hearing->verdict == Verdict::AsTheNick, qPrintable(variant));
            for (const char *name : {"Android 5.0", "iOS 12"}) {
                const std::vector<QString> unshown = unshownOn(variant, *findViewer(systems, QLatin1String(name)));
                QVERIFY2(unshown.empty(), qPrintable(variant + " on " + name + ": " + describeUnshown(unshown)));
            }
            QVERIFY2(discord->firstProblem(variant).isEmpty(), qPrintable(variant + ": " + discord->firstProblem(variant)));
        }
        QVERIFY2(QSet<QString>(variants.begin(), variants.end()).size() > 1, "the draw stays random");
    }

    // Asking the voice takes seconds for a long nick: meanwhile the window answers and
    // says what it waits for, and a newer Generate takes over.
    void theWindowAnswersWhileTheVoiceIsAsked()
    {
        setSetting(QStringLiteral("Style/Name"), QStringLiteral("Mixed"));
        setSetting(QStringLiteral("Voice/HeardAsNick"), QStringLiteral("True"));
        MainWindowFixture f;
        QString said;
        QTimer::singleShot(0, f.window.get(), [&] {
            said = statusMessage(f);
            f.generate(QStringLiteral("Anna"), 3);
        });
        f.generate(QStringLiteral("Scarlet"), 12);
        QCOMPARE(said, QStringLiteral("Asking a screen reader's voice which look-alikes it hears as the nick\u2026"));
        // The newer batch's variants alone, and its count alone.
        QCOMPARE(f.lvModified()->count(), 3);
        const QStringList variants = f.items();
        for (const QString &variant : variants) {
            const std::optional<Hearing> hearing = hear(Voice::program(), variant, QStringLiteral("Anna"));
            QVERIFY(hearing);
            QVERIFY2(hearing->verdict == Verdict::AsTheNick, qPrintable(variant));
        }
        QCOMPARE(storedSetting(QStringLiteral("NumGenerated")), QStringLiteral("3"));
        QCOMPARE(statusMessage(f), QString());
    }

    void heardOnlySaysWhyNot()
    {
        setSetting(QStringLiteral("Style/Name"), QStringLiteral("Upside Down"));
        setSetting(QStringLiteral("Voice/HeardAsNick"), QStringLiteral("True"));
        MainWindowFixture f;
        f.generate(QStringLiteral("Scarlet"), 5);
        QCOMPARE(f.lvModified()->count(), 0);
        QCOMPARE(statusMessage(f), QStringLiteral("Cannot make variants heard as the nick: a screen reader's voice does "
                                                  "not hear the nick written backwards as the nick."));
        QCOMPARE(storedSetting(QStringLiteral("NumGenerated")), QStringLiteral("0"));
    }

    // Without the voice's data the window works and the notes say so. The voice is
    // loaded once a process, so this runs in one of its own.
    void withoutTheVoicesData()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ESPEAK_DATA_PATH"), m_dir.path()); // a folder without it
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("noteWithoutTheVoice")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray out = child.readAllStandardOutput();
        QVERIFY2(child.exitCode() == 0 && out.contains("PASS   : TestVoiceMenu::noteWithoutTheVoice()"), out.constData());
    }

    void noteWithoutTheVoice()
    {
        if (qEnvironmentVariableIsEmpty("ESPEAK_DATA_PATH"))
            QSKIP("run by withoutTheVoicesData in a process of its own");
        MainWindowFixture f;
        generatePlain(f, QStringLiteral("Scarlet"), 2);
        QCOMPARE(f.lvModified()->count(), 2);
        QCOMPARE(voiceLine(f.lvModified()->item(0)),
                 QStringLiteral("A screen reader's voice is not available: eSpeak NG cannot read its data (No such file "
                                "or directory)"));
        f.lvModified()->setCurrentRow(0);
        f.action("mnuVoiceListen")->trigger();
        QCOMPARE(statusMessage(f), QStringLiteral("Cannot speak: a screen reader's voice is not available: eSpeak NG "
                                                  "cannot read its data (No such file or directory)."));
    }
};

ZORBEL2_UI_TEST_MAIN(TestVoiceMenu)
#include "tst_voicemenu.moc"
