// The command line, through the real program run as a process: a copy of it sits in
// a temporary folder with fixture letter files, so "beside the program" is tested too.
#include <CommandLine.h>
#include <Options.h>
#include <Engine.h>
#include <Platform.h>

#include <FileFixture.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>

namespace {
// 26 lines; slot k holds the upper-case letter followed by mark, then a space, so
// every letter becomes exactly "<L><mark>".
QByteArray letterFile(const QByteArray &mark, const QByteArray &lineEnd = "\r\n")
{
    QByteArray bytes;
    for (char c = 'A'; c <= 'Z'; ++c)
        bytes += QByteArray(1, c) + mark + ' ' + lineEnd;
    return bytes;
}

// How a hostile run is started.
enum class Start {
    Direct,    // the program with the arguments
    Shell,     // bash with the arguments as its script: $Z is the program, $F the fixtures
    NoDisplay, // the program with no display of any kind, nor Qt's offscreen stand-in
    DeadDisplay, // the same with a display named that nothing serves
    Nobody,    // as a user who may read only what everybody may
};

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

Q_DECLARE_METATYPE(Start)

class TestCommandLine : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_full;   // the program, Letters.dat, styles/, other letter files
    QTemporaryDir m_bare;   // the program alone
    QTemporaryDir m_config; // XDG_CONFIG_HOME of every run
    QTemporaryDir m_data;   // XDG_DATA_HOME of every run: the user's own targets
    QByteArray m_latin1Name; // a fixture whose name is not UTF-8

    QString fixture(const QString &name) const { return m_full.filePath(name); }

