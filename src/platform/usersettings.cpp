/*
 * Routes GetSetting and SaveSetting through whichever UserSettingsStore is installed, and falls
 * back to one function-local INI store when none is installed. That INI store is built on
 * QSettings. Each call opens the application's file afresh and reads or writes the entry named
 * section/key. A write is synced at once, and a failed sync raises error 5, as an empty name,
 * section or key does.
 */
#include "platform/usersettings.h"
#include "platform/vberror.h"

#include <QSettings>
#include <QStandardPaths>

namespace zorvaks {

namespace {
UserSettingsStore *g_store = nullptr;

IniUserSettings &iniStore()
{
    // Created on first use, so no INI store exists until a setting is read or written without an
    // installed store.
    static IniUserSettings store;
    return store;
}

void requireNames(const QString &appName, const QString &section, const QString &key)
{
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty())
        throw VbError(VbErr::InvalidArgument, QStringLiteral("Invalid procedure call or argument"),
                      QStringLiteral("SaveSetting"));
}

QString groupKey(const QString &section, const QString &key)
{
    // Section "Main" and key "Width" give "Main/Width", which QSettings files in the INI under
    // group [Main] as key Width.
    return section + u'/' + key;
}
} // namespace

UserSettingsStore &userSettings()
{
    return g_store ? *g_store : iniStore();
}

void setUserSettings(UserSettingsStore *store)
{
    g_store = store;
}

QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue)
{
    return userSettings().getSetting(appName, section, key, defaultValue);
}

void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value)
{
    userSettings().saveSetting(appName, section, key, value);
}

QString IniUserSettings::filePath(const QString &appName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + appName +
           QStringLiteral("/settings.ini");
}

QString IniUserSettings::getSetting(const QString &appName, const QString &section, const QString &key,
                                    const QString &defaultValue)
{
    // Reads with an empty application name return the default without touching any file, while
    // writes with one raise error 5.
    if (appName.isEmpty())
        return defaultValue;
    QSettings settings(filePath(appName), QSettings::IniFormat);
    return settings.value(groupKey(section, key), defaultValue).toString();
}

void IniUserSettings::saveSetting(const QString &appName, const QString &section, const QString &key,
                                  const QString &value)
{
    requireNames(appName, section, key);
    QSettings settings(filePath(appName), QSettings::IniFormat);
    settings.setValue(groupKey(section, key), value);
    // Writes the file now, so status() reports a write failure here instead of it going unnoticed
    // when the object is destroyed.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw VbError(VbErr::InvalidArgument, QStringLiteral("Invalid procedure call or argument"),
                      QStringLiteral("SaveSetting"));
}

} // namespace zorvaks
