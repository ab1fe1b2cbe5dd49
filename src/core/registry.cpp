/*
 * Maps the two registry roots to INI files and reads or writes typed values in them through
 * QSettings. Every call opens its file anew, turns the registry path into a slash-separated key
 * and looks it up without regard to letter case. A stored text is decoded by its type prefix
 * before it is returned, and encoded so that it reads back as plain text. It also builds the
 * installer's key, reads the installer's values, and splits delimited texts into a presized list.
 */
#include "core/registry.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "platform/vberror.h"

#include <QLocale>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace zorvaks {

namespace {
// Indexed by RegistryRoot (0 user, 1 machine); an empty entry means the default file.
std::array<QString, 2> g_files;

struct TypePrefix {
    int type;
    QLatin1String prefix;
};
// Matched in this order without regard to case; the first prefix found gives the type.
constexpr std::array<TypePrefix, 4> Prefixes{{{REG_SZ, QLatin1String("sz:")},
                                              {REG_DWORD, QLatin1String("dword:")},
                                              {REG_EXPAND_SZ, QLatin1String("expand:")},
                                              {REG_BINARY, QLatin1String("hex:")}}};

struct StoredValue {
    int type = REG_SZ;
    QString data;
};

// For example "DWORD:000001F4" gives REG_DWORD with data "000001F4"; a text with no known prefix
// is REG_SZ whole.
StoredValue decode(const QVariant &stored)
{
    // A hand-written text with commas in it comes back from QSettings as a list.
    const QString text = stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(QStringLiteral(", "))
                                                                    : stored.toString();
    for (const TypePrefix &p : Prefixes)
        if (text.startsWith(p.prefix, Qt::CaseInsensitive))
            return {p.type, text.mid(p.prefix.size())};
    return {REG_SZ, text};
}

// A text such as "hex:01" is stored as "sz:hex:01", which decode reads back as REG_SZ "hex:01";
// "sz:x" likewise becomes "sz:sz:x".
QString encodeText(const QString &text)
{
    for (const TypePrefix &p : Prefixes)
        if (text.startsWith(p.prefix, Qt::CaseInsensitive))
            return QStringLiteral("sz:") + text;
    return text;
}

// Runs of slashes and backslashes become one separator and empty parts are dropped:
// "SOFTWARE\\A\\\\B/" with "Name" gives "SOFTWARE/A/B/Name".
QString settingsKey(const QString &subKey, const QString &valueName)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]+"));
    QStringList parts = subKey.split(separators, Qt::SkipEmptyParts);
    parts << valueName;
    return parts.join(u'/');
}

// The stored key that names the same value, whatever its letter case.
std::optional<QString> findKey(const QSettings &settings, const QString &key)
{
    // A linear scan over every key in the file, on each lookup.
    const QStringList keys = settings.allKeys();
    for (const QString &candidate : keys)
        if (candidate.compare(key, Qt::CaseInsensitive) == 0)
            return candidate;
    return std::nullopt;
}

QString expandEnvironment(QString text)
{
    // A reference needs at least one character between the percent signs, so "%%" and a lone "%"
    // are left as written.
    static const QRegularExpression reference(QStringLiteral("%([^%]+)%"));
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString result;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        // A name that is not set stays as it was written.
        result += environment.contains(match.captured(1)) ? environment.value(match.captured(1)) : match.captured(0);
        from = match.capturedEnd();
    }
    return result + text.mid(from);
}

// A text as a 32-bit integer, decimal (rounded to even) or "&h" hexadecimal.
std::optional<qint32> toLong(const QString &value)
{
    const QString text = value.trimmed();
    bool ok = false;
    if (text.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)) {
        const quint32 bits = text.mid(2).toUInt(&ok, 16);
        return ok ? std::optional<qint32>(qint32(bits)) : std::nullopt;
    }
    const double number = std::nearbyint(QLocale::c().toDouble(text, &ok));
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}
} // namespace

QString RegistryFile(RegistryRoot root)
{
    // A path set through SetRegistryFile takes precedence over both defaults.
    if (!g_files[root].isEmpty())
        return g_files[root];
    if (root == HKEY_LOCAL_MACHINE)
        return gAppDir + gProgramName + QStringLiteral("-machine.ini");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + gProgramName +
           QStringLiteral("/registry.ini");
}

void SetRegistryFile(RegistryRoot root, const QString &path)
{
    g_files[root] = path;
}

