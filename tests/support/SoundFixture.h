#pragma once
// Sound a test can hear on any machine, with a sound card or without: no sound server,
// and an ALSA configuration of the test's own whose default device writes what it is
// played to a file (16-bit samples as they come), or that has no device at all.

#include <FileFixture.h>

#include <QByteArray>
#include <QFile>
#include <QString>

// An ALSA configuration whose default device writes what it plays to output.
inline QByteArray alsaFileDevice(const QString &output)
{
    return "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + output.toUtf8()
           + "\"\n  format \"raw\"\n}\n";
}

// One with no device at all.
inline QByteArray alsaNoDevice()
{
    return "# no devices at all\n";
}

// Sends the sound of this process, and of those it starts, to ALSA: PulseAudio is
// asked for at a socket in folder that nothing serves.
inline void withoutSoundServer(const QString &folder)
{
    qputenv("PULSE_SERVER", QFile::encodeName(QStringLiteral("unix:") + folder + QStringLiteral("/none")));
}

// Writes the configuration into folder and makes it ALSA's, for this process and those
// it starts. Returns its path.
inline QString useAlsaConfiguration(const QString &folder, const QByteArray &config)
{
    const QString path = folder + QStringLiteral("/asound-%1.conf").arg(qHash(config));
    writeFile(path, config);
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(path));
    return path;
}
