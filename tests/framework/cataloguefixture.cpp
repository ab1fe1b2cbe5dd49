#include "cataloguefixture.h"
#include "core/cataloguedb.h"
#include "core/settings.h"
#include "core/sqldialect.h"
#include "platform/adodb.h"

#include <QtTest>

namespace zorvaks::test {

CatalogueFixture::CatalogueFixture()
{
    gConnectString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=") +
                     m_folder.filePath(QStringLiteral("ZorvaksDB.mdb")) + QStringLiteral(";Mode=ReadWrite");
    SetSQLGlobals();
    cnZorvaks = std::make_unique<Connection>();
    cnZorvaks->Open(gConnectString);
}

CatalogueFixture::~CatalogueFixture()
{
    cnZorvaks.reset();
    gConnectString.clear();
    ResetSqlDialect();
}

void CatalogueFixture::exec(const QString &sql, const QVariantList &values)
{
    cnZorvaks->Execute(sql, values);
}

QVariant CatalogueFixture::value(const QString &sql, const QVariantList &values)
{
    Recordset rs;
    rs.Open(sql, *cnZorvaks, adOpenStatic, adLockReadOnly, values);
    return rs.Eof() ? QVariant() : rs.Fields(0);
}

} // namespace zorvaks::test
