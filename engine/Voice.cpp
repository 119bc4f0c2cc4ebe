#include "Voice.h"

#include <espeak-ng/espeak_ng.h>

#include <QLibrary>
#include <QMutexLocker>

#include <algorithm>
#include <memory>
#include <type_traits>

// The library's functions, found by name when it is loaded. The declarations come from
// its own header, so a changed signature fails to build here rather than at run time.
struct Voice::Api
{
    decltype(&espeak_ng_InitializePath) initializePath = nullptr;
    decltype(&espeak_ng_Initialize) initialize = nullptr;
    decltype(&espeak_ng_ClearErrorContext) clearErrorContext = nullptr;
    decltype(&espeak_ng_InitializeOutput) initializeOutput = nullptr;
    decltype(&espeak_ng_GetSampleRate) sampleRate = nullptr;
    decltype(&espeak_ng_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_ng_SetParameter) setParameter = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_ng_Synthesize) synthesize = nullptr;
    decltype(&espeak_ng_Synchronize) synchronize = nullptr;
    decltype(&espeak_TextToPhonemes) textToPhonemes = nullptr;
    decltype(&espeak_ng_GetStatusCodeMessage) statusMessage = nullptr;
    decltype(&espeak_ng_Terminate) terminate = nullptr;
};

namespace {

// Where the synthesis callback puts what it is handed. The library calls back on the
// thread that asked for the speech, during that call, with no pointer of ours.
struct Collector
{
    QVector<qint16> *samples = nullptr;
    qint64 sampleCount = 0;
    int words = 0;
};
thread_local Collector *t_collector = nullptr;

// Enough for the notes of a long list; a million variants on the command line do not
// keep them all.
constexpr int MeasuredKept = 4096;

// espeak_TextToPhonemes: bit 1 asks for IPA.
constexpr int PhonemesInIpa = 0x02;

// What is no consonant in the voice's IPA: vowels, length and stress marks (and the
// other modifier letters), the marks on a letter, and what parts words and syllables.
bool isConsonant(char32_t c)
{
    static const QString notConsonants = QStringLiteral(
        "iy\u0268\u0289\u026F\u026A\u028F\u028Aeo\u00F8\u0258\u0275\u0264\u0259\u025B\u0153\u025C"
        "\u025E\u028C\u0254\u00E6\u0250a\u0276\u0251\u0252\u1D7B\u025A\u025Du"
        "\u02D0\u02D1\u02C8\u02CC\u203F.|_-' ");
    if (c < 0x10000 && notConsonants.contains(QChar(char16_t(c))))
        return false;
    return QChar::isLetter(c) && QChar::category(c) != QChar::Letter_Modifier;
}

// One spelling for the sounds the voice writes in more than one way.
char32_t plainConsonant(char32_t c)
{
    switch (c) {
    case U'\u0279': // the English r
    case U'\u027E': // a tapped r
    case U'\u0281': // a French r
        return U'r';
    case U'\u026B': // a dark l
        return U'l';
    case U'\u0261': // the IPA g
        return U'g';
    default:
        return c;
    }
}

int synthCallback(short *wav, int count, espeak_EVENT *events)
{
    Collector *collector = t_collector;
    if (!collector)
        return 0;
    if (wav && count > 0) {
        collector->sampleCount += count;
        if (QVector<qint16> *samples = collector->samples) {
            const qsizetype at = samples->size();
            if (samples->capacity() < at + count)
                samples->reserve(std::max<qsizetype>(2 * samples->capacity(), at + count));
            samples->resize(at + count);
            std::copy(wav, wav + count, samples->begin() + at);
        }
    }
    for (const espeak_EVENT *event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        // Positions count from 1: a word at 0, which the voice sometimes tells at the end
        // of a text after letters said one by one, is no word of the text.
        if (event->type == espeakEVENT_WORD && event->text_position > 0)
            ++collector->words;
    }
    return 0;
}

} // namespace

Voice::Voice(const QString &library, int libraryVersion)
    : m_libraryName(library), m_libraryVersion(libraryVersion)
{
}

Voice::~Voice()
{
    if (m_api && m_sampleRate > 0)
        m_api->terminate();
    delete m_api;
    delete m_library; // not unloaded: the library's own exit handlers may still need it
}

Voice &Voice::program()
{
    static Voice voice;
    return voice;
}

QString Voice::problem()
{
    QMutexLocker lock(&m_mutex);
    load();
    return m_problem;
}

