// Start-up against its floor: the time from exec to the first mapped window and the
// peak memory at that moment, for the program and for a bare Qt window of its size,
// started the same way in turns. Needs an X server without a window manager
// (bench/run starts one with xvfb-run).
//
// Usage: bench_startup [RUNS]   (default 11 of each, after one unmeasured run of each)
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
struct Sample
{
    double ms = 0;
    double mib = 0;
};

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// VmHWM of a process: the peak of its resident memory so far.
double peakMiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

class Display
{
public:
    Display() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // Top-level windows are mapped as children of the root.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        m_pidAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        xcb_flush(m_connection);
    }
    ~Display() { xcb_disconnect(m_connection); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    bool ok() const { return !xcb_connection_has_error(m_connection) && m_pidAtom != XCB_ATOM_NONE; }

    // Waits for a window of the process to be mapped; false after timeoutMs or when the
    // process ended first.
    bool waitForMap(pid_t pid, int timeoutMs)
    {
        const double end = nowMs() + timeoutMs;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
                std::free(event);
                if (mapped && ownerOf(window) == pid)
                    return true;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return false;
            const int left = int(end - nowMs());
            if (left <= 0 || xcb_connection_has_error(m_connection))
                return false;
            poll(&fd, 1, std::min(left, 50));
        }
    }

private:
    pid_t ownerOf(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                                   nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return 0;
        return pid_t(*static_cast<const uint32_t *>(xcb_get_property_value(reply.get())));
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
};

// Starts the program with its output on /dev/null, waits for its window, stops it at
// once so its memory is read at that moment, and ends it.
bool measure(Display &display, const QByteArray &program, Sample *sample)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program.constData()), nullptr};
    pid_t pid = 0;
    const double start = nowMs();
    const int error = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    const bool mapped = display.waitForMap(pid, 20000);
    sample->ms = nowMs() - start;
    kill(pid, SIGSTOP);
    sample->mib = peakMiB(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return mapped && sample->mib > 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

    // Both start with no settings of their own and the same surroundings; the program's
    // counters go to a folder of their own, never to the user's.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                         | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toLocal8Bit());
    qunsetenv("QT_QPA_PLATFORM");

    Display display;
    if (!display.ok()) {
        out << "start-up: no X display (bench/run starts one with xvfb-run)\n";
        return 1;
    }
    const QByteArray programs[] = {QByteArrayLiteral(ZORBEL2_PROGRAM), QByteArrayLiteral(BARE_WINDOW_PROGRAM)};
    std::vector<double> ms[2];
    std::vector<double> mib[2];
    for (int run = -1; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            Sample sample;
            if (!measure(display, programs[which], &sample)) {
                out << "start-up: " << programs[which] << " showed no window\n";
                return 1;
            }
            if (run >= 0) { // the first run of each only warms the caches
                ms[which].push_back(sample.ms);
                mib[which].push_back(sample.mib);
            }
        }
    }

    const double time[] = {median(ms[0]), median(ms[1])};
    const double memory[] = {median(mib[0]), median(mib[1])};
    out << qSetRealNumberPrecision(1) << Qt::fixed;
    out << "start-up to the first shown window, median of " << runs << " alternating runs:\n";
    out << "  Zorbel2      " << time[0] << " ms  " << memory[0] << " MiB peak\n";
    out << "  bare window  " << time[1] << " ms  " << memory[1] << " MiB peak\n";
    out << qSetRealNumberPrecision(2) << "  ratio        " << time[0] / time[1] << "      " << memory[0] / memory[1]
        << " (goal at most 1.15 each)\n";
    return 0;
}
