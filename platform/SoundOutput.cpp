#include "SoundOutput.h"

#include <pcaudiolib/audio.h>

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <type_traits>

namespace {

struct Api
{
    decltype(&create_audio_device_object) create = nullptr;
    decltype(&audio_object_open) open = nullptr;
    decltype(&audio_object_write) write = nullptr;
    decltype(&audio_object_drain) drain = nullptr;
    decltype(&audio_object_flush) flush = nullptr;
    decltype(&audio_object_close) close = nullptr;
    decltype(&audio_object_destroy) destroy = nullptr;
    decltype(&audio_object_strerror) strerror = nullptr;
    bool complete = false;
};

// ALSA writes its own diagnostics to standard error ("ALSA lib confmisc.c:855:
// (parse_card) cannot find card '0'" and seven more) when there is no sound card; the
// user gets our one line instead.
void quietAlsa(const char *, int, const char *, int, const char *, ...) {}
using AlsaErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);

const Api &api()
{
    static const Api loaded = [] {
        Api a;
        QLibrary library(QStringLiteral("pcaudio"), 0);
        if (!library.load())
            return a;
        auto find = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            return function != nullptr;
        };
        a.complete = find(a.create, "create_audio_device_object") && find(a.open, "audio_object_open")
                     && find(a.write, "audio_object_write") && find(a.drain, "audio_object_drain")
                     && find(a.flush, "audio_object_flush") && find(a.close, "audio_object_close")
                     && find(a.destroy, "audio_object_destroy") && find(a.strerror, "audio_object_strerror");
        // ALSA comes in with the library; its handler is looked up among what it loaded.
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto setHandler = reinterpret_cast<SetHandler>(library.resolve("snd_lib_error_set_handler")))
            setHandler(quietAlsa);
        return a;
    }();
    return loaded;
}

// One sound at a time: a second Listen waits for the first to be stopped.
QMutex &deviceMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

QString playSound(const qint16 *samples, qsizetype count, int sampleRate, const std::atomic_bool *stop)
{
    const Api &a = api();
    if (!a.complete)
        return QStringLiteral("the sound library libpcaudio.so.0 cannot be loaded");

    QMutexLocker lock(&deviceMutex());
    audio_object *device = a.create(nullptr, "Zorbel2", "Listen");
    if (!device)
        return QStringLiteral("no audio device to speak on");
    const int opened = a.open(device, AUDIO_OBJECT_FORMAT_S16LE, quint32(sampleRate), 1);
    if (opened != 0) {
        const QString why = QString::fromLocal8Bit(a.strerror(device, opened));
        a.destroy(device);
        return QStringLiteral("no audio device to speak on (") + why + u')';
    }

    // A tenth of a second a write, so stopping is heard at once.
    const qsizetype block = std::max(1, sampleRate / 10);
    QString problem;
    bool stopped = false;
    for (qsizetype at = 0; at < count; at += block) {
        if (stop && stop->load()) {
            stopped = true;
            break;
        }
        const qsizetype n = std::min(block, count - at);
        const int written = a.write(device, samples + at, size_t(n) * sizeof(qint16));
        if (written != 0) {
            problem = QStringLiteral("the audio device stopped (") + QString::fromLocal8Bit(a.strerror(device, written)) + u')';
            break;
        }
    }
    if (stopped || !problem.isEmpty())
        a.flush(device);
    else
        a.drain(device);
    a.close(device);
    a.destroy(device);
    return problem;
}
