#pragma once
// The per-user settings of GetSetting and SaveSetting: values by application name, section and
// key, kept with the user's registry values under "Software\VB and VBA Program Settings". Tests
// can install a store of their own.
#include <QString>

namespace zorvaks {

class UserSettingsStore {
public:
    virtual ~UserSettingsStore() = default;
    // The stored value, or defaultValue when the key is missing.
    virtual QString getSetting(const QString &appName, const QString &section, const QString &key,
                               const QString &defaultValue) = 0;
    // An empty application name, section or key raises error 5 (invalid procedure call).
    virtual void saveSetting(const QString &appName, const QString &section, const QString &key,
                             const QString &value) = 0;
};

// The store in use; the registry one unless a test installs another.
UserSettingsStore &userSettings();
// Installs a store (not owned); nullptr restores the registry one.
void setUserSettings(UserSettingsStore *store);

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = QString());
void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value);

// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>
class RegistryUserSettings : public UserSettingsStore {
public:
    static QString sectionKey(const QString &appName, const QString &section);
    QString getSetting(const QString &appName, const QString &section, const QString &key,
                       const QString &defaultValue) override;
    void saveSetting(const QString &appName, const QString &section, const QString &key, const QString &value) override;
};

} // namespace zorvaks
