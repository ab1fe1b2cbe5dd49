#pragma once
// The per-user settings store of GetSetting and SaveSetting: values by application name, section
// and key. The program keeps them in an INI file under the user's config folder; tests install
// their own store.
#include <QString>

namespace zorvaks {

class UserSettingsStore {
public:
    virtual ~UserSettingsStore() = default;
    // The stored value, or defaultValue when the key is missing.
    virtual QString getSetting(const QString &appName, const QString &section, const QString &key,
                               const QString &defaultValue) = 0;
    // An empty application name, section or key raises error 5, as the original store does.
    virtual void saveSetting(const QString &appName, const QString &section, const QString &key,
                             const QString &value) = 0;
};

// The store in use; the INI-file one unless a test installs another.
UserSettingsStore &userSettings();
// Installs a store (not owned); nullptr restores the INI-file one.
void setUserSettings(UserSettingsStore *store);

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value);

// $XDG_CONFIG_HOME/<application>/settings.ini
class IniUserSettings : public UserSettingsStore {
public:
    static QString filePath(const QString &appName);
    QString getSetting(const QString &appName, const QString &section, const QString &key,
                       const QString &defaultValue) override;
    void saveSetting(const QString &appName, const QString &section, const QString &key,
                     const QString &value) override;
};

} // namespace zorvaks
