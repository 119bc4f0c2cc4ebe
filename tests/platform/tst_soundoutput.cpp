// Playing sound on the audio device. ALSA is given a device of our own, one that writes
// what it is played to a file, so the test hears exactly what a speaker would on any
// machine, with a sound card or without.
#include <Platform.h>

#include <FileFixture.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <numeric>

namespace {
QByteArray fileDevice(const QString &output)
{
    return "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + output.toUtf8()
           + "\"\n  format \"raw\"\n}\n";
}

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

    void useDevice(const QByteArray &config)
    {
        const QString path = m_dir.filePath(QStringLiteral("asound-%1.conf").arg(qHash(config)));
        writeFile(path, config);
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(path));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // No sound server: the library goes on to ALSA, which reads our configuration.
        qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + m_dir.filePath(QStringLiteral("none"))));
        m_played = m_dir.filePath(QStringLiteral("played.raw"));
        m_sound.resize(22050 / 3);
        std::iota(m_sound.begin(), m_sound.end(), qint16(-3000));
    }

    void playsEverySample()
    {
        useDevice(fileDevice(m_played));
        QCOMPARE(playSound(m_sound.constData(), m_sound.size(), 22050), QString());
        QFile played(m_played);
        QVERIFY(played.open(QIODevice::ReadOnly));
        const QByteArray bytes = played.readAll();
        QCOMPARE(bytes.size(), m_sound.size() * 2);
        QVERIFY(bytes == QByteArray(reinterpret_cast<const char *>(m_sound.constData()), bytes.size()));
    }

    void stopsWhenAsked()
    {
        useDevice(fileDevice(m_played));
        const std::atomic_bool stop{true};
        QCOMPARE(playSound(m_sound.constData(), m_sound.size(), 22050, &stop), QString());
        QCOMPARE(QFileInfo(m_played).size(), 0);
    }

    void noDeviceIsOneLine()
    {
        useDevice(QByteArrayLiteral("# no devices at all\n"));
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
