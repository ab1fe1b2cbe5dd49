/*
 * Reads dotted version texts into three numbers so the catalogue's version can be compared with
 * the program's, and parses the update site's tab-separated version list. It builds update file
 * addresses only from plain file names under an https folder or a loopback http one. The functions
 * share no state; UpdateFileAddress relies on IsTrustedUpdateSite to judge the folder.
 */
#include "core/versioncheck.h"
#include "platform/vbformat.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvaks {

namespace {
qint64 readPart(const QString &text)
{
    // Val's reading of the part, rounded; far beyond any version, but never wrapped around.
    constexpr double limit = double(std::numeric_limits<qint32>::max());
    // The clamp to plus or minus 2147483647 is done while the value is still a double, so a huge
    // reading becomes the limit instead of an undefined qint64 conversion.
    const double value = std::nearbyint(Val(text));
    return qint64(std::clamp(value, -limit, limit));
}
} // namespace

VersionParts ReadVersionParts(const QString &versionText)
{
    VersionParts parts{0, 0, 0};
    const QStringList pieces = versionText.split(u'.');
    for (int i = 0; i < 3 && i < pieces.size(); ++i)
        parts[std::size_t(i)] = readPart(pieces.at(i));
    return parts;
}

DatabaseVersionVerdict CompareDatabaseVersion(const QString &databaseVersion, const QString &programVersion)
{
    const VersionParts db = ReadVersionParts(databaseVersion);
    const VersionParts program = ReadVersionParts(programVersion);
    DatabaseVersionVerdict verdict;
    // Database 3.01.0100 against program 3.02.0000 is older by minor. Against 2.09.9999 it is not
    // older, and the larger major below makes it newer with forceSetup.
    verdict.older = db[0] < program[0] || (db[0] == program[0] && db[1] < program[1]);
    if (verdict.older)
        return verdict;
    // The minor test matters only at an equal major, since a larger major already matched.
    if (db[0] > program[0] || db[1] > program[1]) {
        verdict.newer = true;
        verdict.forceSetup = true;
    } else if (db[2] > program[2]) {
        verdict.newer = true;
    }
    return verdict;
}

int GetFieldCount(const QString &text, const QString &delimiter)
{
    if (delimiter.isEmpty())
        return 1;
    int count = 1;
    // Each search restarts one character past the previous match, so overlapping matches count:
    // "aaa" with delimiter "aa" gives 3.
    for (qsizetype at = text.indexOf(delimiter, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(delimiter, at + 1, Qt::CaseInsensitive))
        ++count;
    return count;
}

VersionList ParseVersionList(const QString &text)
{
    const QString tab(u'\t');
    VersionList list;
    list.fieldCount = GetFieldCount(text, tab);
    const QStringList fields = text.split(tab);
    // value() gives an empty text for a missing field, so a list with fewer than three fields
    // leaves the later names empty.
    list.newestVersion = fields.value(0);
    list.downloadName = fields.value(1);
    list.instructionsName = fields.value(2);
    // The marker is read only when exactly seven fields are counted; more tabs leave it empty.
    if (list.fieldCount == MaxVersionListFields)
        list.marker = fields.value(6);
    return list;
}

bool IsNotFoundPage(const QString &text)
{
    for (const QString &phrase : {QStringLiteral("File Not Found"), QStringLiteral("Page Not Found")})
        if (text.indexOf(phrase, 1, Qt::CaseInsensitive) > 0)
            return true;
    return false;
}

bool IsNewerVersionText(const QString &newestVersion, const QString &programVersion)
{
    return QString::compare(newestVersion, programVersion, Qt::CaseSensitive) > 0;
}

QString UpdateFolderAddress(const QString &webAddress2, const QString &programName)
{
    return webAddress2 + u'/' + programName.toUpper() + u'/';
}

bool IsTrustedUpdateSite(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = address.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

std::optional<QUrl> UpdateFileAddress(const QString &folderAddress, const QString &fileName)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.+-]*$"));
    QString name = fileName;
    while (name.endsWith(u'\n') || name.endsWith(u'\r'))
        name.chop(1);
    // The pattern admits only letters, digits and _ . + -, and forbids a leading dot, plus or
    // minus; the separate test also rejects ".." inside the name.
    if (!plainName.match(name).hasMatch() || name.contains(QLatin1String("..")))
        return std::nullopt;
    const QUrl folder(folderAddress, QUrl::StrictMode);
    if (!IsTrustedUpdateSite(folder) || folder.hasQuery() || folder.hasFragment())
        return std::nullopt;
    const QUrl address(folderAddress + name, QUrl::StrictMode);
    // Joining the texts and comparing host and port again rejects a name that would change the
    // site once appended.
    if (!address.isValid() || address.host() != folder.host() || address.port() != folder.port())
        return std::nullopt;
    return address;
}

} // namespace zorvaks
