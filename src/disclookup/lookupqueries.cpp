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
        const QString name = category == QLatin1String("newage") ? QStringLiteral("new age") : category;
        Recordset rs;
        Connection &catalogue = CatalogueConnection();
        rs.Open(QStringLiteral("SELECT Type, Description FROM CDTYPE WHERE ") +
                    catalogue.textCondition(QStringLiteral("Description"), QStringLiteral("LIKE")),
                catalogue, adOpenStatic, adLockReadOnly, {QString(name + u'%')});
        const QString answer = rs.Eof() ? QStringLiteral("-1") : rs.Fields(QStringLiteral("Type")).toString();
        rs.Close();
        return answer;
    } catch (...) {
        PassRefusalOrFatal(ModuleLocation(QStringLiteral("Module2"), QStringLiteral("GetCategoryID")));
    }
}

QString getDiscNo(const QString &cdNumber)
{
    try {
        const QVariant highest = HighestDiscNumber(CatalogueConnection(), cdNumber);
        return highest.isNull() ? QStringLiteral("1") : QString::number(highest.toInt() + 1);
    } catch (...) {
        PassRefusalOrFatal(ModuleLocation(QStringLiteral("Module2"), QStringLiteral("getDiscNo")));
    }
}

} // namespace zorvaks
