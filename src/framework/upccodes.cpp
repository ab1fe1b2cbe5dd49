/*
 * Turns UPC and EAN text into its manufacturer part and keeps one maker name per part in the
 * catalogue's UPCCodes table. Storing and lookup both derive the part through ManufacturerCode,
 * under its Store and Lookup rules.
 */
#include "framework/upccodes.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "framework/refusedwrite.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

namespace zorvaks {

QString UPCOfEAN(const QString &entry)
{
    constexpr int EANLength = 13;
    // Example: "0012345678905" becomes "0" plus "12345678905", that is "012345678905".
    if (entry.size() == EANLength && entry.startsWith(QLatin1String("00")))
        return entry.left(1) + entry.right(EANLength - 2);
    return entry;
}

QString ManufacturerCode(const QString &upcCode, ManufacturerCodeUse use)
{
    if (upcCode.isEmpty())
        return QString();
    QChar first = upcCode.front();
    if (use == ManufacturerCodeUse::Lookup && !first.isDigit())
        first = u'0';
    // "012345678905" gives "12345", the five characters after the 0.
    if (first == u'0')
        return upcCode.mid(1, 5);
    // "614141000005" gives "614141"; any other first character gives "", so storing skips the
    // code.
    if (first == u'6' || first == u'7' || first == u'8')
        return upcCode.left(6);
    return QString();
}

void SetManufacturer(const QString &manufacturer, const QString &upcCode)
{
    const QString code = ManufacturerCode(upcCode, ManufacturerCodeUse::Store);
    if (code.isEmpty())
        return;
    try {
        // The rows written go into gReturnCode; a duplicate is caught whether the error number or
        // only the message shows it.
        gReturnCode = CatalogueConnection().Execute(
            QStringLiteral("INSERT INTO UPCCodes ( MFGCode, Manufacturer ) VALUES ( ?, ? )"), {code, manufacturer});
    } catch (const VbError &e) {
        // The first name stored for a code stays.
        if (e.number() != VbErr::DuplicateKey && !e.description().contains(u"duplicate values", Qt::CaseInsensitive))
            PassRefusalOrFatal(QStringLiteral("SetManufacturer"));
    }
}

QString GetManufacturer(const QString &upcCode)
{
    const QString code = ManufacturerCode(upcCode, ManufacturerCodeUse::Lookup);
    try {
        // A code the catalogue cannot hold is no maker's.
        QString name;
        ReadRowsHoldingText([&] {
            Recordset rs;
            rs.Open(QStringLiteral("SELECT Manufacturer FROM UPCCodes WHERE MFGCode = ?"), CatalogueConnection(),
                    adOpenStatic, adLockReadOnly, {code});
            // No row leaves the name empty; only the first row is read.
            if (!rs.Eof())
                name = rs.Fields(QStringLiteral("Manufacturer")).toString();
        });
        return name;
    } catch (const VbError &) {
        PassRefusalOrFatal(QStringLiteral("GetManufacturer"));
    }
}

} // namespace zorvaks
