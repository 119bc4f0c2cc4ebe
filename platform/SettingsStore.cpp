#include "SettingsStore.h"

#include "RuntimeError.h"

#include <QSettings>
#include <QStringList>

namespace {
QString addressOf(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

void check(const QSettings &settings, const char *what)
{
    if (settings.status() != QSettings::NoError)
        throw IoError(std::string("settings store: cannot ") + what + " "
                      + settings.fileName().toStdString());
}
} // namespace

QString SettingsStore::get(const QString &application, const QString &section,
                           const QString &key, const QString &defaultValue)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, application, application);
    const QVariant value = settings.value(addressOf(section, key));
    check(settings, "read");
    if (!value.isValid())
        return defaultValue;
    // A hand-edited value with a comma comes back from the INI reader as a list.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SettingsStore::save(const QString &application, const QString &section, const QString &key,
                         const QString &value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, application, application);
    check(settings, "read");
    settings.setValue(addressOf(section, key), value);
    settings.sync();
    check(settings, "write");
}

void SettingsStore::remove(const QString &application, const QString &section, const QString &key)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, application, application);
    check(settings, "read");
    if (!settings.contains(addressOf(section, key)))
        return;
    settings.remove(addressOf(section, key));
    settings.sync();
    check(settings, "write");
}