    // The environment of a run that leaves its input open: the user's own targets.
    QProcessEnvironment dataEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
        return env;
    }

    // Writes a line (the nick in bold letters) and what comes back until the answer is
    // in it, or 20 seconds have gone.
    static QByteArray answerToBoldNick(QProcess &process, const QByteArray &answer)
    {
        process.write(QStringLiteral("\U0001D40D\U0001D422\U0001D41C\U0001D424\n").toUtf8());
        QByteArray seen;
        QElapsedTimer waited;
        waited.start();
        while (!seen.contains(answer) && waited.elapsed() < 20000) {
            process.waitForReadyRead(500);
            seen += process.readAllStandardOutput();
        }
        return seen;
    }

    Run runWithInput(const QStringList &arguments, const QByteArray &input)
    {
        return run(arguments, false, 120000, Start::Direct, input);
    }

    Run run(const QStringList &arguments, bool bare = false, int timeoutMs = 120000, Start start = Start::Direct,
            const QByteArray &input = QByteArray())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
        // No display of any kind: the command line must not need one.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        const QString program = (bare ? m_bare : m_full).filePath(QStringLiteral("Zorbel2"));
        env.insert(QStringLiteral("Z"), program);
        env.insert(QStringLiteral("F"), m_full.path());
        process.setProcessEnvironment(env);
        if (start == Start::Nobody && geteuid() == 0) {
            // Root may read anything; the run must meet the permissions a user meets.
            process.setChildProcessModifier([] {
                if (setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(99);
            });
        }
        if (start == Start::Shell)
            process.start(QStringLiteral("bash"), {QStringLiteral("-c"), arguments.join(u' ')});
        else
            process.start(program, arguments);
        if (process.waitForStarted()) {
            process.write(input);
            process.closeWriteChannel();
        }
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
        QByteArray several;
        for (char c = 'A'; c <= 'Z'; ++c)
            several += QByteArray(1, c) + "1 " + c + "2 " + c + "3 \r\n";
        writeFile(fixture(QStringLiteral("several.dat")), several);
        // A UTF-8 style with lines for the digits (53 to 62).
        QByteArray marked = letterFile("\xC2\xBA");
        for (int k = 0; k < 26; ++k)
            marked += "\r\n";
        for (char d = '0'; d <= '9'; ++d)
            marked += QByteArray(1, d) + "\xC2\xBA \r\n";
        writeFile(fixture(QStringLiteral("styles/Marked.dat")), marked);
        // The same, written backwards: line 63 says so.
        writeFile(fixture(QStringLiteral("styles/Backwards.dat")), marked + "right-to-left\r\n");
        // Listed and opened by one rule: an extension in capitals serves as well.
        writeFile(fixture(QStringLiteral("styles/Shout.DAT")), letterFile("!"));
        writeFile(fixture(QStringLiteral("empty.dat")), QByteArray());
        writeFile(fixture(QStringLiteral("blank.dat")), "\r\n\r\n\r\n");

        // Letter files as other systems and hostile hands write them.
        writeFile(fixture(QStringLiteral("lf.dat")), letterFile("1", "\n"));
        writeFile(fixture(QStringLiteral("utf8-lf.dat")), letterFile("\xC3\xA9", "\n"));
        writeFile(fixture(QStringLiteral("utf8-cr.dat")), letterFile("\xC3\xA9", "\r"));
        writeFile(fixture(QStringLiteral("utf8-mixed.dat")),
                  QByteArray("A\xC3\xA9 \r\nB\xC3\xA9 \nC\xC3\xA9 \rD\xC3\xA9 \n"));
        QByteArray loneLineFeed = letterFile("1");
        loneLineFeed.replace("B1 \r\n", "B1 B\n2 \r\n");
        writeFile(fixture(QStringLiteral("lone-lf.dat")), loneLineFeed);
        QByteArray tab = letterFile("1");
        tab.replace("C1 \r\n", "C\t1 \r\n");
        writeFile(fixture(QStringLiteral("tab.dat")), tab);
        QByteArray c1 = letterFile("1");
        c1.replace("Z1 \r\n", "Z\x81 \r\n"); // an unassigned Windows-1252 byte reads as U+0081
        writeFile(fixture(QStringLiteral("c1.dat")), c1);
        QByteArray smallC1 = letterFile("\xC3\xA9") + letterFile("\xC2\x85");
        writeFile(fixture(QStringLiteral("small-c1.dat")), smallC1);
        QByteArray digitC1 = letterFile("\xC3\xA9") + QByteArray(26, '\n') + "0 \n1 \n2\xC2\x9F \n";
        writeFile(fixture(QStringLiteral("digit-c1.dat")), digitC1);
        QByteArray lastPiece = letterFile("1");
        lastPiece.replace("A1 \r\n", "A1 \t\x7F\r\n"); // the last piece is never picked
        writeFile(fixture(QStringLiteral("last-piece.dat")), lastPiece);
        QByteArray onlyPiece = letterFile("1");
        onlyPiece.replace("A1 \r\n", "A\x01\r\n"); // a line of one look-alike gives that one
        writeFile(fixture(QStringLiteral("only-piece.dat")), onlyPiece);
        const qint64 bound = MaxChosenLetterFileSize;
        QByteArray atBound = letterFile("1");
        atBound += QByteArray(bound - atBound.size(), 'x');
        writeFile(fixture(QStringLiteral("at-bound.dat")), atBound);
        writeFile(fixture(QStringLiteral("past-bound.dat")), atBound + 'x');
        // Files a user may not read, and a folder a user may not enter.
        writeFile(fixture(QStringLiteral("locked.dat")), letterFile("5"));
        QVERIFY(QFile::setPermissions(fixture(QStringLiteral("locked.dat")), QFileDevice::Permissions()));
        QVERIFY(QDir(m_full.path()).mkdir(QStringLiteral("closed")));
        writeFile(fixture(QStringLiteral("closed/own.dat")), letterFile("5"));
        QVERIFY(QFile::setPermissions(fixture(QStringLiteral("closed")), QFileDevice::Permissions()));
        // The program's folder is open to every user, as an installed program's is.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                          | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(m_full.path(), open));
        // A file name in Latin-1, not UTF-8.
        m_latin1Name = QFile::encodeName(m_full.path()) + "/caf\xE9.dat";
        QFile latin1File;
        const int descriptor = ::open(m_latin1Name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(descriptor >= 0);
        QVERIFY(latin1File.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        latin1File.write(letterFile("9"));
        latin1File.close();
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

    void cleanupTestCase()
    {
        // QTemporaryDir can take away neither a name it cannot spell nor what it may not enter.
        ::unlink(m_latin1Name.constData());
        QFile::setPermissions(fixture(QStringLiteral("closed")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                   | QFileDevice::ExeOwner);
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
        QTest::newRow("style names in any case") << QStringList{"-s", "tALL", "ab"} << 10 << w + "{5}" << "A7B7" << "" << 1;
        QTest::newRow("-s classic") << QStringList{"-s", "classic", "ab"} << 10 << w + "{5}" << "A0B0" << "" << 1;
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

        const QString version = literal(AppIdentity::title() + u' ' + AppIdentity::versionNumbers() + u'\n'
                                        + AppIdentity::copyright() + u'\n')
                                + "Licence: proprietary\\. All rights reserved\\. (.*\n)+";
        QTest::newRow("--version") << QStringList{"--version"} << false << version;
        QTest::newRow("-v with a nick") << QStringList{"-v", "ab"} << false << version;
        QTest::newRow("-V") << QStringList{"-V"} << false << version;
        QTest::newRow("--help") << QStringList{"--help"} << false
                                << R"((?s)Usage: Zorbel2 \[options\] NICK\n.*\n  -n, --count N .*\n      --list-styles .*)"
                                   R"(\nExit status: 0 done, 1 .*,\s2 a usage error\.\n\nHome page: https://\S+\n)";
        QTest::newRow("-h before a bad count") << QStringList{"-h", "-n", "0", "ab"} << false << "Usage: (.*\n)+";
        QTest::newRow("--list-styles") << QStringList{"--list-styles"} << false
                                       << "Classic\nBackwards\nBold Script\nMarked\nShout\nTall\n";
        QTest::newRow("--list-styles, no styles folder") << QStringList{"--list-styles"} << true << "Classic\n";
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

    // A terminal of 80 columns shows the help without wrapping it.
    void helpFitsEightyColumns()
    {
        const Run result = run({QStringLiteral("--help")});
        QCOMPARE(result.exitCode, 0);
        const QStringList lines = QString::fromUtf8(result.out).split(u'\n');
        for (const QString &line : lines)
            QVERIFY2(line.size() <= 80, qPrintable(QStringLiteral("%1 columns: %2").arg(line.size()).arg(line)));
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
        QTest::newRow("unknown style") << QStringList{"-s", "Nope", "ab"}
                                       << "unknown style 'Nope'; the nearest is '.*' \\(see --list-styles\\)";
        QTest::newRow("unknown style, a letter off")
            << QStringList{"-s", "tal", "ab"} << "unknown style 'tal'; the nearest is 'Tall' \\(see --list-styles\\)";
        QTest::newRow("--letters with --style")
            << QStringList{"--letters", fixture("own.dat"), "-s", "Tall", "ab"} << "--letters and --style .*";
        QTest::newRow("-w with -l") << QStringList{"-w", "3", "-l", "<", "ab"} << "-w .* -l or -r";
        QTest::newRow("Qt's -platform with a nick")
            << QStringList{"-platform", "offscreen", "ab"} << "'-platform' is for the window; .*";
        QTest::newRow("Qt's -reverse is not -r everse") << QStringList{"ab", "-reverse"} << "'-reverse' is for the window; .*";
        // The value of an option of ours is never taken for one of Qt's.
        QTest::newRow("-t takes a value") << QStringList{"-t", "-reverse", "ab"} << "(?s).*unknown target '-reverse'; .*";
        QTest::newRow("--seed takes a value") << QStringList{"--seed", "-sync", "ab"} << "the seed .*, not '-sync'";
        QTest::newRow("--style Fusion is a style of ours")
            << QStringList{"--style", "Fusion", "ab"} << "unknown style 'Fusion'; .*";
        // --plain takes the table that made the text as variants take theirs.
        QTest::newRow("--plain, unknown style") << QStringList{"--plain", "-s", "Nope", "ab"}
                                                << "unknown style 'Nope'; the nearest is '.*' \\(see --list-styles\\)";
        QTest::newRow("--plain, --letters with --style")
            << QStringList{"--plain", "--letters", fixture("own.dat"), "-s", "Tall", "ab"} << "--letters and --style .*";
        QTest::newRow("--plain, letter file and texts on standard input")
            << QStringList{"--plain", "--letters", "-"} << "standard input cannot hold both the letter file and the texts";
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
                                       << fixture("blank.dat") << "none of its lines holds a look-alike";
        QTest::newRow("a folder") << QStringList{"--letters", fixture("styles"), "ab"} << false << fixture("styles")
                                  << "it is a folder";
        QTest::newRow("no Letters.dat beside the program")
            << QStringList{"ab"} << true << m_bare.filePath("Letters.dat") << "no such file";
        QTest::newRow("--plain, missing") << QStringList{"--plain", "--letters", fixture("nope.dat"), "ab"} << false
                                          << fixture("nope.dat") << "no such file";
        QTest::newRow("--plain -s Classic, no Letters.dat beside the program")
            << QStringList{"--plain", "-s", "Classic", "ab"} << true << m_bare.filePath("Letters.dat") << "no such file";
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

    // What a demanding Unix user does to the program within minutes: every run ends with
    // the status and the messages a good tool gives, and never aborts.
    void hostileInput_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input"); // standard input; null for none
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");    // a pattern for the whole of standard output
        QTest::addColumn<QByteArray>("err"); // a pattern for the bytes of standard error

        const Start direct = Start::Direct;
        const Start shell = Start::Shell;
        const QByteArray none;
        const QByteArray quiet = "";
        auto variants = [](const QString &variant, int count) {
            return QStringLiteral("(%1\n){%2}").arg(variant).arg(count);
        };
        auto fileError = [this](const QString &file, const QByteArray &reason) {
            return "Zorbel2: cannot use the letter file '" + QRegularExpression::escape(file).toUtf8() + "': " + reason
                   + "\n";
        };
        auto usage = [](const QByteArray &message) { return "Zorbel2: " + message + "\nTry 'Zorbel2 --help'\n"; };
        const QString w = weirdClass();
        const QString own = "<<A5B5>>";

        // Letter files written on Linux: LF ends a line when the file has no CR.
        QTest::newRow("Windows-1252, LF only") << direct << QStringList{"--letters", fixture("lf.dat"), "-n", "1000", "ab"}
                                               << none << 0 << variants(w + "{5}A1B1" + w + "{5}", 1000) << quiet;
        QTest::newRow("UTF-8, LF") << direct << QStringList{"--letters", fixture("utf8-lf.dat"), "-n", "3", "ab"} << none
                                   << 0 << variants(w + QStringLiteral("{5}AéBé") + w + "{5}", 3) << quiet;
        QTest::newRow("UTF-8, lone CR") << direct << QStringList{"--letters", fixture("utf8-cr.dat"), "-l", "", "zA"}
                                        << none << 0 << variants(QStringLiteral("ZéAé"), 10) << quiet;
        QTest::newRow("UTF-8, every line end")
            << direct << QStringList{"--letters", fixture("utf8-mixed.dat"), "-l", "", "-n", "1", "abcde"} << none << 0
            << QStringLiteral("AéBéCéDée\n") << quiet;
        // A file with CR keeps its lone LF inside a line, which no output line may hold.
        QTest::newRow("lone LF in a CR LF file")
            << direct << QStringList{"--letters", fixture("lone-lf.dat"), "ab"} << none << 1 << ""
            << fileError(fixture("lone-lf.dat"), "line 2 holds a control character \\(U\\+000A\\) in a look-alike");
        QTest::newRow("tab in a look-alike")
            << direct << QStringList{"--letters", fixture("tab.dat"), "ab"} << none << 1 << ""
            << fileError(fixture("tab.dat"), "line 3 holds a control character \\(U\\+0009\\) in a look-alike");
        QTest::newRow("C1 character in a look-alike")
            << direct << QStringList{"--letters", fixture("c1.dat"), "ab"} << none << 1 << ""
            << fileError(fixture("c1.dat"), "line 26 holds a control character \\(U\\+0081\\) in a look-alike");
        QTest::newRow("C1 character on a small letter's line")
            << direct << QStringList{"--letters", fixture("small-c1.dat"), "ab"} << none << 1 << ""
            << fileError(fixture("small-c1.dat"), "line 27 holds a control character \\(U\\+0085\\) in a look-alike");
        QTest::newRow("C1 character on a digit's line")
            << direct << QStringList{"--letters", fixture("digit-c1.dat"), "ab"} << none << 1 << ""
            << fileError(fixture("digit-c1.dat"), "line 55 holds a control character \\(U\\+009F\\) in a look-alike");
        QTest::newRow("control character in a line's only piece")
            << direct << QStringList{"--letters", fixture("only-piece.dat"), "ab"} << none << 1 << ""
            << fileError(fixture("only-piece.dat"), "line 1 holds a control character \\(U\\+0001\\) in a look-alike");
        QTest::newRow("control character in a piece never picked")
            << direct << QStringList{"--letters", fixture("last-piece.dat"), "-l", "", "-n", "2", "ab"} << none << 0
            << "A1B1\nA1B1\n" << quiet;
        QTest::newRow("LF in the nick") << direct << QStringList{"a\nb"} << none << 2 << ""
                                        << usage("the nick holds a control character \\(U\\+000A\\), .*");
        QTest::newRow("tab in -l") << direct << QStringList{"-l", "<\t", "ab"} << none << 2 << ""
                                   << usage("the text of -l holds a control character \\(U\\+0009\\), .*");
        QTest::newRow("C1 in -r") << direct << QStringList{"-r", QStringLiteral("\u0085"), "ab"} << none << 2 << ""
                                  << usage("the text of -r holds a control character \\(U\\+0085\\), .*");
        QTest::newRow("DEL in the nick") << direct << QStringList{"a\x7F"} << none << 2 << ""
                                         << usage("the nick holds a control character \\(U\\+007F\\), .*");

        // Size.
        QTest::newRow("at the size bound") << direct << QStringList{"--letters", fixture("at-bound.dat"), "-n", "1", "-l", "", "ab"}
                                           << none << 0 << "A1B1\n" << quiet;
        QTest::newRow("past the size bound")
            << direct << QStringList{"--letters", fixture("past-bound.dat"), "ab"} << none << 1 << ""
            << fileError(fixture("past-bound.dat"),
                         "the file is too large \\(1048577 bytes; a letter file may have 1048576 bytes at most\\)");
        QTest::newRow("past the size bound, from a pipe")
            << direct << QStringList{"--letters", "-", "ab"} << QByteArray(MaxChosenLetterFileSize + 5000, ' ') << 1 << ""
            << QByteArray("Zorbel2: cannot use the letter file from standard input: the file is too large "
                          "\\(more than 1048576 bytes; a letter file may have 1048576 bytes at most\\)\n");

        // Files that are not plain files are read to their end.
        QTest::newRow("--letters -") << direct << QStringList{"--letters", "-", "-l", "", "-n", "1", "ab"}
                                     << letterFile("3") << 0 << "A3B3\n" << quiet;
        QTest::newRow("--letters /dev/stdin") << direct << QStringList{"--letters", "/dev/stdin", "-l", "", "-n", "1", "ab"}
                                              << letterFile("3") << 0 << "A3B3\n" << quiet;
        QTest::newRow("--letters from a FIFO") << shell << QStringList{"\"$Z\" -l '' -n 1 --letters <(cat \"$F/own.dat\") ab"}
                                               << none << 0 << "A5B5\n" << quiet;
        QTest::newRow("a /proc file") << direct << QStringList{"--letters", "/proc/self/stat", "-l", "", "-n", "1", "a"}
                                      << none << 0 << "\\S+\n" << quiet;
        QTest::newRow("empty standard input") << direct << QStringList{"--letters", "-", "ab"} << QByteArray("") << 1 << ""
                                              << QByteArray("Zorbel2: cannot use the letter file from standard input: "
                                                            "the file is empty\n");
        QTest::newRow("a file the user may not read")
            << Start::Nobody << QStringList{"--letters", fixture("locked.dat"), "ab"} << none << 1 << ""
            << fileError(fixture("locked.dat"), "permission denied");
        QTest::newRow("a folder the user may not enter")
            << Start::Nobody << QStringList{"--letters", fixture("closed/own.dat"), "ab"} << none << 1 << ""
            << fileError(fixture("closed/own.dat"), "permission denied");
        QTest::newRow("a file name that is not UTF-8")
            << shell << QStringList{"\"$Z\" -l '' -n 1 --letters \"$F/$(printf 'caf\\351.dat')\" ab"} << none << 0
            << "A9B9\n" << quiet;
        QTest::newRow("a missing file whose name is not UTF-8")
            << shell << QStringList{"\"$Z\" --letters \"$F/$(printf 'x\\351.dat')\" ab"} << none << 1 << ""
            << fileError(fixture("x"), "no such file").replace("x'", "x\xE9.dat'");

        // The window without a display.
        const QByteArray noDisplay = "Zorbel2: there is no display to open the window on; a nick on the command line "
                                     "makes variants without one \\(see 'Zorbel2 --help'\\)\n";
        QTest::newRow("no display") << Start::NoDisplay << QStringList{} << none << 1 << "" << noDisplay;
        QTest::newRow("no display, a nick on standard input")
            << Start::NoDisplay << QStringList{} << QByteArray("Nick\n") << 1 << "" << noDisplay;
        QTest::newRow("no display, a widget style")
            << Start::NoDisplay << QStringList{"-style", "Fusion"} << none << 1 << "" << noDisplay;
        QTest::newRow("a display nothing serves")
            << Start::DeadDisplay << QStringList{} << none << 1 << ""
            << QByteArray("(?s)(?!.*Reinstalling)(.*\n)?Zorbel2: the window cannot open on the display ':7734'; a nick on "
                          "the command line makes variants without one \\(see 'Zorbel2 --help'\\)\n");

        // The name the program was started by, and output that cannot be written.
        QTest::newRow("started as zorbel2") << shell << QStringList{"exec -a zorbel2 \"$Z\" --bogus"} << none << 2 << ""
                                            << QByteArray("zorbel2: unknown option '--bogus'\nTry 'zorbel2 --help'\n");
        QTest::newRow("help under another name")
            << shell << QStringList{"exec -a /usr/bin/zorbel2 \"$Z\" --help"} << none << 0
            << "Usage: zorbel2 \\[options\\] NICK\n(.*\n)+" << quiet;
        for (const char *option : {"--help", "--version", "--list-styles"}) {
            const QByteArray what = option == QByteArray("--help") ? "the help"
                                    : option == QByteArray("--version") ? "the version"
                                                                        : "the style names";
            QTest::newRow(qPrintable(QStringLiteral("%1 to a full disk").arg(option)))
                << shell << QStringList{"\"$Z\"", option, "> /dev/full"} << none << 1 << ""
                << "Zorbel2: cannot write " + what + ": No space left on device\n";
        }
        QTest::newRow("standard output closed") << shell << QStringList{"\"$Z\" -n 2 ab >&-"} << none << 1 << ""
                                                << QByteArray("Zorbel2: cannot write the variants: standard output is closed\n");
        QTest::newRow("standard input closed") << shell << QStringList{"\"$Z\" -n 2 -l '' ab <&-"} << none << 0
                                               << "A0B0\nA0B0\n" << quiet;
        QTest::newRow("standard error closed, a usage error") << shell << QStringList{"\"$Z\" --bogus 2>&-"} << none << 2
                                                               << "" << quiet;

        // Mirroring by what a reader sees as one character.
        QTest::newRow("accent stays on its letter")
            << direct << QStringList{"-n", "1", "-l", QStringLiteral("e\u0301["), "ab"} << none << 0
            << QStringLiteral("e\u0301\\[A0B0\\]e\u0301\n") << quiet;
        QTest::newRow("flag stays a flag")
            << direct << QStringList{"-n", "1", "-r", QStringLiteral("(\U0001F1EB\U0001F1F7"), "ab"} << none << 0
            << QStringLiteral("\U0001F1EB\U0001F1F7\\)A0B0\\(\U0001F1EB\U0001F1F7\n") << quiet;
        QTest::newRow("joined emoji stays whole")
            << direct << QStringList{"-n", "1", "-l", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467<"), "ab"}
            << none << 0
            << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467<A0B0>\U0001F468\u200D\U0001F469\u200D\U0001F467\n")
            << quiet;

        // Nicks from standard input.
        QTest::newRow("nicks from standard input")
            << direct << QStringList{"-n", "2", "-l", "<", "-"} << QByteArray("ab\n\ncd\r\nef") << 0
            << "<A0B0>\n<A0B0>\n<C0D0>\n<C0D0>\n<E0F0>\n<E0F0>\n" << quiet;
        QTest::newRow("a nick on standard input that cannot fit the target")
            << direct << QStringList{"-t", "Strict", "-n", "1", "-"} << QByteArray("abcdefghi\nabc\n") << 1 << "\\S+\n"
            << QRegularExpression::escape(brokenTarget()).toUtf8() + "Zorbel2: 'abcdefghi' cannot fit Strict: too long: 9 of 8 characters\n";
        QTest::newRow("no nicks on standard input") << direct << QStringList{"-"} << QByteArray("") << 0 << "" << quiet;
        QTest::newRow("a nick on standard input with a tab")
            << direct << QStringList{"-n", "1", "-l", "", "-"} << QByteArray("ab\nc\td\n") << 2 << "A0B0\n"
            << usage("the nick on line 2 of standard input holds a control character \\(U\\+0009\\), .*");
        QTest::newRow("letters and nicks both from standard input")
            << direct << QStringList{"--letters", "-", "-"} << QByteArray("ab\n") << 2 << ""
            << usage("standard input cannot hold both the letter file and the nicks");

        // A seed gives the same variants on any machine and any day.
        // These outputs were recorded once; they must never change.
        const QString several = fixture("several.dat");
        QTest::newRow("--seed 42") << direct << QStringList{"--seed", "42", "-n", "3", "--letters", several, "Nick"}
                                   << none << 0
                                   << literal(QStringLiteral("`^\u00AD^-N1I1C3K3-^\u00AD^\u00B4\n>^^,]N1I3C1K1[,^^<\n"
                                                             "=\"\u00BB:,N3I1C2K2,:\u00AB\"=\n"))
                                   << quiet;
        QTest::newRow("--seed 42, the window's width 0")
            << direct << QStringList{"--seed", "42", "-w", "0", "-n", "3", "--letters", several, "Nick"} << none << 0
            << literal(QStringLiteral("^\u00AD^-N1I1C3K3-^\u00AD^\n^^,N1I3C1K1,^^\n<,{N3I1C1K2},>\n")) << quiet;
        QTest::newRow("--seed 43 is another") << direct
                                              << QStringList{"--seed", "43", "-w", "0", "-n", "3", "--letters", several, "Nick"}
                                              << none << 0 << "(?!\\^\u00AD\\^-N1I1C3K3)(.*\n){3}" << quiet;
        QTest::newRow("the largest seed") << direct << QStringList{"--seed", "18446744073709551615", "-n", "1", "ab"}
                                          << none << 0 << variants(w + "{5}A0B0" + w + "{5}", 1) << quiet;
        QTest::newRow("a seed too large") << direct << QStringList{"--seed", "18446744073709551616", "ab"} << none << 2
                                          << "" << usage("the seed must be a whole number from 0 to 18446744073709551615, "
                                                         "not '18446744073709551616'");
        QTest::newRow("a seed with a sign") << direct << QStringList{"--seed", "+1", "ab"} << none << 2 << ""
                                            << usage("the seed must be .*, not '\\+1'");

        // Numbers are runs of ASCII digits, leading zeros or not.
        QTest::newRow("-n 0000000001") << direct << QStringList{"-n", "0000000001", "ab"} << none << 0
                                       << variants(w + "{5}A0B0" + w + "{5}", 1) << quiet;
        QTest::newRow("-w 00000000000000000000010") << direct << QStringList{"-w", "00000000000000000000010", "-n", "1", "ab"}
                                                    << none << 0 << variants(w + "{10}A0B0" + w + "{10}", 1) << quiet;
        QTest::newRow("a count of 20 digits") << direct << QStringList{"-n", "99999999999999999999", "ab"} << none << 2 << ""
                                              << usage("the count must be .*, not '99999999999999999999'");
        QTest::newRow("Arabic-Indic digits") << direct << QStringList{"-n", QStringLiteral("\u0663"), "ab"} << none << 2
                                             << "" << usage("the count must be .*");
    }

    void hostileInput()
    {
        QFETCH(Start, start);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QByteArray, err);

        Run result;
        if (start == Start::NoDisplay || start == Start::DeadDisplay) {
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                env.remove(QString::fromLatin1(name));
            if (start == Start::DeadDisplay)
                env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":7734"));
            // The window's first start would write the usage counters; this one never gets so far.
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
            process.setProcessEnvironment(env);
            process.start(m_full.filePath(QStringLiteral("Zorbel2")), arguments);
            QVERIFY(process.waitForStarted());
            if (!input.isNull()) {
                process.write(input);
                process.closeWriteChannel();
            }
            QVERIFY(process.waitForFinished(60000));
            QVERIFY2(process.exitStatus() == QProcess::NormalExit, "the program aborted");
            result = {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
        } else {
            result = run(arguments, false, 120000, start, input);
        }
        // Standard error is matched byte for byte: a file name that is not UTF-8 must come
        // back as it was typed.
        const QString errText = QString::fromLatin1(result.err);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(err))).match(errText).hasMatch(),
                 qPrintable(QStringLiteral("standard error was \"%1\", not \"%2\"")
                                .arg(QString::fromUtf8(result.err), QString::fromUtf8(err))));
        QCOMPARE(result.exitCode, status);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(result.out);
        QVERIFY2(!utf8.hasError(), "the output is not UTF-8");
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(text).hasMatch(),
                 qPrintable(QStringLiteral("standard output was \"%1\", not \"%2\"").arg(text.left(2000), out)));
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

    // The copies beside the built program are those of the sources as they are now,
    // however the sources changed since the program was last linked.
    void dataBesideTheProgramIsCurrent()
    {
        const QDir built = QFileInfo(QStringLiteral(ZORBEL2_PROGRAM)).dir();
        auto bytes = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        };
        QVERIFY2(bytes(built.filePath(QStringLiteral("Letters.dat"))) == bytes(QStringLiteral(ZORBEL2_LETTERS_DAT)),
                 "Letters.dat beside the program is not the source's");
        const QList<std::pair<QString, QString>> folders = {{QStringLiteral("styles"), QStringLiteral(ZORBEL2_STYLES_DIR)},
                                                            {QStringLiteral("targets"), QStringLiteral(ZORBEL2_TARGETS_DIR)}};
        for (const auto &[folder, source] : folders) {
            const QDir sources(source);
            const QStringList names = sources.entryList(QDir::Files);
            QCOMPARE(QDir(built.filePath(folder)).entryList(QDir::Files), names);
            for (const QString &name : names) {
                QVERIFY2(bytes(built.filePath(folder + u'/' + name)) == bytes(sources.filePath(name)),
                         qPrintable(folder + u'/' + name + QStringLiteral(" beside the program is not the source's")));
            }
        }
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
                                        << "Zorbel2: unknown target 'Nope'; the nearest is 'Loose' (see --list-targets)\nTry 'Zorbel2 --help'\n";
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

    // Files in the user's folder that cannot serve as targets: a link to a named pipe
    // (which would wait for a writer for ever) and a name with a control character. Each
    // is refused with its reason; the list, the check and the variants go on.
    void userTargetsThatCannotServe_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");
        QTest::newRow("--list-targets") << QStringList{"--list-targets"}
                                        << "Loose\tdisplay name\tup to 40 characters\thttps://example.org/loose\n"
                                           "Mine\tnickname\tup to 5 characters\t\n"
                                           "Strict\tusername\t3-8 characters\thttps://example.org/strict\n";
        QTest::newRow("--check") << QStringList{"--check", "-t", "Mine", "ab"} << "ab\tMine\tfits\n";
        QTest::newRow("-t") << QStringList{"-t", "Mine", "-n", "1", "-l", "[", "ab"} << "[ab]\n";
    }
    void userTargetsThatCannotServe()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        const QString folder = m_data.filePath(QStringLiteral("Zorbel2/targets"));
        const QString pipe = m_data.filePath(QStringLiteral("pipe"));
        const QString pipeLink = folder + QStringLiteral("/Pipe.target");
        const QString bell = folder + QStringLiteral("/Bell.target");
        struct Cleanup
        {
            QStringList paths;
            ~Cleanup()
            {
                for (const QString &path : paths)
                    QFile::remove(path);
            }
        } cleanup{{pipeLink, pipe, bell}};
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, pipeLink));
        writeFile(bell, "name: Be\x07ll\nkind: nickname\n");
        const Run result = run(arguments, false, 60000);
        QCOMPARE(QString::fromUtf8(result.err),
                 brokenTarget()
                     + QStringLiteral("Zorbel2: target file refused: %1: line 1: the name holds U+0007, which cannot be shown\n"
                                      "Zorbel2: target file refused: %2: not a plain file (a pipe, a device or a socket)\n")
                           .arg(bell, pipeLink));
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QString::fromUtf8(result.out), out);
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
        // Classic here writes A as "A0": told nothing, that is ordinary text.
        QTest::newRow("told nothing, plain characters stay") << QStringList{"--plain", "A0B0", "[Clan]Nick", "<3"}
                                                             << QByteArray() << "A0B0\n[Clan]Nick\n<3\n";
        QTest::newRow("told Classic") << QStringList{"--plain", "-s", "classic", "A0B0"} << QByteArray() << "AB\n";
        QTest::newRow("told a letter file") << QStringList{"--plain", "--letters", fixture("own.dat"), "A5B5", "A0B0"}
                                            << QByteArray() << "AB\nA0B0\n";
        QTest::newRow("told a letter file on standard input")
            << QStringList{"--plain", "--letters", "-", "A5B5"} << letterFile("5") << "AB\n";
        QTest::newRow("told a style written backwards")
            << QStringList{"--plain", "--style", "Backwards", QStringLiteral("Hi B\u00baA\u00ba")} << QByteArray() << "Hi AB\n";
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
        // Decided by the option table alone, whatever lies in styles/.
        QTest::newRow("--style is ours whatever the name") << QStringList{"--style", "Fusion"} << true;
        QTest::newRow("--style= is ours") << QStringList{"--style=Fusion"} << true;
        QTest::newRow("--style Classic is ours") << QStringList{"--style", "Classic"} << true;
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

    // A long input meets the same reasons again and again, and many others once: each
    // line's verdict names its own character or length, whatever came before it.
    void eachLineHasItsOwnReason()
    {
        QByteArray input;
        QByteArray expected;
        for (char32_t c = 0x100; c < 0x250; ++c) {
            if (c == 0x130)
                continue; // its small letter is i, which Strict takes: another reason
            const QString letter = QString::fromUcs4(&c, 1);
            const int extra = int(c % 30);
            const QString refused = letter + QStringLiteral("ab");
            const QString tooLong = letter + QString(8 + extra, u'a');
            input += (refused + u'\n' + tooLong + u'\n').toUtf8();
            const QString code = QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
            expected += (refused + QStringLiteral("\tStrict\t") + letter + QStringLiteral(" (U+") + code
                         + QStringLiteral(") not allowed\n") + tooLong + QStringLiteral("\tStrict\ttoo long: ")
                         + QString::number(9 + extra) + QStringLiteral(" of 8 characters\n"))
                            .toUtf8();
        }
        const Run result = runWithInput({"--check", "-t", "Strict", "-"}, input);
        QCOMPARE(result.exitCode, 1);
        const QList<QByteArray> got = result.out.split('\n');
        const QList<QByteArray> wanted = expected.split('\n');
        QCOMPARE(got.size(), wanted.size());
        for (qsizetype k = 0; k < got.size(); ++k)
            QCOMPARE(got[k], wanted[k]);
    }

    // A seed stands in for the clock whatever its value, the edges of its range too: the
    // same seed gives the same bytes twice, and another seed other bytes.
    void seedsAtTheirEdges()
    {
        // 4294967295 beside the largest: a seed cut to 32 bits would give the same.
        const QStringList seeds{"0", "1", "4294967295", "18446744073709551615"};
        QMap<QString, QByteArray> outputs;
        for (const QString &seed : seeds) {
            const QStringList arguments{"--seed", seed, "-w", "0", "-n", "50", "Nick"};
            const Run first = run(arguments);
            const Run second = run(arguments);
            QCOMPARE(first.exitCode, 0);
            QVERIFY2(first.out.count('\n') == 50, first.err.constData());
            QVERIFY2(first.out == second.out, qPrintable(QStringLiteral("--seed %1 gave two outputs").arg(seed)));
            for (auto other = outputs.cbegin(); other != outputs.cend(); ++other)
                QVERIFY2(other.value() != first.out,
                         qPrintable(QStringLiteral("--seed %1 and --seed %2 gave the same").arg(other.key(), seed)));
            outputs.insert(seed, first.out);
        }
    }

    // What goes in comes out whole or is refused: no control character reaches an output
    // line (it is shown as <U+XXXX>), a byte that is not UTF-8 is named as such and fits
    // nowhere, and nothing is silently dropped.
    void everyByteAccountedFor_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out"); // the whole of standard output
        QTest::addColumn<QByteArray>("err"); // the whole of standard error
        const Start direct = Start::Direct;
        const Start shell = Start::Shell;
        const QByteArray none;
        const QString loose = QStringLiteral("-t Loose");
        auto usage = [](const QByteArray &message) { return "Zorbel2: " + message + "\nTry 'Zorbel2 --help'\n"; };

        QTest::newRow("a tab keeps its columns")
            << shell << QStringList{"\"$Z\" --check", loose, "$'a\\tb'"} << none << 1
            << QByteArray("a<U+0009>b\tLoose\tU+0009 not allowed\n") << QByteArray();
        QTest::newRow("an escape sequence and a bell drive nothing")
            << shell << QStringList{"\"$Z\" --check", loose, "$'\\e[2J\\ax'"} << none << 1
            << QByteArray("<U+001B>[2J<U+0007>x\tLoose\tU+001B not allowed\n") << QByteArray();
        QTest::newRow("CR and NUL read back") << direct << QStringList{"--plain", "-"} << QByteArray("Ni\rck\nA\0B\n", 10)
                                              << 0 << QByteArray("Ni<U+000D>ck\nA<U+0000>B\n") << QByteArray();
        QTest::newRow("not UTF-8 on standard input")
            << direct << QStringList{"--check", "-t", "Loose", "-"} << QByteArray("N\xFFick\n") << 1
            << QByteArray("N<0xFF>ick\tLoose\tbyte 0xFF is not UTF-8\n") << QByteArray();
        QTest::newRow("not UTF-8 as an argument")
            << shell << QStringList{"\"$Z\" --check", loose, "$'N\\xffick'"} << none << 1
            << QByteArray("N<0xFF>ick\tLoose\tbyte 0xFF is not UTF-8\n") << QByteArray();
        QTest::newRow("not UTF-8 read back") << shell << QStringList{"\"$Z\" --plain $'\\xc3'"} << none << 0
                                             << QByteArray("<0xC3>\n") << QByteArray();
        QTest::newRow("a nick not UTF-8") << shell << QStringList{"\"$Z\" $'\\xffNick'"} << none << 2 << QByteArray()
                                          << usage("the nick cannot be used: byte 0xFF is not UTF-8");
        QTest::newRow("-l not UTF-8") << shell << QStringList{"\"$Z\" -l $'\\xfe' Nick"} << none << 2 << QByteArray()
                                      << usage("the text of -l cannot be used: byte 0xFE is not UTF-8");
        QTest::newRow("a nick on standard input not UTF-8")
            << direct << QStringList{"-n", "1", "-l", "", "--letters", fixture("own.dat"), "-"} << QByteArray("ab\nN\xFFick\n")
            << 2 << QByteArray("A5B5\n")
            << usage("the nick on line 2 of standard input cannot be used: byte 0xFF is not UTF-8");
        QTest::newRow("NUL in a nick on standard input")
            << direct << QStringList{"-n", "1", "-"} << QByteArray("Ni\0ck\nBob\n", 11) << 2 << QByteArray()
            << usage("the nick on line 1 of standard input holds a control character (U+0000), which has no place in a "
                     "variant");
        QTest::newRow("a byte-order mark inside an argument is kept")
            << direct << QStringList{"--check", "-t", "Loose", QStringLiteral("An\uFEFFna")} << none << 1
            << QStringLiteral("An\uFEFFna\tLoose\tU+FEFF not allowed\n").toUtf8() << QByteArray();
        QTest::newRow("an empty nick") << direct << QStringList{""} << none << 2 << QByteArray()
                                       << usage("the nick is empty");
        QTest::newRow("--plain from a folder") << shell << QStringList{"\"$Z\" --plain < /"} << none << 1 << QByteArray()
                                               << QByteArray("Zorbel2: cannot read standard input: Is a directory\n");
        QTest::newRow("--check from a folder")
            << shell << QStringList{"\"$Z\" --check -t Loose - < /"} << none << 1 << QByteArray()
            << QByteArray("Zorbel2: cannot read standard input: Is a directory\n");
        QTest::newRow("a style listed is a style opened") << direct << QStringList{"-s", "shout", "-l", "", "-n", "1", "ab"}
                                                          << none << 0 << QByteArray("A!B!\n") << QByteArray();
        QTest::newRow("a target a little off") << direct << QStringList{"-t", "loos", "ab"} << none << 2 << QByteArray()
                                               << usage("unknown target 'loos'; the nearest is 'Loose' (see --list-targets)");
    }
    void everyByteAccountedFor()
    {
        QFETCH(Start, start);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const Run result = run(arguments, false, 120000, start, input);
        // The broken fixture target is said first wherever targets are read.
        QByteArray said = result.err;
        said.replace(brokenTarget().toUtf8(), QByteArray());
        QCOMPARE(said, err);
        QCOMPARE(result.out, out);
        QCOMPARE(result.exitCode, status);
    }

    // A line typed by hand is answered at once, not when the input ends.
    void answersEachLineAtOnce_data()
    {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("--plain") << "--plain -" << QByteArray("Nick");
        QTest::newRow("--check") << "--check -t Loose -" << QByteArray("fits");
    }
    void answersEachLineAtOnce()
    {
        QFETCH(QString, verb);
        QFETCH(QByteArray, answer);
        // In a terminal of its own (echo off, so only the program's answer comes back).
        QProcess terminal;
        terminal.setProcessEnvironment(dataEnvironment());
        const QString command = QStringLiteral("stty -echo; exec '%1' %2").arg(m_full.filePath(QStringLiteral("Zorbel2")), verb);
        terminal.start(QStringLiteral("script"), {"-qfec", command, "/dev/null"});
        QVERIFY(terminal.waitForStarted());
        QTest::qWait(300); // stty first
        const QByteArray seen = answerToBoldNick(terminal, answer);
        terminal.closeWriteChannel();
        terminal.write("\x04"); // the end of the input, as a user types it
        QVERIFY2(seen.contains(answer), qPrintable(QStringLiteral("no answer while the input was open; got \"%1\"")
                                                       .arg(QString::fromUtf8(seen))));
        terminal.kill();
        terminal.waitForFinished();
    }

    // A program at the other end of two pipes has its answer to each line it wrote
    // before it writes the next, although the output is no terminal.
    void answersEachLineThroughPipes_data() { answersEachLineAtOnce_data(); }
    void answersEachLineThroughPipes()
    {
        QFETCH(QString, verb);
        QFETCH(QByteArray, answer);
        QProcess program;
        program.setProcessEnvironment(dataEnvironment());
        program.start(m_full.filePath(QStringLiteral("Zorbel2")), verb.split(u' '));
        QVERIFY(program.waitForStarted());
        for (int line = 1; line <= 2; ++line) {
            const QByteArray seen = answerToBoldNick(program, answer);
            QVERIFY2(seen.contains(answer), qPrintable(QStringLiteral("no answer to line %1 while the input was open; got \"%2\"")
                                                           .arg(line)
                                                           .arg(QString::fromUtf8(seen))));
        }
        program.closeWriteChannel();
        QVERIFY(program.waitForFinished(20000));
    }

    // Every option of the table is documented where users look: the manual page (where
    // roff writes a dash as \-) and the README.
    void everyOptionDocumented_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("roff");
        QTest::newRow("manual page") << QStringLiteral(ZORBEL2_SOURCE_DIR "/packaging/zorbel2.1") << true;
        QTest::newRow("README") << QStringLiteral(ZORBEL2_SOURCE_DIR "/README.md") << false;
    }
    void everyOptionDocumented()
    {
        QFETCH(QString, file);
        QFETCH(bool, roff);
        QFile document(file);
        QVERIFY2(document.open(QIODevice::ReadOnly), qPrintable(file));
        const QString text = QString::fromUtf8(document.readAll());
        QStringList missing;
        for (const CommandLineOption &option : commandLineOptions()) {
            const QStringList names = option.names.isEmpty() ? QStringList{QString()} : option.names;
            for (const QString &name : names) {
                QString spelling = name.isEmpty() ? QStringLiteral("--") : optionSpelling(name);
                if (roff)
                    spelling.replace(u'-', QStringLiteral("\\-"));
                // Whole: --list-styles does not stand for --list-style.
                const QRegularExpression written(QStringLiteral("(^|[^\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(spelling)));
                if (!text.contains(written))
                    missing.append(spelling);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not named: ") + missing.join(QStringLiteral(", "))));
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
