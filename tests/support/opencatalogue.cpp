/*
 * Sets up and clears the global catalogue connection the program code uses, and reads stored rows
 * back as text for assertions.
 */
#include "opencatalogue.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/sqldialect.h"
#include "platform/adodb.h"

namespace zorvaks::test {

void OpenCatalogue(const QString &path)
{
    OpenCatalogueConnection(LocalFileConnectString(2, path));
}

void OpenCatalogueConnection(const QString &connectString)
{
    // gConnectString is set first; it is the value both Open here and StoredRows connect with.
    gConnectString = connectString;
    cnZorvaks = std::make_unique<Connection>();
    cnZorvaks->Open(gConnectString);
    SetSQLGlobals();
}

void CloseCatalogue()
{
    cnZorvaks.reset();
    gConnectString.clear();
    ResetSqlDialect();
}

QStringList StoredRows(const QString &sql, const QVariantList &values)
{
    // Needs gConnectString from an earlier open; this separate Connection is closed when the
    // function returns.
    Connection own;
    own.Open(gConnectString);
    Recordset rs;
    rs.Open(CleanSQL(sql), own, adOpenStatic, adLockReadOnly, values);
    QStringList result;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant value = rs.Fields(i);
            // A row of Null, the time 0:04:35 and "Opening" becomes "<null>|00:04:35|Opening"; any
            // other type goes through QVariant::toString.
            fields << (value.isNull()                              ? QStringLiteral("<null>")
                       : value.metaType().id() == QMetaType::QTime ? value.toTime().toString(u"HH:mm:ss")
                       : value.metaType().id() == QMetaType::QDate ? value.toDate().toString(u"yyyy-MM-dd")
                                                                   : value.toString());
        }
        result << fields.join(u'|');
    }
    return result;
}

} // namespace zorvaks::test
