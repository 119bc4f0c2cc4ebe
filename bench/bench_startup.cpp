// Start-up against its floor: the time from exec to the first mapped window, to its
// first drawn frame, and the peak memory when it was mapped, for the program and for a
// bare Qt window of its size, started the same way in turns. Needs an X server without a window manager
// (bench/run starts one with xvfb-run).
//
// Usage: bench_startup [RUNS [PROGRAM [FLOOR]]]
//            RUNS of each (default 21) after one unmeasured run of each; PROGRAM and
//            FLOOR stand in for the program and the bare window, to set one build of
//            the program against another
//        bench_startup --once COMMAND [ARGUMENTS...]
//            runs the command once and interrupts it when its window is mapped,
//            so a profiler around the program writes out what start-up cost, e.g.
//            bench_startup --once valgrind --tool=callgrind build/Zorbel2
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    double mappedMs = 0; // the window is on the screen
    double drawnMs = 0;  // and its first frame is drawn
    double mib = 0;      // peak memory when it was mapped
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

// Whether the process is the one started or one of its descendants (a profiler may
// run the program as its child).
bool startedBy(pid_t process, pid_t started)
{
    for (int depth = 0; process > 1 && depth < 8; ++depth) {
        if (process == started)
            return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) state ppid ...": the name may hold spaces, so count after the ')'.
        const QByteArray text = stat.readAll();
        process = pid_t(text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toInt());
    }
    return false;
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
        // A black backdrop under every window started: where the last one was, the
        // screen is black again, so what it drew is never taken for a new frame.
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t backdrop = xcb_generate_id(m_connection);
        const uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, backdrop, m_root, 0, 0, screen->width_in_pixels,
                          screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(m_connection, backdrop);
        xcb_flush(m_connection);
    }
    ~Display() { xcb_disconnect(m_connection); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    bool ok() const { return !xcb_connection_has_error(m_connection) && m_pidAtom != XCB_ATOM_NONE; }

    // Waits for a window of the process to be mapped and returns it; none after
    // timeoutMs or when the process ended first.
    xcb_window_t waitForMap(pid_t pid, int timeoutMs)
    {
        const double end = nowMs() + timeoutMs;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
                std::free(event);
                if (mapped && startedBy(ownerOf(window), pid))
                    return window;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return XCB_NONE;
            const int left = int(end - nowMs());
            if (left <= 0 || xcb_connection_has_error(m_connection))
                return XCB_NONE;
            poll(&fd, 1, std::min(left, 50));
        }
    }

    // Waits until the window's middle shows white: both windows have a list there, so
    // their first frame has been drawn. False after timeoutMs.
    bool waitForFirstFrame(xcb_window_t window, int timeoutMs)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr), &std::free);
        if (!geometry || geometry->depth < 24)
            return false;
        // A 4 x 4 patch, so the root's weave showing through is never taken for white.
        const int16_t x = int16_t(geometry->width / 2);
        const int16_t y = int16_t(geometry->height / 2);
        const double end = nowMs() + timeoutMs;
        while (nowMs() < end) {
            std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
                xcb_get_image_reply(m_connection,
                                    xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 4, 4,
                                                  ~0u),
                                    nullptr),
                &std::free);
            if (!image)
                return false;
            const uint8_t *pixels = xcb_get_image_data(image.get());
            const int length = xcb_get_image_data_length(image.get());
            bool white = length >= 64;
            for (int i = 0; white && i < 16; ++i) // 32 bits a pixel: blue, green, red, unused
                white = pixels[4 * i] == 0xff && pixels[4 * i + 1] == 0xff && pixels[4 * i + 2] == 0xff;
            if (white)
                return true;
            usleep(250);
        }
        return false;
    }

    // Lets the server and the system finish with the program just ended.
    void settle()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
        usleep(100000);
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

// With ownGroup the process leads a process group of its own, so the profiler around
// the program and the program itself can be told to end together.
pid_t start(char *const argv[], bool quiet, bool ownGroup = false)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : 0;
}

