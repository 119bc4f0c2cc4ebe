#pragma once
// The per-user settings store: texts addressed by application name, section and key.
// Kept by QSettings in an INI file of the user's configuration folder
// (~/.config/<application>/<application>.ini).

#include <QString>

namespace SettingsStore {
// The stored text, or defaultValue when the key is missing. Throws IoError when the
// store cannot be read.
QString get(const QString &application, const QString &section, const QString &key,
            const QString &defaultValue = QString());

// Writes the text and syncs it to disk at once; throws IoError when it cannot.
void save(const QString &application, const QString &section, const QString &key,
          const QString &value);

// Removes the key and syncs at once; throws IoError when the store cannot be written.
void remove(const QString &application, const QString &section, const QString &key);
} // namespace SettingsStore
