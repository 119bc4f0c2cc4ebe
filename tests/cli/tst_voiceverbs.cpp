// --heard, --speak and --heard-as-nick through the real program run as a process. --speak
// plays to an ALSA device of the test's own that writes what it is played to a file, so
// it runs the same on a machine with a sound card or without.
#include <Engine.h>

#include <SoundFixture.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Run
{
    int exitCode = -1;
    QString out;
    QByteArray err;
};

const QString Bold = QStringLiteral("\U0001D412\U0001D41C\U0001D41A\U0001D42B\U0001D425\U0001D41E\U0001D42D");
} // namespace

class TestVoiceVerbs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_played;
    QString m_fileDevice;
    QString m_noDevice;

    Run run(const QStringList &arguments, const QByteArray &input = QByteArray(),
            const QList<QPair<QString, QString>> &environment = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // No sound server: the sound goes to ALSA, which reads the test's configuration.
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("none")));
        env.insert(QStringLiteral("ALSA_CONFIG_PATH"), m_noDevice);
        for (const auto &[name, value] : environment)
            env.insert(name, value);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZORBEL2_PROGRAM), arguments);
        Run result;
        if (!process.waitForStarted())
            return result;
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = process.readAllStandardError();
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_played = m_dir.filePath(QStringLiteral("played.raw"));
        m_fileDevice = m_dir.filePath(QStringLiteral("file.conf"));
        writeFile(m_fileDevice, alsaFileDevice(m_played));
        m_noDevice = m_dir.filePath(QStringLiteral("none.conf"));
        writeFile(m_noDevice, alsaNoDevice());
    }

    void heard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("the plain nick") << "Scarlet" << 0.78 << "as the nick";
        QTest::newRow("((Scarlet))") << "((Scarlet))" << 0.89 << "as the nick";
        QTest::newRow("Strikethrough") << QStringLiteral("S\u0338c\u0338a\u0338r\u0338l\u0338e\u0338t\u0338") << 0.78
                                       << "as the nick";
        QTest::newRow("Upside Down") << QStringLiteral("\u0287\u01DDl\u0279\u0250\u0254S") << 3.4 << "spelled out";
        QTest::newRow("Circled") << QStringLiteral("\u24C8\u24D2\u24D0\u24E1\u24DB\u24D4\u24E3") << 7.9 << "spelled out";
        QTest::newRow("Bold") << Bold << 9.1 << "spelled out";
        QTest::newRow("Fullwidth") << QStringLiteral("\uFF33\uFF43\uFF41\uFF52\uFF4C\uFF45\uFF54") << 8.4
                                   << "spelled out";
        QTest::newRow("Small Capitals") << QStringLiteral("\uA731\u1D04\u1D00\u0280\u029F\u1D07\u1D1B") << 7.1
                                        << "spelled out";
    }

    // Each text on a line: the text, its seconds, the plain reading's, the verdict.
    void heard()
    {
        QFETCH(QString, text);
        QFETCH(double, seconds);
        QFETCH(QString, verdict);
        const Run r = run({QStringLiteral("--heard"), text});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, verdict == QLatin1String("as the nick") ? 0 : 1);
        QVERIFY2(r.out.endsWith(u'\n') && r.out.count(u'\n') == 1, qPrintable(r.out));
        const QStringList fields = r.out.chopped(1).split(u'\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0], text);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(fields[1]).hasMatch(), qPrintable(fields[1]));
        QVERIFY2(qAbs(fields[1].toDouble() - seconds) < 0.1, qPrintable(fields[1]));
        QVERIFY2(qAbs(fields[2].toDouble() - 0.78) < 0.06, qPrintable(fields[2])); // each reads back as Scarlet
        QCOMPARE(fields[3], verdict);
    }

    // Told the table that made a text (-s, --letters), --heard weighs it against the
    // reading with that table, as --plain reads: Classic's 4 and 3 are its A and E then.
    void heardWithTheTableThatMadeIt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("told nothing: reads as itself") << QStringList{"--heard", "Sc4rl3t"} << "as the nick";
        QTest::newRow("told Classic") << QStringList{"--heard", "-s", "Classic", "Sc4rl3t"} << "spelled out";
        QTest::newRow("told Classic, from standard input") << QStringList{"--heard", "-s", "classic", "-"} << "spelled out";
    }
    void heardWithTheTableThatMadeIt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, verdict);
        const Run r = run(arguments, "Sc4rl3t\n");
        QCOMPARE(r.err, QByteArray());
        const QStringList fields = r.out.trimmed().split(u'\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0], QStringLiteral("Sc4rl3t"));
        QCOMPARE(fields[3], verdict);
        QCOMPARE(r.exitCode, verdict == QLatin1String("as the nick") ? 0 : 1);
        // Its reading, against which it is weighed, is the one --plain gives.
        const Run plain = run(QStringList{"--plain"} + arguments.mid(1), "Sc4rl3t\n");
        const std::optional<Utterance> reading = Voice::program().measure(plain.out.trimmed());
        QVERIFY(reading);
        QVERIFY2(qAbs(fields[2].toDouble() - reading->seconds) < 0.06, qPrintable(fields[2] + " for " + plain.out));
    }

    void heardReadsStandardInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-") << QStringList{"--heard", "-"};
        QTest::newRow("no text") << QStringList{"--heard"};
    }

    void heardReadsStandardInput()
    {
        QFETCH(QStringList, arguments);
        const Run r = run(arguments, QStringLiteral("Scarlet\r\n((Scarlet))\n").toUtf8());
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QLatin1String("Scarlet\t")) && lines[0].endsWith(QLatin1String("\tas the nick")));
        QVERIFY(lines[1].startsWith(QLatin1String("((Scarlet))\t")) && lines[1].endsWith(QLatin1String("\tas the nick")));
    }

    // Every variant made is heard as its nick, with a style, a target, or the nicks of
    // standard input.
    void heardAsNick_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("nicks");
        QTest::newRow("Classic") << QStringList{"--heard-as-nick", "-n", "15", "Scarlet"} << QStringList{"Scarlet"};
        QTest::newRow("Mixed, 2 a side") << QStringList{"--heard-as-nick", "-s", "mixed", "-w", "2", "-n", "15", "Scarlet"}
                                         << QStringList{"Scarlet"};
        QTest::newRow("Bold, your own pair")
            << QStringList{"--heard-as-nick", "-s", "Bold", "-l", "((", "-n", "5", "Scarlet"} << QStringList{"Scarlet"};
        QTest::newRow("for a target") << QStringList{"--heard-as-nick", "-t", "Xbox gamertag", "-n", "10", "Scarlet"}
                                      << QStringList{"Scarlet"};
        QTest::newRow("nicks on standard input")
            << QStringList{"--heard-as-nick", "-s", "Zalgo", "-n", "5", "-"} << QStringList{"Anna", "Quiet Fox"};
    }

    void heardAsNick()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, nicks);
        const Run r = run(arguments, (nicks.join(u'\n') + u'\n').toUtf8());
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        const QStringList variants = r.out.split(u'\n', Qt::SkipEmptyParts);
        const int each = arguments.at(arguments.indexOf(QStringLiteral("-n")) + 1).toInt();
        QCOMPARE(variants.size(), each * nicks.size());
        for (int i = 0; i < variants.size(); ++i) {
            const QString &nick = nicks.at(i / each);
            const std::optional<Hearing> hearing = hear(Voice::program(), variants[i], nick);
            QVERIFY(hearing);
            QVERIFY2(hearing->verdict == Verdict::AsTheNick, qPrintable(variants[i] + QStringLiteral(" for ") + nick));
        }
        if (arguments.contains(QStringLiteral("-t"))) {
            for (const QString &variant : variants)
                QVERIFY2(variant.size() <= 12 * 2, qPrintable(variant)); // Xbox gamertag's length, astral twice
        }
    }

    void heardAsNickSaysWhyNot_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("written backwards")
            << QStringList{"--heard-as-nick", "-s", "Upside Down", "Scarlet"}
            << QByteArray("no variant of 'Scarlet' can be heard as the nick: a screen reader's voice does not hear the "
                          "nick written backwards as the nick\n");
        QTest::newRow("decorations of your own said")
            << QStringList{"--heard-as-nick", "-l", "*", "Scarlet"}
            << QByteArray("no variant of 'Scarlet' can be heard as the nick: a screen reader's voice spells out the "
                          "decorations '*' and '*'\n");
    }

    void heardAsNickSaysWhyNot()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.endsWith(": " + message) && r.err.count('\n') == 1, r.err.constData());
    }

    void speak()
    {
        QFile::remove(m_played);
        const Run r = run({QStringLiteral("--speak"), QStringLiteral("Scarlet")}, QByteArray(),
                          {{QStringLiteral("ALSA_CONFIG_PATH"), m_fileDevice}});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, QString());
        QCOMPARE(r.exitCode, 0);
        // The whole of what the voice says, in 16-bit samples.
        const std::optional<Utterance> said = Voice::program().measure(QStringLiteral("Scarlet"));
        QVERIFY(said);
        const double played = double(QFileInfo(m_played).size()) / 2 / 22050;
        QVERIFY2(qAbs(played - said->seconds) < 0.06, qPrintable(QString::number(played)));
    }

    void speakWithoutADevice()
    {
        const Run r = run({QStringLiteral("--speak"), QStringLiteral("Scarlet")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.endsWith(": cannot speak: no audio device to speak on (No such file or directory)\n")
                     && r.err.count('\n') == 1,
                 r.err.constData());
    }

    void withoutTheVoicesData_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("--heard") << QStringList{"--heard", "Scarlet"}
                                 << QByteArray(": a screen reader's voice is not available: eSpeak NG cannot read its "
                                               "data (No such file or directory)\n");
        QTest::newRow("--speak") << QStringList{"--speak", "Scarlet"}
                                 << QByteArray(": cannot speak: a screen reader's voice is not available: eSpeak NG "
                                               "cannot read its data (No such file or directory)\n");
        QTest::newRow("--heard-as-nick")
            << QStringList{"--heard-as-nick", "-"}
            << QByteArray(": no variant can be heard as the nick: a screen reader's voice is not available: eSpeak NG "
                          "cannot read its data (No such file or directory)\n");
    }

    // One message, and everything else works as before.
    void withoutTheVoicesData()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const QList<QPair<QString, QString>> noData = {{QStringLiteral("ESPEAK_DATA_PATH"), m_dir.path()}};
        const Run r = run(arguments, "Anna\nBob\n", noData);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.endsWith(message) && r.err.count('\n') == 1, r.err.constData());
        const Run variants = run({QStringLiteral("-n"), QStringLiteral("3"), QStringLiteral("Scarlet")}, {}, noData);
        QCOMPARE(variants.exitCode, 0);
        QCOMPARE(variants.out.count(u'\n'), 3);
    }

    // Making variants without --heard-as-nick never loads the voice.
    void variantsDoNotLoadTheVoice()
    {
        const Run r = run({QStringLiteral("-s"), QStringLiteral("Mixed"), QStringLiteral("-n"), QStringLiteral("100"),
                           QStringLiteral("Scarlet")},
                          {}, {{QStringLiteral("LD_DEBUG"), QStringLiteral("files")}});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains("libQt6Core"), "the loader's trace is missing");
        QVERIFY(!r.err.contains("libespeak-ng"));
        const Run heard = run({QStringLiteral("--heard"), QStringLiteral("Scarlet")}, {},
                              {{QStringLiteral("LD_DEBUG"), QStringLiteral("files")}});
        QVERIFY(heard.err.contains("libespeak-ng"));
    }

    void oneVerbAtATime_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("--heard --check") << QStringList{"--heard", "--check", "x"}
                                         << QByteArray("--check and --heard cannot go together");
        QTest::newRow("--speak --plain") << QStringList{"--speak", "x", "--plain"}
                                         << QByteArray("--plain and --speak cannot go together");
        QTest::newRow("--speak with more") << QStringList{"--speak", "x", "y"}
                                           << QByteArray("--speak says one text; put a text with spaces in quotes");
    }

    void oneVerbAtATime()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Run r = run(arguments);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(": " + message + '\n'), r.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestVoiceVerbs)
#include "tst_voiceverbs.moc"