// Starts the program with its output on /dev/null, waits for its window, reads its
// peak memory at once, waits for the first frame and ends the program.
bool measure(Display &display, const QByteArray &program, Sample *sample)
{
    char *argv[] = {const_cast<char *>(program.constData()), nullptr};
    const double begin = nowMs();
    const pid_t pid = start(argv, true);
    if (pid == 0)
        return false;
    const xcb_window_t window = display.waitForMap(pid, 20000);
    sample->mappedMs = nowMs() - begin;
    sample->mib = peakMiB(pid);
    const bool drawn = window != XCB_NONE && display.waitForFirstFrame(window, 20000);
    sample->drawnMs = nowMs() - begin;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    display.settle();
    return drawn && sample->mib > 0;
}

int runOnce(Display &display, char *argv[], QTextStream &out)
{
    const double begin = nowMs();
    const pid_t pid = start(argv, false, true);
    if (pid == 0)
        return 1;
    const xcb_window_t window = display.waitForMap(pid, 600000);
    const double ms = nowMs() - begin;
    const bool mapped = window != XCB_NONE;
    if (mapped && qEnvironmentVariableIsSet("BENCH_FRAME")) {
        display.waitForFirstFrame(window, 600000);
        out << "first frame after " << nowMs() - begin << " ms\n";
    }
    // An interrupt, as from the terminal: valgrind and perf stat write out what they saw.
    kill(-pid, SIGINT);
    waitpid(pid, nullptr, 0);
    if (!mapped)
        return 1;
    out << "first window after " << ms << " ms\n";
    return 0;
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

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
    if (argc > 2 && qstrcmp(argv[1], "--once") == 0)
        return runOnce(display, argv + 2, out);

    const QByteArray programs[] = {argc > 2 ? QByteArray(argv[2]) : QByteArrayLiteral(ZORBEL2_PROGRAM),
                                   argc > 3 ? QByteArray(argv[3]) : QByteArrayLiteral(BARE_WINDOW_PROGRAM)};
    std::vector<double> mapped[2];
    std::vector<double> drawn[2];
    std::vector<double> mib[2];
    for (int run = -1; run < runs; ++run) {
        // Each goes first in every other round: the one after another's end is slower.
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (turn + run + 1) % 2;
            Sample sample;
            if (!measure(display, programs[which], &sample)) {
                out << "start-up: " << programs[which] << " showed no window\n";
                return 1;
            }
            if (run >= 0) { // the first run of each only warms the caches
                mapped[which].push_back(sample.mappedMs);
                drawn[which].push_back(sample.drawnMs);
                mib[which].push_back(sample.mib);
            }
        }
    }

    const double shown[] = {median(mapped[0]), median(mapped[1])};
    const double frame[] = {median(drawn[0]), median(drawn[1])};
    const double memory[] = {median(mib[0]), median(mib[1])};
    out << qSetRealNumberPrecision(1) << Qt::fixed;
    out << "start-up, median of " << runs << " alternating runs:  window shown   first frame   peak memory\n";
    out << "  " << QFileInfo(QString::fromLocal8Bit(programs[0])).fileName().leftJustified(34) << qSetFieldWidth(8) << shown[0] << qSetFieldWidth(0) << " ms  "
        << qSetFieldWidth(8) << frame[0] << qSetFieldWidth(0) << " ms  " << qSetFieldWidth(8) << memory[0]
        << qSetFieldWidth(0) << " MiB\n";
    out << "  " << QFileInfo(QString::fromLocal8Bit(programs[1])).fileName().leftJustified(34) << qSetFieldWidth(8) << shown[1] << qSetFieldWidth(0) << " ms  "
        << qSetFieldWidth(8) << frame[1] << qSetFieldWidth(0) << " ms  " << qSetFieldWidth(8) << memory[1]
        << qSetFieldWidth(0) << " MiB\n";
    out << qSetRealNumberPrecision(2) << "  ratio (goal at most 1.15)           " << qSetFieldWidth(8)
        << shown[0] / shown[1] << qSetFieldWidth(0) << "     " << qSetFieldWidth(8) << frame[0] / frame[1]
        << qSetFieldWidth(0) << "     " << qSetFieldWidth(8) << memory[0] / memory[1] << qSetFieldWidth(0) << "\n";
    return 0;
}
