/*
 * Looks up a UPC in the zorvak table on the cross-reference server, or records a UPC and disc
 * identifier pair there. CrossReferenceUPC wraps the work with the hourglass and status text.
 * crossReference loads and checks the settings, opens a fresh connection with the stored account,
 * runs one parameterised statement and closes the connection. Problems with settings, connection
 * or request are shown as warnings and give an empty answer; any other exception is reported as a
 * fatal error.
 */
#include "disclookup/crossreference.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/lookupmessages.h"
#include "disclookup/lookupsettings.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

namespace zorvaks {

namespace {

// The account and password reach the driver as the connection's own fields, never in this text,
// so the string can be shown or logged.
QString connectString()
{
    // With driver D, server S, port 3306 and database C, this gives
    // "DRIVER={D};SERVER=S;PORT=3306;DATABASE=C". A port of 0 or less leaves PORT out.
    QString text = QStringLiteral("DRIVER={%1};SERVER=%2;").arg(gCrossRefDriver, gCrossRefServer);
    if (gCrossRefPort > 0)
        text += QStringLiteral("PORT=%1;").arg(gCrossRefPort);
    return text + QStringLiteral("DATABASE=") + gCrossRefDatabase;
}

bool isDuplicate(const VbError &error)
{
    // Either the error number or the server's message text is enough to count as a duplicate.
    return error.number() == VbErr::DuplicateKey ||
           error.description().contains(QLatin1String("duplicate entry"), Qt::CaseInsensitive);
}

QString lookUp(Connection &cn, const QString &upcCode)
{
    // A UPC holding a character the server's table cannot store is one it does not have.
    QString discId;
    ReadRowsHoldingText([&] {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT DiscID FROM zorvak WHERE UPCCode = ?"), cn, adOpenStatic, adLockReadOnly,
                {upcCode});
        // discId stays empty when no row matches, which gives the empty answer for an unknown UPC.
        if (!rs.Eof())
            discId = rs.Fields(QStringLiteral("DiscID")).toString();
    });
    return discId;
}

void record(Connection &cn, const QString &upcCode, const QString &discId)
{
    // A 12-character UPC with an 8-character identifier passes. A 9-character UPC or a 7-character
    // identifier is refused before any statement runs.
    if (upcCode.size() < 10 || discId.size() != 8) {
        LookupWarning(QStringLiteral("Invalid UPC Code and DiscID combination.") + CrLf +
                      QStringLiteral("Web Update Cancelled"));
        return;
    }
    try {
        cn.Execute(QStringLiteral("INSERT INTO zorvak (UPCCode, DiscID) VALUES (?, ?)"), {upcCode, discId});
    } catch (const VbError &error) {
        // A pair the server already holds is what this call wanted anyway.
        if (!isDuplicate(error))
            throw;
    }
}

QString crossReference(int mode, const QString &upcCode, const QString &discId)
{
    if (!LoadCrossRefSettings()) {
        LookupWarning(CrossRefSettingsOpenText());
        return QString();
    }
    if (!CrossRefConfigured()) {
        LookupWarning(
            QStringLiteral("The on-line UPC cross-reference is not set up: its server, database and account ") +
            QStringLiteral("are not set in ") + CrossReferenceSettingsFile() + u'.');
        return QString();
    }
    Connection cn;
    cn.ConnectionTimeout = CrossRefConnectionTimeout;
    try {
        // If the connection cannot open, a warning is shown and the function returns before any
        // query, with nothing to close.
        cn.Open(connectString(), gCrossRefAccount, gCrossRefPassword);
    } catch (const VbError &error) {
        LookupWarning(QStringLiteral("The cross-reference server could not be reached:") + CrLf +
                      error.description());
        return QString();
    }
    QString answer;
    try {
        // Any mode other than 0 or 1 runs no statement and leaves the answer empty.
        if (mode == CrossRefLookUp)
            answer = lookUp(cn, upcCode);
        else if (mode == CrossRefRecord)
            record(cn, upcCode, discId);
    } catch (const VbError &error) {
        // After a refused request the connection still reaches Close below, and the answer stays
        // empty.
        LookupWarning(QStringLiteral("The cross-reference server refused the request:") + CrLf +
                      error.description());
    }
    cn.Close();
    return answer;
}
} // namespace

QString CrossReferenceUPC(int mode, const QString &upcCode, const QString &discId)
{
    SetHourglass(true);
    TellStatus(QStringLiteral("Cross referencing UPC Code to DiscID..."), AlsoLogged::Yes);
    QString answer;
    try {
        // Only std::exception types are caught here. Anything else passes up past the hourglass
        // and status reset below.
        answer = crossReference(mode, upcCode, discId);
    } catch (const std::exception &) {
        // Errors only: a test's stand-in for the program's end passes through.
        ReportFatalError(ModuleLocation(QStringLiteral("Module2"), QStringLiteral("CrossReferenceUPC")));
    }
    TellStatus(QStringLiteral("Cross referencing Completed"));
    SetHourglass(false);
    return answer;
}

} // namespace zorvaks
