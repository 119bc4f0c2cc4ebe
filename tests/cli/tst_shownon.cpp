// The command line and the viewer systems, through the real program run as a process
// from the build folder, with the shipped styles and viewer systems beside it:
// --list-viewers, --check --shown-on, and variants made to show whole.
#include <Engine.h>

#include <FileFixture.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

const QString Family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
} // namespace

class TestShownOn : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_data; // XDG_DATA_HOME of every run: the user's own viewer systems
    QTemporaryDir m_config;

    Run run(const QStringList &arguments, const QList<QPair<QString, QString>> &environment = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        for (const auto &[name, value] : environment)
            env.insert(name, value);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZORBEL2_PROGRAM), arguments);
        Run result;
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    static const ViewerList &shipped()
    {
        static const ViewerList list = loadViewers({QStringLiteral(ZORBEL2_VIEWERS_DIR)});
        return list;
    }

private slots:
    void listViewers()
    {
        QVERIFY(QDir(m_data.path()).mkpath(QStringLiteral("Zorbel2/viewers")));
        writeFile(m_data.filePath(QStringLiteral("Zorbel2/viewers/watch.viewer")), "name: Watch 2\nshows: 20-7E\n");
        const Run result = run({QStringLiteral("--list-viewers")});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QStringList lines = result.out.split(u'\n');
        QCOMPARE(lines.takeLast(), QString());
        QStringList names;
        for (const QString &line : lines) {
            const QStringList fields = line.split(u'\t');
            QCOMPARE(fields.size(), 2);
            names.append(fields.first());
        }
        QStringList expected;
        for (const ViewerSystem &system : shipped().systems)
            expected.append(system.name);
        expected.insert(expected.size() - 1, QStringLiteral("Watch 2"));
        QCOMPARE(names, expected);
        QVERIFY(QFile::remove(m_data.filePath(QStringLiteral("Zorbel2/viewers/watch.viewer"))));
    }

    void check_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("shows on both") << QStringList{"--check", "--shown-on", "Android 8.0,iOS 17", "Nick"}
                                       << "Nick\tAndroid 8.0\tshows\nNick\tiOS 17\tshows\n" << 0;
        QTest::newRow("a box on one")
            << QStringList{"--check", "--shown-on=android 7.1, Android 8.0", QStringLiteral("\U0001D40Dick"), "Nick"}
            << QStringLiteral("\U0001D40Dick\tAndroid 7.1\tboxes: \U0001D40D (U+1D40D)\n"
                              "\U0001D40Dick\tAndroid 8.0\tshows\n"
                              "Nick\tAndroid 7.1\tshows\nNick\tAndroid 8.0\tshows\n")
            << 1;
        QTest::newRow("a sequence") << QStringList{"--check", "--shown-on", "Android 13,Android 14", Family}
                                    << Family + QStringLiteral("\tAndroid 13\tboxes: ") + Family
                                           + QStringLiteral(" (U+1F468 U+200D U+1F469 U+200D U+1F467)\n") + Family
                                           + QStringLiteral("\tAndroid 14\tshows\n")
                                    << 1;
        QTest::newRow("with a target too")
            << QStringList{"--check", "-t", "Telegram username", "--shown-on", "Android 16", QStringLiteral("N\uA7AF")}
            << QStringLiteral("N\uA7AF\tTelegram username\ttoo short: 2 of at least 5 characters\n"
                              "N\uA7AF\tAndroid 16\tboxes: \uA7AF (U+A7AF)\n")
            << 1;
    }
    void check()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        QFETCH(int, exitCode);
        const Run result = run(arguments);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.out, out);
        QCOMPARE(result.exitCode, exitCode);
    }

    // Every variant made with --shown-on shows whole on each system named, with or
    // without a target, and the draw stays random.
    void variantsShowOnEverySystemNamed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("systems");
        QTest::addColumn<QString>("target");
        QString phones;
        for (const ViewerSystem &system : shipped().systems) {
            if (!system.file.isEmpty())
                phones += (phones.isEmpty() ? QString() : QStringLiteral(",")) + system.name;
        }
        QTest::newRow("Mixed, every phone") << QStringList{"-s", "Mixed", "-w", "0"} << phones << "";
        QTest::newRow("Bold, Android 7.1") << QStringList{"-s", "Bold"} << "Android 7.1" << "";
        QTest::newRow("Mixed, old phones, a target")
            << QStringList{"-s", "Mixed", "-t", "Discord nickname"} << "Android 5.0,iOS 12" << "Discord nickname";
        // Both filters and a target: every variant passes all three.
        QTest::newRow("Mixed, old phones, a target, heard as the nick")
            << QStringList{"-s", "Mixed", "-t", "Discord nickname", "--heard-as-nick"} << "Android 7.1,iOS 12"
            << "Discord nickname";
    }
    void variantsShowOnEverySystemNamed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, systems);
        QFETCH(QString, target);
        const QString nick = QStringLiteral("Zo\u00EB Nick 42");
        const Run result = run(arguments + QStringList{"-n", "300", "--shown-on", systems, nick});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QStringList variants = result.out.split(u'\n');
        QCOMPARE(variants.takeLast(), QString());
        QCOMPARE(variants.size(), 300);
        QVERIFY2(QSet<QString>(variants.begin(), variants.end()).size() > 250, "the draw stays random");
        QString error;
        const auto chosen = viewersNamed(shipped(), systems, &error);
        QVERIFY2(chosen, qPrintable(error));
        const TargetList targets = loadTargets({QStringLiteral(ZORBEL2_TARGETS_DIR)});
        const Target *rules = target.isEmpty() ? nullptr : findTarget(targets, target);
        for (const QString &variant : variants) {
            for (const ViewerSystem &system : *chosen) {
                const std::vector<QString> unshown = unshownOn(variant, system);
                QVERIFY2(unshown.empty(), qPrintable(variant + " on " + system.name + ": " + describeUnshown(unshown)));
            }
            const QString misfit = rules ? rules->firstProblem(variant) : QString();
            QVERIFY2(misfit.isEmpty(), qPrintable(variant + ": " + misfit));
            if (arguments.contains(QStringLiteral("--heard-as-nick"))) {
                const std::optional<Hearing> hearing = hear(Voice::program(), variant, nick);
                QVERIFY(hearing);
                QVERIFY2(hearing->verdict == Verdict::AsTheNick, qPrintable(variant + QStringLiteral(": spelled out")));
            }
        }
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("a nick that boxes") << QStringList{"--shown-on", "Android 16", QStringLiteral("Zo\uA7AF")}
                                           << QStringLiteral("Zorbel2: 'Zo\uA7AF' cannot show whole: \uA7AF (U+A7AF) "
                                                             "shows as a box on Android 16\n")
                                           << 1;
        // The nick fits the target; what stops it is the systems'.
        QTest::newRow("a nick that boxes, with a target")
            << QStringList{"--shown-on", "Android 16", "-t", "Discord nickname", QStringLiteral("Zo\uA7AF")}
            << QStringLiteral("Zorbel2: no variant of 'Zo\uA7AF' can be made for Discord nickname: \uA7AF (U+A7AF) "
                              "shows as a box on Android 16\n")
            << 1;
        QTest::newRow("a nick too long for the target, with systems")
            << QStringList{"--shown-on", "Android 16", "-t", "Epic Games display name", "ThisNickIsFarTooLong"}
            << QStringLiteral("Zorbel2: no variant of 'ThisNickIsFarTooLong' can be made for Epic Games display name: "
                              "too long: 20 of 16 characters\n")
            << 1;
        QTest::newRow("your own left side") << QStringList{"--shown-on", "Android 7.1", "-l", QStringLiteral("\U0001D400"), "Nick"}
                                            << QStringLiteral("Zorbel2: 'Nick' cannot show whole: left side: \U0001D400 "
                                                              "(U+1D400) shows as a box on Android 7.1\n")
                                            << 1;
        QTest::newRow("unknown system") << QStringList{"--shown-on", "Android 4.4", "Nick"}
                                        << "Zorbel2: unknown viewer system 'Android 4.4'; the nearest is 'Android 5.0' (see --list-viewers)\n"
                                           "Try 'Zorbel2 --help'\n"
                                        << 2;
        QTest::newRow("unknown system, --check") << QStringList{"--check", "--shown-on", ",", "Nick"}
                                                 << "Zorbel2: --shown-on names no viewer system (see --list-viewers)\n"
                                                    "Try 'Zorbel2 --help'\n"
                                                 << 2;
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        QFETCH(int, exitCode);
        const Run result = run(arguments);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, err);
        QCOMPARE(result.exitCode, exitCode);
    }

    // The viewer files are read only when systems are asked for: a file of the user's
    // that is refused is said by such a run alone.
    void viewerFilesReadOnlyWhenAskedFor_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("read");
        QTest::newRow("variants") << QStringList{"-n", "3", "-s", "Mixed", "Nick"} << false;
        QTest::newRow("variants for a target, heard as the nick")
            << QStringList{"-n", "3", "-t", "Discord nickname", "--heard-as-nick", "Nick"} << false;
        QTest::newRow("checked for a target") << QStringList{"--check", "-t", "Discord nickname", "Nick"} << false;
        QTest::newRow("variants for a phone") << QStringList{"-n", "3", "--shown-on", "Android 8.0", "Nick"} << true;
        QTest::newRow("the list") << QStringList{"--list-viewers"} << true;
    }
    void viewerFilesReadOnlyWhenAskedFor()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, read);
        QVERIFY(QDir(m_data.path()).mkpath(QStringLiteral("Zorbel2/viewers")));
        const QString broken = m_data.filePath(QStringLiteral("Zorbel2/viewers/broken.viewer"));
        writeFile(broken, "name: Broken\n");
        const Run result = run(arguments);
        QVERIFY(QFile::remove(broken));
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err.contains(QLatin1String("viewer file refused: ")), read);
    }

    // This computer's fonts are asked only when this computer is named: with a font
    // configuration that cannot be read, only such a run hears fontconfig's complaint.
    void fontconfigOnlyWhenThisComputerIsNamed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");
        QTest::newRow("variants") << QStringList{"-n", "3", "Nick"} << false;
        QTest::newRow("variants for a phone") << QStringList{"-n", "3", "--shown-on", "Android 8.0", "Nick"} << false;
        QTest::newRow("the list") << QStringList{"--list-viewers"} << false;
        QTest::newRow("this computer") << QStringList{"-n", "3", "--shown-on", "this computer", "Nick"} << true;
        QTest::newRow("checked on this computer") << QStringList{"--check", "--shown-on", "This computer", "Nick"} << true;
    }
    void fontconfigOnlyWhenThisComputerIsNamed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asked);
        const Run result = run(arguments, {{QStringLiteral("FONTCONFIG_FILE"), m_config.filePath(QStringLiteral("none.conf"))}});
        QVERIFY2(asked || result.exitCode == 0, qPrintable(result.err));
        QCOMPARE(result.err.contains(QLatin1String("Fontconfig")), asked);
    }
};

QTEST_GUILESS_MAIN(TestShownOn)
#include "tst_shownon.moc"
