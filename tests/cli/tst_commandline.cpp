// The command line, through the real program run as a process: a copy of it sits in
// a temporary folder with fixture letter files, so "beside the program" is tested too.
#include <CommandLine.h>
#include <Engine.h>
#include <Platform.h>

#include <FileFixture.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <FileFixture.h>

#include <QTest>

namespace {
// 26 lines; slot k holds the upper-case letter followed by mark, then a space, so
// every letter becomes exactly "<L><mark>".
QByteArray letterFile(const char *mark)
{
    QByteArray bytes;
    for (char c = 'A'; c <= 'Z'; ++c)
        bytes += QByteArray(1, c) + mark + " \r\n";
    return bytes;
}

QString weirdClass()
{
    QString chars;
    for (const char16_t c : WeirdCharSet)
        chars += QRegularExpression::escape(QString(QChar(c)));
    return QStringLiteral("[") + chars + u']';
}

QString literal(const QString &text)
{
    return QRegularExpression::escape(text);
}

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_full;   // the program, Letters.dat, styles/, other letter files
    QTemporaryDir m_bare;   // the program alone
    QTemporaryDir m_config; // XDG_CONFIG_HOME of every run
    QTemporaryDir m_data;   // XDG_DATA_HOME of every run: the user's own targets

    QByteArray m_input;     // standard input of the next run

    QString fixture(const QString &name) const { return m_full.filePath(name); }

    Run runWithInput(const QStringList &arguments, const QByteArray &input)
    {
        m_input = input;
        const Run result = run(arguments);
        m_input.clear();
        return result;
    }

    Run run(const QStringList &arguments, bool bare = false, int timeoutMs = 120000)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
        // No display of any kind: the command line must not need one.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        process.start((bare ? m_bare : m_full).filePath(QStringLiteral("Zorbel2")), arguments);
        process.write(m_input);
        process.closeWriteChannel();
        Run result;
        if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
            process.kill();
            process.waitForFinished();
            qWarning("the program did not end normally: %s", process.readAllStandardError().constData());
            return result;
        }
        result.exitCode = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

