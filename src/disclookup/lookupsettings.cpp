/*
 * Loads the disc look-up globals: the freedb address and time-out from the machine's registry
 * values, and the cross-reference server from the user's INI file. Before each read, that file is
 * narrowed to owner-only rights. LoadCrossRefSettings clears every value first, so a refused file
 * leaves the defaults. Numbers are accepted as decimal or in the registry's "&h" hexadecimal form,
 * and only when positive.
 */
#include "disclookup/lookupsettings.h"
#include "core/registry.h"
#include "core/runlog.h"
#include "disclookup/disclookupglobals.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace zorvaks {

namespace {
QString machineValue(const QString &name)
{
    QString value;
    ReadRegistryValue(HKEY_LOCAL_MACHINE, InstallationKey(), name, value);
    // Trimmed, so a value of spaces alone reads as missing.
    return value.trimmed();
}

// A positive number as text: decimal, or a DWORD as the registry hands it out ("&h0000003C").
int positiveNumber(const QString &text, int fallback)
{
    bool ok = false;
    // "&h0000003C" is parsed after its "&h" in base 16, giving 60; "45" gives 45.
    const int value =
        text.startsWith(QLatin1String("&h"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16) : text.toInt(&ok);
    // Zero, negative or unparsable text gives the fallback; the port's fallback is 0.
    return ok && value > 0 ? value : fallback;
}

QString textValue(const QSettings &settings, const QString &key)
{
    // An unquoted value with commas comes back as a list; the commas belong to the value.
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
}

// Any group or other right at all counts as open to others.
constexpr QFile::Permissions OthersRights =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

void clearCrossRefSettings()
{
    gCrossRefServer.clear();
    gCrossRefPort = 0;
    gCrossRefDatabase.clear();
    gCrossRefAccount.clear();
    gCrossRefPassword.clear();
    // The driver is reset to the default rather than emptied.
    gCrossRefDriver = DefaultCrossRefDriver();
}
} // namespace

void LoadFreedbSettings()
{
    gFreedbAddress = machineValue(QStringLiteral("FreeDB Address"));
    // An empty address stays empty instead of becoming "/".
    if (!gFreedbAddress.isEmpty() && !gFreedbAddress.endsWith(u'/'))
        gFreedbAddress += u'/';
    gFreedbTimeout = positiveNumber(machineValue(QStringLiteral("FreeDB Timeout")), DefaultFreedbTimeout);
}

QString CrossReferenceSettingsFile()
{
    // The file sits in the same folder as the user's registry file.
    return QFileInfo(RegistryFile(HKEY_CURRENT_USER)).absolutePath() + QStringLiteral("/crossreference.ini");
}

bool KeepCrossRefSettingsPrivate()
{
    const QString path = CrossReferenceSettingsFile();
    // A missing file, or one without any group or other right, needs no narrowing.
    if (!QFileInfo::exists(path) || !(QFile::permissions(path) & OthersRights))
        return true;
    // A link's target is a file the user chose to share (or another's): its rights are not ours to
    // change, so settings open to others through it are not used.
    if (!QFileInfo(path).isSymLink() && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) &&
        !(QFile::permissions(path) & OthersRights)) {
        // Success is judged on the rights re-read after the change, which must show no group or
        // other right left.
        WriteLog(QStringLiteral("Cross-reference settings narrowed to the user alone: ") + path);
        return true;
    }
    WriteLog(QStringLiteral("Cross-reference settings are open to others and could not be narrowed: ") + path);
    return false;
}

QString CrossRefSettingsOpenText()
{
    const QString path = CrossReferenceSettingsFile();
    return QStringLiteral("The cross-reference settings in ") + path +
           QStringLiteral(" hold a password and others can read them; they could not be made readable by you ") +
           QStringLiteral("alone, so they are not used. Make the file yours with mode 600 (chmod 600 ") + path +
           QStringLiteral(").");
}

bool LoadCrossRefSettings()
{
    // Cleared first, so a refusal returns with nothing from an earlier load left in the globals.
    clearCrossRefSettings();
    if (!KeepCrossRefSettingsPrivate())
        return false;
    const QString path = CrossReferenceSettingsFile();
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("CrossReference"));
    gCrossRefServer = textValue(settings, QStringLiteral("Server")).trimmed();
    gCrossRefPort = positiveNumber(textValue(settings, QStringLiteral("Port")).trimmed(), 0);
    gCrossRefDatabase = textValue(settings, QStringLiteral("Database")).trimmed();
    gCrossRefAccount = textValue(settings, QStringLiteral("Account")).trimmed();
    // The password alone is not trimmed, so leading or trailing spaces stay part of it.
    gCrossRefPassword = textValue(settings, QStringLiteral("Password"));
    gCrossRefDriver = textValue(settings, QStringLiteral("Driver")).trimmed();
    if (gCrossRefDriver.isEmpty())
        gCrossRefDriver = DefaultCrossRefDriver();
    return true;
}

bool CrossRefConfigured()
{
    // The port, password and driver are not needed for this test.
    return !gCrossRefServer.isEmpty() && !gCrossRefDatabase.isEmpty() && !gCrossRefAccount.isEmpty();
}

QString DefaultCrossRefDriver()
{
    return QStringLiteral("MariaDB Unicode");
}

} // namespace zorvaks