bool Voice::load()
{
    if (m_tried)
        return m_problem.isEmpty();
    m_tried = true;

    m_library = new QLibrary(m_libraryName, m_libraryVersion);
    if (!m_library->load()) {
        m_problem = QStringLiteral("the speech library lib%1.so.%2 cannot be loaded").arg(m_libraryName).arg(m_libraryVersion);
        return false;
    }
    auto api = std::make_unique<Api>();
    bool complete = true;
    auto find = [&](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(m_library->resolve(name));
        complete = complete && function;
    };
    find(api->initializePath, "espeak_ng_InitializePath");
    find(api->initialize, "espeak_ng_Initialize");
    find(api->clearErrorContext, "espeak_ng_ClearErrorContext");
    find(api->initializeOutput, "espeak_ng_InitializeOutput");
    find(api->sampleRate, "espeak_ng_GetSampleRate");
    find(api->setVoiceByName, "espeak_ng_SetVoiceByName");
    find(api->setParameter, "espeak_ng_SetParameter");
    find(api->setSynthCallback, "espeak_SetSynthCallback");
    find(api->synthesize, "espeak_ng_Synthesize");
    find(api->synchronize, "espeak_ng_Synchronize");
    find(api->textToPhonemes, "espeak_TextToPhonemes");
    find(api->statusMessage, "espeak_ng_GetStatusCodeMessage");
    find(api->terminate, "espeak_ng_Terminate");
    if (!complete) {
        m_problem = QStringLiteral("the speech library lib%1.so.%2 is not eSpeak NG").arg(m_libraryName).arg(m_libraryVersion);
        return false;
    }

    auto say = [&](espeak_ng_STATUS status, const char *what) {
        char message[256] = {};
        api->statusMessage(status, message, sizeof message);
        m_problem = QString::fromLatin1(what) + QStringLiteral(" (") + QString::fromLocal8Bit(message) + u')';
    };
    // The data folder: $ESPEAK_DATA_PATH, else ~/espeak-ng-data, else the system's.
    api->initializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = api->initialize(&context);
    api->clearErrorContext(&context);
    if (status != ENS_OK) {
        say(status, "eSpeak NG cannot read its data");
        return false;
    }
    // Synchronous, no audio: the samples come back to the callback before the call returns.
    status = api->initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) {
        say(status, "eSpeak NG cannot start");
        api->terminate();
        return false;
    }
    status = api->setVoiceByName(VoiceName);
    if (status != ENS_OK) {
        say(status, "eSpeak NG has no English voice");
        api->terminate();
        return false;
    }
    api->setParameter(espeakRATE, WordsPerMinute, 0);
    api->setSynthCallback(synthCallback);
    m_sampleRate = api->sampleRate();
    if (m_sampleRate <= 0) {
        m_problem = QStringLiteral("eSpeak NG gives no sample rate");
        api->terminate();
        return false;
    }
    m_api = api.release();
    return true;
}

bool Voice::synthesize(const QString &text, QVector<qint16> *samples, qint64 *sampleCount, int *words)
{
    if (!load())
        return false;
    const QByteArray utf8 = text.toUtf8();
    Collector collector;
    collector.samples = samples;
    t_collector = &collector;
    // The pause at the end is the one a screen reader leaves after an item it reads.
    const espeak_ng_STATUS status = m_api->synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                                      espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
    m_api->synchronize();
    t_collector = nullptr;
    *sampleCount = collector.sampleCount;
    *words = collector.words;
    return status == ENS_OK;
}

QString Voice::consonantsOf(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QString consonants;
    // The voice gives its phonemes a clause at a time, moving the pointer on.
    const void *at = utf8.constData();
    while (at) {
        const char *phonemes = m_api->textToPhonemes(&at, espeakCHARS_UTF8, PhonemesInIpa);
        const QList<uint> codes = QString::fromUtf8(phonemes ? phonemes : "").toUcs4();
        for (const uint code : codes) {
            if (isConsonant(char32_t(code))) {
                const char32_t c = plainConsonant(char32_t(code));
                consonants += QString::fromUcs4(&c, 1);
            }
        }
    }
    return consonants;
}

std::optional<Utterance> Voice::measure(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    if (const auto known = m_measured.constFind(text); known != m_measured.constEnd())
        return *known;
    qint64 count = 0;
    int words = 0;
    if (!synthesize(text, nullptr, &count, &words))
        return std::nullopt;
    const Utterance utterance{double(count) / m_sampleRate, words, consonantsOf(text)};
    if (m_measured.size() >= MeasuredKept)
        m_measured.clear();
    m_measured.insert(text, utterance);
    return utterance;
}

std::optional<Speech> Voice::speech(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    Speech speech;
    qint64 count = 0;
    int words = 0;
    if (!synthesize(text, &speech.samples, &count, &words))
        return std::nullopt;
    speech.sampleRate = m_sampleRate;
    return speech;
}
