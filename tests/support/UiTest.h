#pragma once
// Helpers for tests that drive the real windows offscreen.

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// The test's own settings store: XDG_CONFIG_HOME points at a fresh temporary folder
// before the application starts.
#define ZORBEL2_UI_TEST_MAIN(TestClass)                                                   \
    int main(int argc, char *argv[])                                                      \
    {                                                                                     \
        QTemporaryDir config;                                                             \
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());                          \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                               \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                      \
        QApplication app(argc, argv);                                                     \
        TestClass test;                                                                   \
        return QTest::qExec(&test, argc, argv);                                           \
    }

// The program's settings, as QSettings keeps them for the user.
inline QSettings programSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zorbel2"),
                     QStringLiteral("Zorbel2"));
}

// Empties the store, then writes the given keys of section Data.
inline void resetSettings(const QList<QPair<QString, QString>> &values = {})
{
    QSettings settings = programSettings();
    settings.clear();
    for (const auto &value : values)
        settings.setValue(QStringLiteral("Data/") + value.first, value.second);
    settings.sync();
}

// Writes one key ("Section/Key") of the store.
inline void setSetting(const QString &key, const QString &value)
{
    QSettings settings = programSettings();
    settings.setValue(key, value);
    settings.sync();
}

// A stored key ("Section/Key"), or "<missing>".
inline QString setting(const QString &key)
{
    return programSettings().value(key, QStringLiteral("<missing>")).toString();
}

// A stored key of section Data, or "<missing>".
inline QString storedSetting(const QString &key)
{
    return programSettings().value(QStringLiteral("Data/") + key, QStringLiteral("<missing>")).toString();
}

// A file where the settings folder should be: the store can be neither read nor
// written while it lasts.
class BlockedSettingsStore
{
public:
    BlockedSettingsStore()
        : m_folder(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Zorbel2"))
    {
        QDir(m_folder).removeRecursively();
        QFile blocker(m_folder);
        if (!blocker.open(QIODevice::WriteOnly))
            qFatal("cannot block the settings folder");
    }
    ~BlockedSettingsStore() { QFile::remove(m_folder); }
    BlockedSettingsStore(const BlockedSettingsStore &) = delete;
    BlockedSettingsStore &operator=(const BlockedSettingsStore &) = delete;

private:
    QString m_folder;
};

// Acts on the next modal window of type T as soon as it shows, from inside its own
// event loop. Gives up after the timeout, or when the scope object goes, so a window
// that never comes fails the test's own checks instead of hanging it.
template <typename T>
void onModal(std::function<void(T *)> act, QObject *scope = nullptr, int timeoutMs = 5000)
{
    auto *timer = new QTimer(scope);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, deadline] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
            if (window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(window);
                return;
            }
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}
