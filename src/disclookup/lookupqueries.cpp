/*
 * Runs the freedb import's two catalogue look-ups; any exception in either goes to
 * PassRefusalOrFatal, which is given the module and routine name.
 */
#include "disclookup/lookupqueries.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "framework/refusedwrite.h"
#include "framework/trackrecord.h"
#include "platform/adodb.h"

namespace zorvaks {

QString GetCategoryID(const QString &category)
{
    try {
        // Only the exact name "newage" is rewritten, to "new age"; every other freedb name is used
        // as given, in its own case.
        const QString name = category == QLatin1String("newage") ? QStringLiteral("new age") : category;
        // A category the catalogue cannot hold is none it knows.
        QString answer = QStringLiteral("-1");
        ReadRowsHoldingText([&] {
            Recordset rs;
            // The appended % makes LIKE a prefix match; only the first row of the result is read,
            // so with several matches the first returned wins.
            rs.Open(QStringLiteral("SELECT Type, Description FROM CDTYPE WHERE Description LIKE ?"),
                    CatalogueConnection(), adOpenStatic, adLockReadOnly, {QString(name + u'%')});
            if (!rs.Eof())
                answer = rs.Fields(QStringLiteral("Type")).toString();
        });
        return answer;
    } catch (...) {
        PassRefusalOrFatal(ModuleLocation(QStringLiteral("Module2"), QStringLiteral("GetCategoryID")));
    }
}

QString getDiscNo(const QString &cdNumber)
{
    try {
        const QVariant highest = HighestDiscNumber(CatalogueConnection(), cdNumber);
        // A null maximum means the album has no tracks yet, so its first disc is "1"; a highest
        // disc of 2 gives "3".
        return highest.isNull() ? QStringLiteral("1") : QString::number(highest.toInt() + 1);
    } catch (...) {
        PassRefusalOrFatal(ModuleLocation(QStringLiteral("Module2"), QStringLiteral("getDiscNo")));
    }
}

} // namespace zorvaks