private slots:
    void initTestCase()
    {
        const QString program = QStringLiteral(ZORBEL2_PROGRAM);
        for (QTemporaryDir *dir : {&m_full, &m_bare})
            QVERIFY(QFile::copy(program, dir->filePath(QStringLiteral("Zorbel2"))));
        writeFile(fixture(QStringLiteral("Letters.dat")), letterFile("0"));
        QVERIFY(QDir(m_full.path()).mkdir(QStringLiteral("styles")));
        writeFile(fixture(QStringLiteral("styles/Tall.dat")), letterFile("7"));
        writeFile(fixture(QStringLiteral("styles/Bold Script.dat")), letterFile("8"));
        writeFile(fixture(QStringLiteral("own.dat")), letterFile("5"));
        // A UTF-8 style with lines for the digits (53 to 62).
        QByteArray marked = letterFile("\xC2\xBA");
        for (int k = 0; k < 26; ++k)
            marked += "\r\n";
        for (char d = '0'; d <= '9'; ++d)
            marked += QByteArray(1, d) + "\xC2\xBA \r\n";
        writeFile(fixture(QStringLiteral("styles/Marked.dat")), marked);
        // The same, written backwards: line 63 says so.
        writeFile(fixture(QStringLiteral("styles/Backwards.dat")), marked + "right-to-left\r\n");
        writeFile(fixture(QStringLiteral("empty.dat")), QByteArray());
        writeFile(fixture(QStringLiteral("blank.dat")), "\r\n\r\n\r\n");
        QVERIFY(QDir(m_full.path()).mkdir(QStringLiteral("targets")));
        writeFile(fixture(QStringLiteral("targets/Strict.target")),
                  "name: Strict\nkind: username\nsource: https://example.org/strict\nlength: 3-8\n"
                  "allow: A-Z a-z 0-9 _\nnot-first: _\nnot-last: _\n");
        writeFile(fixture(QStringLiteral("targets/Loose.target")),
                  "# any printable character\nname: Loose\nkind: display name\nsource: https://example.org/loose\nlength: 1-40\n");
        writeFile(fixture(QStringLiteral("targets/Broken.target")), "name: Broken\nlength: x\n");
        QVERIFY(QDir().mkpath(m_data.filePath(QStringLiteral("Zorbel2/targets"))));
        writeFile(m_data.filePath(QStringLiteral("Zorbel2/targets/Mine.target")), "name: Mine\nkind: nickname\nlength: -5\n");
    }

    QString brokenTarget() const
    {
        return QStringLiteral("Zorbel2: target file refused: %1: line 2: the length must read MIN-MAX, such as 3-16, not 'x'\n")
            .arg(fixture(QStringLiteral("targets/Broken.target")));
    }

    // The usage counters belong to the window: no run may create a settings file.
    void cleanup()
    {
        const QStringList left = QDir(m_config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("created: ") + left.join(u' ')));
    }

    // Nor may it read them: the settings file is a pipe with no writer, which a read
    // would wait on for ever.
    void leavesTheCountersAlone()
    {
        const QString folder = m_config.filePath(QStringLiteral("Zorbel2"));
        QVERIFY(QDir().mkdir(folder));
        const QString settings = folder + QStringLiteral("/Zorbel2.ini");
        QCOMPARE(mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
        const Run result = run({QStringLiteral("-n"), QStringLiteral("2"), QStringLiteral("Nick")}, false, 20000);
        QVERIFY(QFile::remove(settings));
        QVERIFY(QDir().rmdir(folder));
        QVERIFY2(result.exitCode == 0, "the command line waited on the settings file, or failed");
        QCOMPARE(result.out.count('\n'), 2);
    }

    void variants_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("left");   // a pattern for the left decoration
        QTest::addColumn<QString>("middle"); // the modified nick, exactly
        QTest::addColumn<QString>("right");  // a pattern, or empty for "the mirror of the left"
        QTest::addColumn<int>("lengths");    // at least this many left lengths seen

        const QString w = weirdClass();
        QTest::newRow("defaults: 10, five each side") << QStringList{"ab"} << 10 << w + "{5}" << "A0B0" << "" << 1;
        QTest::newRow("-n 3") << QStringList{"-n", "3", "ab"} << 3 << w + "{5}" << "A0B0" << "" << 1;
        QTest::newRow("--count=5000") << QStringList{"--count=5000", "ab"} << 5000 << w + "{5}" << "A0B0" << "" << 1;
        QTest::newRow("-w 1") << QStringList{"-w", "1", "ab"} << 10 << w + "{1}" << "A0B0" << "" << 1;
        QTest::newRow("--weird 10") << QStringList{"--weird", "10", "ab"} << 10 << w + "{10}" << "A0B0" << "" << 1;
        QTest::newRow("-w 0: random lengths")
            << QStringList{"-w", "0", "-n", "400", "ab"} << 400 << w + "{1,10}" << "A0B0" << "" << 6;
        QTest::newRow("non-ASCII nick in UTF-8")
            << QStringList{QStringLiteral("aé\U0001D538")} << 10 << w + "{5}" << QStringLiteral("A0é\U0001D538") << ""
            << 1;
        QTest::newRow("-l alone is mirrored")
            << QStringList{"-l", QStringLiteral("«(-"), "ab"} << 10 << literal(QStringLiteral("«(-")) << "A0B0"
            << literal(QStringLiteral("-)»")) << 1;
        QTest::newRow("-r alone is mirrored")
            << QStringList{"-r", "x]", "ab"} << 10 << literal("[x") << "A0B0" << literal("x]") << 1;
        QTest::newRow("-l and -r as given")
            << QStringList{"-l", "<<", "-r", "]]", "ab"} << 10 << literal("<<") << "A0B0" << literal("]]") << 1;
        QTest::newRow("-l empty alone") << QStringList{"-l", "", "ab"} << 10 << "" << "A0B0" << "" << 1;
        QTest::newRow("-r with a value like a Qt option")
            << QStringList{"-r", "-reverse", "ab"} << 10 << literal("esrever-") << "A0B0" << literal("-reverse") << 1;
        QTest::newRow("a nick after --")
            << QStringList{"-l", "<", "-r", ">", "--", "-ab"} << 10 << "<" << "-A0B0" << ">" << 1;
        QTest::newRow("-s Tall") << QStringList{"-s", "Tall", "ab"} << 10 << w + "{5}" << "A7B7" << "" << 1;
        QTest::newRow("--style with a space")
            << QStringList{"--style", "Bold Script", "ab"} << 10 << w + "{5}" << "A8B8" << "" << 1;
        QTest::newRow("--style=NAME") << QStringList{"--style=Tall", "ab"} << 10 << w + "{5}" << "A7B7" << "" << 1;
        QTest::newRow("-s Classic") << QStringList{"-s", "Classic", "ab"} << 10 << w + "{5}" << "A0B0" << "" << 1;
        // A style turns digits and accented letters too; Classic leaves them.
        QTest::newRow("-s Classic, digits and accents")
            << QStringList{"-s", "Classic", QStringLiteral("Zo\u00EB_\u00DC 42")} << 10 << w + "{5}"
            << QStringLiteral("Z0O0\u00EB_\u00DC 42") << "" << 1;
        QTest::newRow("-s with digits and accents")
            << QStringList{"-s", "Marked", QStringLiteral("Zo\u00EB_U\u0308 42")} << 10 << w + "{5}"
            << QStringLiteral("Z\u00BAO\u00BAE\u00BA\u0308_U\u00BA\u0308 4\u00BA2\u00BA") << "" << 1;
        QTest::newRow("-s, a style written right to left")
            << QStringList{"-s", "Backwards", QStringLiteral("Zo\u00EB 42")} << 10 << w + "{5}"
            << QStringLiteral("2\u00BA4\u00BA E\u00BA\u0308O\u00BAZ\u00BA") << "" << 1;
        QTest::newRow("--letters")
            << QStringList{"--letters", fixture("own.dat"), "ab"} << 10 << w + "{5}" << "A5B5" << "" << 1;
    }

    void variants()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, lines);
        QFETCH(QString, left);
        QFETCH(QString, middle);
        QFETCH(QString, right);
        QFETCH(int, lengths);

        const Run result = run(arguments);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.endsWith('\n'), "the last line has no line end");
        QVERIFY2(!result.out.contains('\r'), "a line ends in CR LF");
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(result.out);
        QVERIFY2(!utf8.hasError(), "the output is not UTF-8");
        const QStringList variants = text.chopped(1).split(u'\n');
        QCOMPARE(variants.size(), lines);

        const QRegularExpression leftPattern(QRegularExpression::anchoredPattern(left));
        const QRegularExpression rightPattern(QRegularExpression::anchoredPattern(right));
        QSet<qsizetype> leftLengths;
        for (const QString &variant : variants) {
            const qsizetype at = variant.indexOf(middle);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("no %1 in %2").arg(middle, variant)));
            const QString l = variant.left(at);
            const QString r = variant.mid(at + middle.size());
            QVERIFY2(leftPattern.match(l).hasMatch(), qPrintable(QStringLiteral("left side of ") + variant));
            if (right.isEmpty())
                QCOMPARE(r, MirrorWeird(l));
            else
                QVERIFY2(rightPattern.match(r).hasMatch(), qPrintable(QStringLiteral("right side of ") + variant));
            leftLengths.insert(l.size());
        }
        QVERIFY2(leftLengths.size() >= lengths, qPrintable(QStringLiteral("only %1 lengths").arg(leftLengths.size())));
    }

    void information_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("bare");
        QTest::addColumn<QString>("out"); // a pattern for the whole output

        const QString version = literal(AppIdentity::title() + u' ' + AppIdentity::versionNumbers() + u'\n');
        QTest::newRow("--version") << QStringList{"--version"} << false << version;
        QTest::newRow("-v with a nick") << QStringList{"-v", "ab"} << false << version;
        QTest::newRow("--help") << QStringList{"--help"} << false
                                << R"((?s)Usage: Zorbel2 \[options\] NICK\n.*\n  -n, --count N .*\n      --list-styles .*\n)";
        QTest::newRow("-h before a bad count") << QStringList{"-h", "-n", "0", "ab"} << false << "Usage: (.*\n)+";
        QTest::newRow("--list-styles") << QStringList{"--list-styles"} << false << "Backwards\nBold Script\nMarked\nTall\n";
        QTest::newRow("--list-styles, no styles folder") << QStringList{"--list-styles"} << true << "";
    }

    void information()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, bare);
        QFETCH(QString, out);

        const Run result = run(arguments, bare);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        const QString text = QString::fromUtf8(result.out);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(text).hasMatch(),
                 qPrintable(text));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message"); // a pattern for the message line

        QTest::newRow("unknown long option") << QStringList{"--bogus", "ab"} << "unknown option '--bogus'";
        QTest::newRow("unknown short option") << QStringList{"-x", "ab"} << "unknown option '-x'";
        QTest::newRow("missing nick") << QStringList{"-n", "3"} << "missing nick";
        QTest::newRow("a style of ours and no nick") << QStringList{"--style", "Tall"} << "missing nick";
        QTest::newRow("two nicks") << QStringList{"ab", "cd"} << "one nick only, not 2 .*";
        QTest::newRow("missing value") << QStringList{"ab", "-n"} << "missing value after '-n'";
        QTest::newRow("count 0") << QStringList{"-n", "0", "ab"} << "the count must be .* from 1 to 1000000, not '0'";
        QTest::newRow("count too big") << QStringList{"-n", "1000001", "ab"} << "the count .*, not '1000001'";
        QTest::newRow("count not a number") << QStringList{"--count", "ten", "ab"} << "the count .*, not 'ten'";
        QTest::newRow("count negative") << QStringList{"-n", "-5", "ab"} << "the count .*, not '-5'";
        QTest::newRow("width too big") << QStringList{"-w", "11", "ab"} << "the width must be .* from 0 to 10, not '11'";
        QTest::newRow("width not a number") << QStringList{"--weird=5x", "ab"} << "the width .*, not '5x'";
        QTest::newRow("width negative") << QStringList{"-w", "-1", "ab"} << "the width .*, not '-1'";
        QTest::newRow("unknown style") << QStringList{"-s", "Nope", "ab"} << "unknown style 'Nope' \\(see --list-styles\\)";
        QTest::newRow("style names are exact") << QStringList{"-s", "tall", "ab"} << "unknown style 'tall'.*";
        QTest::newRow("--letters with --style")
            << QStringList{"--letters", fixture("own.dat"), "-s", "Tall", "ab"} << "--letters and --style .*";
        QTest::newRow("-w with -l") << QStringList{"-w", "3", "-l", "<", "ab"} << "-w .* -l or -r";
        QTest::newRow("Qt's -platform with a nick")
            << QStringList{"-platform", "offscreen", "ab"} << "'-platform' is for the window; .*";
        QTest::newRow("Qt's -reverse is not -r everse") << QStringList{"ab", "-reverse"} << "'-reverse' is for the window; .*";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);

        const Run result = run(arguments);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.exitCode, 2);
        const QString err = QString::fromUtf8(result.err);
        const QRegularExpression expected(
            QRegularExpression::anchoredPattern("Zorbel2: " + message + "\nTry 'Zorbel2 --help'\n"));
        QVERIFY2(expected.match(err).hasMatch(), qPrintable(err));
    }

    void letterFileErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("bare");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");

        QTest::newRow("missing") << QStringList{"--letters", fixture("nope.dat"), "ab"} << false
                                 << fixture("nope.dat") << "no such file";
        QTest::newRow("empty") << QStringList{"--letters", fixture("empty.dat"), "ab"} << false
                               << fixture("empty.dat") << "the file is empty";
        QTest::newRow("fills no slot") << QStringList{"--letters", fixture("blank.dat"), "ab"} << false
                                       << fixture("blank.dat") << "it fills no letter slot";
        QTest::newRow("a folder") << QStringList{"--letters", fixture("styles"), "ab"} << false << fixture("styles")
                                  << "it is a folder";
        QTest::newRow("no Letters.dat beside the program")
            << QStringList{"ab"} << true << m_bare.filePath("Letters.dat") << "no such file";
    }

    void letterFileErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, bare);
        QFETCH(QString, file);
        QFETCH(QString, reason);

        const Run result = run(arguments, bare);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(QString::fromUtf8(result.err),
                 QStringLiteral("Zorbel2: cannot use the letter file '%1': %2\n").arg(file, reason));
    }

    // A full disk is a failure to report, not a silent loss of variants.
    void outputFailure()
    {
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        process.setProcessEnvironment(env);
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(m_full.filePath(QStringLiteral("Zorbel2")), {QStringLiteral("-n"), QStringLiteral("1000"), QStringLiteral("ab")});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 QStringLiteral("Zorbel2: cannot write the variants: No space left on device\n"));
    }

    void targetVariants_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("target");
        QTest::newRow("strict") << QStringList{"-t", "Strict", "-n", "300", "ab"} << "Strict";
        QTest::newRow("strict, names without regard to case")
            << QStringList{"--target", "strict", "-w", "10", "-n", "300", "abc"} << "Strict";
        QTest::newRow("loose, random widths") << QStringList{"-t", "Loose", "-w", "0", "-n", "300", "ab"} << "Loose";
        QTest::newRow("loose, widest") << QStringList{"-t", "Loose", "-w", "10", "-n", "300", "abcdefghijklmnopqrstuvwxyz"}
                                       << "Loose";
        QTest::newRow("user's own target") << QStringList{"-t", "Mine", "-n", "50", "ab"} << "Mine";
    }

    void targetVariants()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, target);
        const Run result = run(arguments);
        QCOMPARE(QString::fromUtf8(result.err), brokenTarget());
        QCOMPARE(result.exitCode, 0);
        const TargetList list = loadTargets({fixture(QStringLiteral("targets")), m_data.filePath(QStringLiteral("Zorbel2/targets"))});
        const Target *rules = findTarget(list, target);
        QVERIFY(rules);
        const QStringList variants = QString::fromUtf8(result.out).chopped(1).split(u'\n');
        QCOMPARE(variants.size(), arguments.value(arguments.indexOf(QStringLiteral("-n")) + 1).toInt());
        for (const QString &variant : variants)
            QVERIFY2(rules->firstProblem(variant).isEmpty(), qPrintable(variant + QStringLiteral(": ") + rules->firstProblem(variant)));
    }

    void targetRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("too long") << QStringList{"-t", "Strict", "abcdefghi"} << 1
                                  << "Zorbel2: 'abcdefghi' cannot fit Strict: too long: 9 of 8 characters\n";
        QTest::newRow("refused character") << QStringList{"-t", "Strict", "a-b"} << 1
                                           << "Zorbel2: 'a-b' cannot fit Strict: - (U+002D) not allowed\n";
        QTest::newRow("own left side") << QStringList{"-t", "Strict", "-l", "_", "abc"} << 1
                                       << "Zorbel2: 'abc' cannot fit Strict: may not start with _\n";
        QTest::newRow("unknown target") << QStringList{"-t", "Nope", "ab"} << 2
                                        << "Zorbel2: unknown target 'Nope' (see --list-targets)\nTry 'Zorbel2 --help'\n";
    }

    void targetRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run result = run(arguments);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.exitCode, status);
        QCOMPARE(QString::fromUtf8(result.err), brokenTarget() + message);
    }

    void listTargets()
    {
        const Run result = run({QStringLiteral("--list-targets")});
        QCOMPARE(QString::fromUtf8(result.err), brokenTarget());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QString::fromUtf8(result.out),
                 QStringLiteral("Loose\tdisplay name\tup to 40 characters\thttps://example.org/loose\n"
                                "Mine\tnickname\tup to 5 characters\t\n"
                                "Strict\tusername\t3-8 characters\thttps://example.org/strict\n"));
    }

    void check_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::newRow("fits one target") << QStringList{"--check", "-t", "Strict", "Nick_1"} << QByteArray() << 0
                                         << "Nick_1\tStrict\tfits\n";
        QTest::newRow("every target") << QStringList{"--check", QStringLiteral("\U0001D511ick")} << QByteArray() << 1
                                      << QStringLiteral("\U0001D511ick\tLoose\tfits\n"
                                                        "\U0001D511ick\tMine\tfits\n"
                                                        "\U0001D511ick\tStrict\t\U0001D511 (U+1D511) not allowed\n");
        QTest::newRow("standard input") << QStringList{"--check", "--target=Strict", "-"} << QByteArray("abc\r\n_abc\nabc_")
                                        << 1
                                        << "abc\tStrict\tfits\n_abc\tStrict\tmay not start with _\nabc_\tStrict\tmay not end with _\n";
        QTest::newRow("standard input when no text") << QStringList{"--check", "-t", "Mine"} << QByteArray("abc\n") << 0
                                                     << "abc\tMine\tfits\n";
    }

    void check()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, out);
        const Run result = runWithInput(arguments, input);
        QCOMPARE(QString::fromUtf8(result.err), brokenTarget());
        QCOMPARE(QString::fromUtf8(result.out), out);
        QCOMPARE(result.exitCode, status);
    }

    void plain_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("out");
        QTest::newRow("texts") << QStringList{"--plain", QStringLiteral("\u00ab(-\U0001D40D\U0001D422\U0001D41C\U0001D424-)\u00bb"), "ab"}
                               << QByteArray() << "Nick\nab\n";
        QTest::newRow("standard input") << QStringList{"--plain", "-"}
                                        << QStringLiteral("((\U0001D40D\U0001D422))\r\n\U0001D7D8\n").toUtf8() << "Ni\n0\n";
    }

    void plain()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, out);
        const Run result = runWithInput(arguments, input);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QString::fromUtf8(result.out), out);
    }

    void guiArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("commandLine");

        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << false;
        QTest::newRow("--platform") << QStringList{"--platform", "xcb"} << false;
        QTest::newRow("-style=") << QStringList{"-style=Fusion"} << false;
        QTest::newRow("--style NAME alone is Qt's") << QStringList{"--style", "Fusion"} << false;
        QTest::newRow("--style Classic alone is ours") << QStringList{"--style", "Classic"} << true;
        QTest::newRow("-style Classic is Qt's") << QStringList{"-style", "Classic"} << false;
        QTest::newRow("several") << QStringList{"-reverse", "-geometry", "300x200", "-display", ":1", "-session", "s"}
                                 << false;
        QTest::newRow("a nick") << QStringList{"ab"} << true;
        QTest::newRow("Qt's and a nick") << QStringList{"-platform", "offscreen", "ab"} << true;
        QTest::newRow("--help") << QStringList{"--help"} << true;
        QTest::newRow("--list-styles") << QStringList{"--list-styles"} << true;
        QTest::newRow("--list-targets") << QStringList{"--list-targets"} << true;
        QTest::newRow("--check") << QStringList{"--check"} << true;
        QTest::newRow("--plain") << QStringList{"--plain"} << true;
        QTest::newRow("an option of ours") << QStringList{"-n", "3"} << true;
        QTest::newRow("-platform missing its value") << QStringList{"-platform"} << true;
    }

    void guiArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, commandLine);
        QCOMPARE(wantsCommandLine(QStringList{QStringLiteral("Zorbel2")} + arguments), commandLine);
    }

    // With only Qt's own arguments the window starts as before: it counts the opening.
    void windowWithQtArgumentsOnly()
    {
        QTemporaryDir config;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.start(m_full.filePath(QStringLiteral("Zorbel2")), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
        QVERIFY(process.waitForStarted());
        const QString ini = config.filePath(QStringLiteral("Zorbel2/Zorbel2.ini"));
        auto opened = [&] {
            QFile file(ini);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("NumTimes=1");
        };
        QTRY_VERIFY_WITH_TIMEOUT(opened() || process.state() == QProcess::NotRunning, 60000);
        QCOMPARE(process.state(), QProcess::Running);
        QVERIFY(opened());
        process.kill();
        process.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