bool ReadRegistryValue(RegistryRoot root, const QString &subKey, const QString &valueName, QString &text)
{
    const QSettings settings(RegistryFile(root), QSettings::IniFormat);
    const std::optional<QString> key = findKey(settings, settingsKey(subKey, valueName));
    if (!key) {
        text.clear();
        return false;
    }
    const StoredValue value = decode(settings.value(*key));
    // REG_BINARY falls to the default case and still returns true.
    switch (value.type) {
    case REG_SZ:
        text = value.data;
        break;
    case REG_EXPAND_SZ:
        text = expandEnvironment(value.data);
        gReturnCode = int(text.size()) + 1;
        break;
    case REG_DWORD: {
        bool ok = false;
        // The stored digits are read as hexadecimal: "1F4" gives 500, shown as "&h000001F4";
        // digits that do not parse empty text and return false.
        const quint32 bits = value.data.trimmed().toUInt(&ok, 16);
        if (!ok) {
            text.clear();
            return false;
        }
        text = QStringLiteral("&h") + QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0')).toUpper();
        break;
    }
    default:
        break;
    }
    return true;
}

bool WriteRegistryValue(RegistryRoot root, const QString &subKey, const QString &valueName, QString &value, int type)
{
    auto failed = [&value] {
        value.clear();
        return false;
    };
    // The machine's values belong to the installer.
    if (root == HKEY_LOCAL_MACHINE)
        return failed();
    QSettings settings(RegistryFile(root), QSettings::IniFormat);
    // An existing key is rewritten under its own spelling, so a value written in another letter
    // case does not appear twice.
    const QString key = findKey(settings, settingsKey(subKey, valueName)).value_or(settingsKey(subKey, valueName));
    if (type == REG_SZ) {
        settings.setValue(key, encodeText(value));
    } else if (type == REG_DWORD) {
        const std::optional<qint32> number = toLong(value);
        if (!number)
            return failed();
        // "500" is stored as "dword:000001F4", "-1" as "dword:FFFFFFFF" through its unsigned bits.
        settings.setValue(key, QString(QStringLiteral("dword:") +
                                       QStringLiteral("%1").arg(quint32(*number), 8, 16, QLatin1Char('0')).toUpper()));
    } else {
        // Other types return before sync, so nothing reaches the file.
        return true;
    }
    settings.sync();
    // Only after sync does the status show whether the file could be written; a failure empties
    // value.
    return settings.status() == QSettings::NoError ? true : failed();
}

QString InstallationKey()
{
    // The backslashes become section separators through settingsKey.
    return QStringLiteral("SOFTWARE\\") + gCompanyWord + u'\\' + gProgramName + u'\\' + gProgramVersion;
}

QString GetRegSource(const QString &item)
{
    try {
        QString result;
        // gReturnCode is -1 when the value exists, 0 when it does not.
        gReturnCode = ReadRegistryValue(HKEY_LOCAL_MACHINE, InstallationKey(), item, result) ? -1 : 0;
        const bool folderItem = item.compare(QLatin1String("Installation Source"), Qt::CaseInsensitive) == 0 ||
                                item.compare(QLatin1String("Target Directory"), Qt::CaseInsensitive) == 0;
        // The slash is added only to a non-empty value that does not already end in one.
        if (folderItem && !result.isEmpty() && !result.endsWith(u'/'))
            result += u'/';
        return result;
    } catch (...) {
        ReportFatalError(QStringLiteral("Common:GetRegSource"));
    }
}

void SplitText(const QString &text, QStringList &pieces, int expectedCount, QChar delimiter)
{
    // Counting starts at 1, so pieces must be presized to at least one more than the parts it is
    // to receive; the parts are assigned in place, not appended.
    int element = 1;
    auto store = [&](const QString &piece) {
        if (element >= pieces.size())
            throw VbError(9, QStringLiteral("Subscript out of range"), QStringLiteral("SplitText"));
        pieces[element++] = piece;
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == delimiter) {
            store(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // With "a,b,c" and expectedCount 3, "a" and "b" are stored at 1 and 2, element is then 3, so
    // "c" goes to 3; with expectedCount 2 the "c" is dropped.
    if (element == expectedCount)
        store(text.mid(start));
}

QString GetShortFilePath(const QString &path)
{
    return path;
}

void ResetRegistry()
{
    // Empties both overrides, so RegistryFile returns to its defaults.
    g_files.fill(QString());
}

} // namespace zorvaks
