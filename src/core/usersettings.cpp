/*
 * Routes GetSetting and SaveSetting to the store held in a service slot, which is the registry
 * store unless another has been installed. The registry store maps each application and section to
 * a key under the current user. It raises error 5 both for empty names and for a failed write.
 */
#include "core/usersettings.h"
#include "core/registry.h"
#include "platform/serviceslot.h"
#include "platform/vberror.h"

namespace zorvaks {

namespace {
ServiceSlot<UserSettingsStore, RegistryUserSettings> g_store;

[[noreturn]] void invalidArgument()
{
    throw VbError(VbErr::InvalidArgument, QStringLiteral("Invalid procedure call or argument"),
                  QStringLiteral("SaveSetting"));
}
} // namespace

UserSettingsStore &userSettings()
{
    return g_store.get();
}

void setUserSettings(UserSettingsStore *store)
{
    g_store.install(store);
}

QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue)
{
    return userSettings().getSetting(appName, section, key, defaultValue);
}

void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value)
{
    userSettings().saveSetting(appName, section, key, value);
}

QString RegistryUserSettings::sectionKey(const QString &appName, const QString &section)
{
    // The names are joined as given: for appName "App" and section "Main" this gives Software\VB
    // and VBA Program Settings\App\Main.
    return QStringLiteral("Software\\VB and VBA Program Settings\\") + appName + u'\\' + section;
}

QString RegistryUserSettings::getSetting(const QString &appName, const QString &section, const QString &key,
                                         const QString &defaultValue)
{
    QString value;
    // Empty names and an unreadable value both yield defaultValue, so reading reports no error
    // where saveSetting would raise one.
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty() ||
        !ReadRegistryValue(HKEY_CURRENT_USER, sectionKey(appName, section), key, value))
        return defaultValue;
    return value;
}

void RegistryUserSettings::saveSetting(const QString &appName, const QString &section, const QString &key,
                                       const QString &value)
{
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty())
        invalidArgument();
    QString written = value;
    // A failed write is reported as the same error 5 as empty names, so callers cannot tell the
    // two apart by number.
    if (!WriteRegistryValue(HKEY_CURRENT_USER, sectionKey(appName, section), key, written, REG_SZ))
        invalidArgument();
}

} // namespace zorvaks
