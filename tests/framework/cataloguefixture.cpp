/*
 * Opens a catalogue connection on a database file inside the fixture's fresh program folder, and
 * offers two helpers that run SQL on it. The constructor points the global connection string at
 * that Jet 4.0 file, sets the SQL globals, then opens the global connection. The destructor closes
 * the catalogue again.
 */
#include "cataloguefixture.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/sqldialect.h"
#include "opencatalogue.h"
#include "platform/adodb.h"

#include <QTest>

namespace zorvaks::test {

CatalogueFixture::CatalogueFixture()
{
    // m_folder is built before this body runs, so the database path already lies inside the fresh
    // folder.
    QString file = m_folder.filePath(QStringLiteral("ZorvaksDB.mdb"));
    gConnectString = BuildConnectionString(ProviderJet40, file, QString(), QString(), QString(), QString());
    SetSQLGlobals();
    cnZorvaks = std::make_unique<Connection>();
    cnZorvaks->Open(gConnectString);
}

CatalogueFixture::~CatalogueFixture()
{
    CloseCatalogue();
}

void CatalogueFixture::exec(const QString &sql, const QVariantList &values)
{
    cnZorvaks->Execute(sql, values);
}

QVariant CatalogueFixture::value(const QString &sql, const QVariantList &values)
{
    Recordset rs;
    rs.Open(sql, *cnZorvaks, adOpenStatic, adLockReadOnly, values);
    // A query with no rows gives an invalid QVariant rather than reading a field at the end of the
    // set.
    return rs.Eof() ? QVariant() : rs.Fields(0);
}

} // namespace zorvaks::test
