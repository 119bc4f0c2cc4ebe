// --check: for each text and each target, whether it fits; with --shown-on, for each
// text and each system named, whether it shows whole.
#include "Inputs.h"
#include "Messages.h"
#include "ParsedOptions.h"
#include "Utf8Output.h"
#include "Verbs.h"

#include <Platform.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// A target's or a system's column of a line's answer, made once: what follows the
// line as it is shown, from the tab before the name to the line's end.
struct Column
{
    Column(const Target *target, const ViewerSystem *system, const QString &name)
        : target(target), system(system), name((u'\t' + visibleText(name) + u'\t').toUtf8())
    {
    }

    const Target *target;       // either a target
    const ViewerSystem *system; // or a system
    QByteArray name;            // between tabs

    // The target's verdicts as they are written, each put into words once: a million
    // lines meet the same few again and again. A reason takes the place of the one
    // kept in its slot.
    QByteArray fits = name + "fits\n";
    struct Reason
    {
        TargetProblem problem;
        QByteArray written; // empty till one is kept
    };
    std::array<Reason, 1024> reasons{};

    // Writes the rest of the line for the text: "fits", "shows", or why not; returns
    // whether it passes.
    bool writeVerdict(const TargetText &text, Utf8Output &out)
    {
        if (!target)
            return writeShown(text, out);
        const TargetProblem problem = target->problemIn(text);
        if (!problem) {
            out.appendUtf8(fits);
            return true;
        }
        Reason &kept = reasons[qHash(problem) % reasons.size()];
        if (kept.written.isEmpty() || !(kept.problem == problem))
            kept = {problem, name + visibleText(target->words(problem)).toUtf8() + '\n'};
        out.appendUtf8(kept.written);
        return false;
    }

    bool writeShown(const TargetText &text, Utf8Output &out) const
    {
        out.appendUtf8(name);
        const std::vector<QString> unshown = unshownOn(text.text(), *system);
        if (unshown.empty())
            out.appendUtf8("shows");
        else
            out.appendVisible(QStringLiteral("boxes: ") + describeUnshown(unshown));
        out.appendUtf8("\n");
        return unshown.empty();
    }
};

// Writes a line's answers, one line of output for each column. Each checker keeps its
// own reasons in words, so that checkers can work side by side.
class LineChecker
{
public:
    explicit LineChecker(const std::vector<Column> &columns) : m_columns(columns) {}

    // Whether everything the line was checked against so far passed.
    bool allPass() const { return m_allPass; }

    void check(const QByteArray &line, Utf8Output &out)
    {
        // A byte that is not UTF-8 passes nothing: it is no character at all.
        int notUtf8 = -1;
        const QString text = decodeArgument(line, &notUtf8);
        const QByteArray shown = visibleLine(text, line);
        const TargetText checked(text);
        for (Column &column : m_columns) {
            out.appendUtf8(shown);
            if (notUtf8 >= 0) {
                out.appendUtf8(column.name);
                out.appendVisible(notUtf8Text(notUtf8));
                out.appendUtf8("\n");
                m_allPass = false;
            } else if (!column.writeVerdict(checked, out)) {
                m_allPass = false;
            }
        }
        out.linesEnded();
    }

private:
    std::vector<Column> m_columns;
    bool m_allPass = true;
};

// A thread kept for the whole run that checks its share of each batch into an output
// of its own, which the team writes out in turn.
class Helper
{
public:
    explicit Helper(const std::vector<Column> &columns) : m_checker(columns), m_thread([this] { run(); }) {}
    ~Helper()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_asked.notify_one();
        m_thread.join();
    }
    Helper(const Helper &) = delete;
    Helper &operator=(const Helper &) = delete;

    // Checks lines from to end of the batch, which stays as it is till answers().
    void start(const LineBatch &batch, qsizetype from, qsizetype end)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_share = {&batch, from, end};
            m_busy = true;
        }
        m_asked.notify_one();
    }
    // Waits for the share's answers.
    Utf8Output &answers()
    {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [this] { return !m_busy; });
        return m_output;
    }
    bool allPass()
    {
        answers();
        return m_checker.allPass();
    }

