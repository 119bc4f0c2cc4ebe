// Checking text against a target's rules: one long line against a rule line of
// thousands of single characters, and reading every shipped target.
#include <Engine.h>

#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

namespace {
double secondsOf(const std::function<void()> &work, int rounds)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e9 / rounds;
}
} // namespace

int main()
{
    QTextStream out(stdout);

    // An allow: of 5,000 single characters, every other one from U+4E00, and a line of
    // 200,000 of them that fits, so every character is looked up.
    QStringList items;
    QString line;
    for (char32_t c = 0x4E00; c < 0x4E00 + 2 * 5000; c += 2)
        items.append(QString::fromUcs4(&c, 1));
    for (int i = 0; i < 200000; ++i) {
        const char32_t c = 0x4E00 + 2 * char32_t(i % 5000);
        line += QString::fromUcs4(&c, 1);
    }
    const QString file = QStringLiteral("name: Many\nlength: 1-\nallow: ") + items.join(u' ') + u'\n';
    QString error;
    std::optional<Target> target;
    const double parsing = secondsOf([&] { target = parseTarget(file, QStringLiteral("many.target"), &error); }, 20);
    if (!target) {
        out << error << '\n';
        return 1;
    }
    QString problem;
    const double checking = secondsOf([&] { problem = target->firstProblem(line); }, 20);
    out << "target of 5,000 single characters: read in " << parsing * 1e3 << " ms; a line of 200,000 characters checked in "
        << checking * 1e3 << " ms (" << (problem.isEmpty() ? QStringLiteral("fits") : problem) << ")\n";

    // The same line against every rule kind at once: one script, no compatibility
    // characters, marks counted.
    const QString strict = QStringLiteral("name: Strict\nlength: 1-\nallow: ") + items.join(u' ')
        + QStringLiteral("\nscripts: one\ncompatibility-characters: no\nmarks-per-character: 1\nnot-together: _\n");
    target = parseTarget(strict, QStringLiteral("strict.target"), &error);
    const double checkingAll = secondsOf([&] { problem = target->firstProblem(line); }, 20);
    out << "the same with scripts, compatibility characters and marks: " << checkingAll * 1e3 << " ms\n";

    TargetList shipped;
    const double loading = secondsOf([&] { shipped = loadTargets({QStringLiteral(ZORBEL2_TARGETS_DIR)}); }, 20);
    out << "the " << shipped.targets.size() << " shipped targets read in " << loading * 1e3 << " ms\n";
    return 0;
}
