// The command line's speed and memory: 1,000,000 variants of a 12-letter nick with
// random decorations, written to /dev/null by the real program, with and without a seed;
// the same for a strict target and a loose one; and --check over a million lines.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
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

// Runs the program to /dev/null; the peak memory is the child's own, from wait4().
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
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    process.waitForFinished(1000);
    return result;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString program = QStringLiteral(ZORBEL2_PROGRAM);
    const QString nick = QStringLiteral("TheNickName1"); // 12 characters, 11 letters
    QTextStream out(stdout);
    // A seed takes the clock's place on every draw; it must cost nothing.
    for (const QStringList &seed : {QStringList(), QStringList{QStringLiteral("--seed"), QStringLiteral("42")}}) {
        for (const QString &width : {QStringLiteral("0"), QStringLiteral("5")}) {
            const int count = 1000000;
            const Result big = runProgram(program, seed + QStringList{"-n", QString::number(count), "-w", width, nick});
            const Result small = runProgram(program, seed + QStringList{"-n", "10", "-w", width, nick});
            if (!big.ok || !small.ok) {
                out << "the program failed\n";
                return 1;
            }
            out << (seed.isEmpty() ? "" : "--seed 42 ") << "-w " << width << ": " << count << " variants in "
                << qRound64(big.seconds * 1000) << " ms, " << qRound64(count / big.seconds / 1000)
                << " thousand a second (goal 1000); peak memory " << big.peakKilobytes << " KB against " << small.peakKilobytes << " KB for 10 variants\n";
        }
    }
    for (const QString &target : {QStringLiteral("Epic Games display name"), QStringLiteral("Discord nickname")}) {
        const int count = 1000000;
        const Result big = runProgram(program, {"-n", QString::number(count), "-t", target, nick});
        if (!big.ok) {
            out << "the program failed for " << target << "\n";
            return 1;
        }
        out << "-t '" << target << "': " << count << " variants in " << qRound64(big.seconds * 1000) << " ms, "
            << qRound64(count / big.seconds / 1000) << " thousand a second (goal 1000)\n";
    }
    // A million lines of variants to check against every shipped target.
    QTemporaryFile lines;
    if (!lines.open())
        return 1;
    {
        QProcess make;
        make.setStandardOutputFile(lines.fileName());
        make.start(program, {"-n", "1000000", "-w", "0", nick});
        if (!make.waitForFinished(600000))
            return 1;
    }
    const Result checked = runProgram(program, {"--check", "-"}, lines.fileName());
    out << "--check of 1000000 lines against every target in " << qRound64(checked.seconds * 1000) << " ms, "
        << qRound64(1000000 / checked.seconds / 1000) << " thousand lines a second\n";
    return 0;
}