private:
    struct Share
    {
        const LineBatch *batch = nullptr;
        qsizetype from = 0;
        qsizetype end = 0;
    };

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_asked.wait(lock, [this] { return m_busy || m_stop; });
            if (m_stop)
                return;
            const Share share = m_share;
            lock.unlock();
            for (qsizetype k = share.from; k < share.end; ++k)
                m_checker.check(share.batch->lines[std::size_t(k)], m_output);
            lock.lock();
            m_busy = false;
            m_finished.notify_one();
        }
    }

    LineChecker m_checker;
    Utf8Output m_output;
    std::mutex m_mutex;
    std::condition_variable m_asked;
    std::condition_variable m_finished;
    Share m_share;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread; // last: it starts on what is above
};

// Lines are checked a batch at a time, the batch shared out among the processor's
// cores; the answers go out in the order of the lines. A batch too small to be worth
// sharing (a line typed by hand) is checked here alone. Batches are small enough for
// each helper's answers to stay in its cache till they go out.
class CheckerTeam
{
public:
    static constexpr qsizetype BatchLines = 1024;
    static constexpr qsizetype BatchBytes = 64 * 1024;

    explicit CheckerTeam(const std::vector<Column> &columns) : m_first(columns)
    {
        const unsigned cores = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 8);
        for (unsigned k = 1; k < cores; ++k) {
            try {
                m_helpers.push_back(std::make_unique<Helper>(columns));
            } catch (const std::system_error &) {
                break; // no more threads to be had: the lines are shared among fewer
            }
        }
    }

    bool allPass() const
    {
        return m_first.allPass()
            && std::all_of(m_helpers.begin(), m_helpers.end(), [](const auto &helper) { return helper->allPass(); });
    }

    void check(const LineBatch &batch, Utf8Output &out)
    {
        // The helpers keep their answers till they go out: a batch that holds a long
        // line is checked here, its answers going out as they are made.
        const bool shared = batch.count >= MinShared && batch.bytes <= 2 * BatchBytes;
        const qsizetype shares = shared ? qsizetype(m_helpers.size()) + 1 : 1;
        const qsizetype each = (batch.count + shares - 1) / shares;
        auto endOf = [&](qsizetype share) { return std::min(batch.count, (share + 1) * each); };
        for (qsizetype share = 1; share < shares; ++share)
            m_helpers[std::size_t(share - 1)]->start(batch, std::min(batch.count, share * each), endOf(share));
        try {
            for (qsizetype k = 0; k < endOf(0); ++k)
                m_first.check(batch.lines[std::size_t(k)], out);
        } catch (...) {
            // The batch must outlive the helpers' work on it.
            for (qsizetype share = 1; share < shares; ++share)
                m_helpers[std::size_t(share - 1)]->answers();
            throw;
        }
        for (qsizetype share = 1; share < shares; ++share)
            out.writeFrom(m_helpers[std::size_t(share - 1)]->answers());
    }

private:
    static constexpr qsizetype MinShared = 64;

    LineChecker m_first;
    std::vector<std::unique_ptr<Helper>> m_helpers;
};
} // namespace

int checkTexts(const ParsedOptions &options)
{
    std::optional<ShownOn> shownOn;
    if (options.isSet(OptionId::ShownOn)) {
        QString message;
        shownOn = shownOnFrom(options.value(OptionId::ShownOn), &message);
        if (!shownOn)
            return usageError(message);
    }
    std::vector<Column> columns;
    // The targets: all of them, --target's alone, or none when only systems are asked about.
    TargetList list;
    if (options.isSet(OptionId::Target) || !shownOn) {
        list = loadTargetsSaying();
        if (options.isSet(OptionId::Target)) {
            const QString name = options.value(OptionId::Target);
            const Target *target = findTarget(list, name);
            if (!target)
                return unknownTarget(list, name);
            columns.emplace_back(target, nullptr, target->name);
        } else {
            for (const Target &target : list.targets)
                columns.emplace_back(&target, nullptr, target.name);
        }
    }
    if (shownOn) {
        for (const ViewerSystem &system : shownOn->systems())
            columns.emplace_back(nullptr, &system, system.name);
    }
    CheckerTeam team(columns);
    Utf8Output out(stdout);
    const int read = forEachBatch(options.positional(), CheckerTeam::BatchLines, CheckerTeam::BatchBytes, out,
                                  [&](const LineBatch &batch) {
                                      team.check(batch, out);
                                      return !out.failed(); // no reader left: stop reading
                                  });
    const int finished = finishOutput(out, QStringLiteral("the output"));
    if (finished != ExitDone)
        return finished;
    if (read != ExitDone)
        return read;
    return team.allPass() ? ExitDone : ExitFileFailure;
}
