// Playing sound on the audio device. ALSA is given a device of our own, one that writes
// what it is played to a file, so the test hears exactly what a speaker would on any
// machine, with a sound card or without.
#include <Platform.h>

#include <SoundFixture.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <numeric>

namespace {
// Standard error while f runs.
template <typename F>
QByteArray standardErrorOf(const QString &path, F f)
{
    fflush(stderr);
    const int saved = dup(2);
    FILE *file = fopen(qPrintable(path), "w");
    dup2(fileno(file), 2);
    f();
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    fclose(file);
    QFile read(path);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArrayLiteral("(unreadable)");
}
} // namespace

class TestSoundOutput : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_played;
    QVector<qint16> m_sound;

    void useDevice(const QByteArray &config) { useAlsaConfiguration(m_dir.path(), config); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        withoutSoundServer(m_dir.path());
        m_played = m_dir.filePath(QStringLiteral("played.raw"));
        m_sound.resize(22050 / 3);
        std::iota(m_sound.begin(), m_sound.end(), qint16(-3000));
    }

    void playsEverySample()
    {
        useDevice(alsaFileDevice(m_played));
        QCOMPARE(playSound(m_sound.constData(), m_sound.size(), 22050), QString());
        QFile played(m_played);
        QVERIFY(played.open(QIODevice::ReadOnly));
        const QByteArray bytes = played.readAll();
        QCOMPARE(bytes.size(), m_sound.size() * 2);
        QVERIFY(bytes == QByteArray(reinterpret_cast<const char *>(m_sound.constData()), bytes.size()));
    }

    void stopsWhenAsked()
    {
        useDevice(alsaFileDevice(m_played));
        const std::atomic_bool stop{true};
        QCOMPARE(playSound(m_sound.constData(), m_sound.size(), 22050, &stop), QString());
        QCOMPARE(QFileInfo(m_played).size(), 0);
    }

    void noDeviceIsOneLine()
    {
        useDevice(alsaNoDevice());
        QString problem;
        const QByteArray said = standardErrorOf(m_dir.filePath(QStringLiteral("stderr")), [&] {
            problem = playSound(m_sound.constData(), m_sound.size(), 22050);
        });
        QCOMPARE(problem, "no audio device to speak on (No such file or directory)");
        QCOMPARE(said, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestSoundOutput)
#include "tst_soundoutput.moc"
