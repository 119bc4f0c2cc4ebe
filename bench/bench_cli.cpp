// The command line's speed and memory, each row beside its floor, measured in one run:
// - making 1,000,000 variants of a 12-letter nick (with and without a seed), and for a
//   strict and a loose target against plain making;
// - --check of 1,000,000 lines against every target, and --plain of the same lines,
//   against cat of them;
// - the peak memory of --check and --plain over 50 MB of standard input.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>

#include <sys/resource.h>
#include <sys/wait.h>

namespace {
struct Result
{
    double seconds = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

// Runs a program to /dev/null; the peak memory is the child's own, from wait4().
// Exit status 1 (a text that does not fit) counts as done for --check.
Result runProgram(const QString &program, const QStringList &arguments, const QString &input = QString())
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Result result;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForStarted())
        return result;
    // Reap the child ourselves to read its resource usage.
    int status = 0;
    rusage usage{};
    const pid_t pid = pid_t(process.processId());
    if (wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    result.peakKilobytes = usage.ru_maxrss;
    result.ok = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
    process.waitForFinished(1000);
    return result;
}

// The best of a few runs: the machine's other work only ever adds.
Result best(const QString &program, const QStringList &arguments, const QString &input = QString(), int runs = 3)
{
    Result fastest;
    for (int i = 0; i < runs; ++i) {
        const Result r = runProgram(program, arguments, input);
        if (!r.ok)
            return r;
        if (!fastest.ok || r.seconds < fastest.seconds)
            fastest = r;
    }
    return fastest;
}

QString ms(double seconds)
{
    return QString::number(qRound64(seconds * 1000)) + QStringLiteral(" ms");
}

QString perSecond(double count, double seconds)
{
    return QString::number(count / seconds / 1e6, 'f', 2) + QStringLiteral(" M/s");
}

// Lines of variants added to a file, made by the program itself; says why when it
// cannot make them.
bool makeLines(const QString &program, const QString &file, const QStringList &arguments)
{
    QProcess make;
    make.setStandardOutputFile(file, QIODevice::Append);
    make.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    make.start(program, arguments);
    if (make.waitForFinished(600000) && make.exitCode() == 0)
        return true;
    QTextStream(stderr) << "could not make the lines to measure with: " << program << ' ' << arguments.join(u' ') << "\n";
    return false;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString program = QStringLiteral(ZORBEL2_PROGRAM);
    const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
    const QString nick = QStringLiteral("TheNickName1"); // 12 characters, 11 letters
    const int million = 1000000;
    QTextStream out(stdout);

    // Making variants; a seed takes the clock's place on every draw and must cost nothing.
    Result plain;
    for (const QStringList &seed : {QStringList(), QStringList{QStringLiteral("--seed"), QStringLiteral("42")}}) {
        for (const QString &width : {QStringLiteral("0"), QStringLiteral("5")}) {
            const Result big = best(program, seed + QStringList{"-n", QString::number(million), "-w", width, nick});
            const Result small = runProgram(program, seed + QStringList{"-n", "10", "-w", width, nick});
            if (!big.ok || !small.ok) {
                out << "the program failed\n";
                return 1;
            }
            if (seed.isEmpty() && width == QLatin1String("5"))
                plain = big;
            out << "make " << (seed.isEmpty() ? "" : "--seed 42 ") << "-w " << width << ": " << perSecond(million, big.seconds)
                << " (goal 1 M/s); peak memory " << big.peakKilobytes << " KB against " << small.peakKilobytes
                << " KB for 10 variants\n";
        }
    }
    for (const QString &target : {QStringLiteral("Epic Games display name"), QStringLiteral("Discord nickname")}) {
        const Result big = best(program, {"-n", QString::number(million), "-t", target, nick});
        if (!big.ok) {
            out << "the program failed for " << target << "\n";
            return 1;
        }
        out << "make -t '" << target << "': " << perSecond(million, big.seconds) << "; plain making "
            << perSecond(million, plain.seconds) << " (goal: at least 1 M/s)\n";
    }

    // A million lines of variants to check and read back.
    QTemporaryFile lines;
    if (!lines.open() || !makeLines(program, lines.fileName(), {"-n", QString::number(million), "-w", "0", nick}))
        return 1;
    const Result catted = best(cat, {}, lines.fileName());
    const Result checked = best(program, {"--check", "-"}, lines.fileName());
    const Result read = best(program, {"--plain", "-"}, lines.fileName());
    out << "--check of 1000000 lines against every target: " << ms(checked.seconds) << " (goal: at most 1000 ms; "
        << "before: 9000-11000 ms); cat of them " << ms(catted.seconds) << "\n";
    out << "--plain of 1000000 lines: " << ms(read.seconds) << ", " << perSecond(million, read.seconds)
        << " (goal: at least 1 M lines/s); cat of them " << ms(catted.seconds) << "\n";

    // 50 MB of short lines through both, in the same memory as a few lines; a run makes
    // at most a million.
    QTemporaryFile big;
    if (!big.open())
        return 1;
    for (int run = 0; run < 2; ++run) {
        if (!makeLines(program, big.fileName(), {"-n", QString::number(million), "-w", "3", nick}))
            return 1;
    }
    for (const QString &verb : {QStringLiteral("--check"), QStringLiteral("--plain")}) {
        const Result r = runProgram(program, {verb, "-"}, big.fileName());
        out << verb << " of " << QFileInfo(big).size() / 1000000 << " MB: peak memory " << r.peakKilobytes / 1024
            << " MB (goal: under 64 MB)" << (r.ok ? "" : ", failed") << "\n";
    }

    // Long lines among short ones take no more memory than one of them alone: the
    // room of a long line is not kept, and its answers go out as they are made.
    QTemporaryFile one;
    QTemporaryFile many;
    if (!one.open() || !many.open())
        return 1;
    const QByteArray longLine = QByteArray(5000000, 'x') + '\n';
    one.write(longLine);
    for (int k = 0; k < 4; ++k) {
        for (int n = 0; n < 1500; ++n)
            many.write(QByteArray("ab").repeated(n % 40 + 1) + '\n');
        many.write(longLine);
    }
    one.flush();
    many.flush();
    const Result alone = runProgram(program, {"--check", "-"}, one.fileName());
    const Result among = runProgram(program, {"--check", "-"}, many.fileName());
    out << "--check of four 5 MB lines among 6000 short ones: peak memory " << among.peakKilobytes / 1024
        << " MB; of one of them alone " << alone.peakKilobytes / 1024 << " MB"
        << (alone.ok && among.ok ? "" : ", failed") << "\n";
    return 0;
}
