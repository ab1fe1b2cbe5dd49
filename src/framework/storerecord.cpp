/*
 * Keeps the store table's queries in one place. One statement lists the stores by description,
 * both for the editing recordset and for the combo box. The purchase (MyCDs) and DVD tables are
 * counted and cleared by store ID. Clearing them before a store row goes means no row keeps a
 * store number that names a missing store.
 */
#include "framework/storerecord.h"
#include "framework/fillers.h"
#include "platform/adodb.h"

namespace zorvaks {

namespace {

// Shared by OpenStores and LoadStoreCombo, so the window's records and its combo list come in the
// same order.
const QString StoreList = QStringLiteral("SELECT ID, Description, UpdateDate FROM CDSTORE ORDER BY Description");

int countOf(Connection &connection, const QString &sql, const QVariant &storeId)
{
    Recordset records;
    // The store ID is bound as the statement's one parameter; the recordset is static and
    // read-only because only one value is read.
    records.Open(sql, connection, adOpenStatic, adLockReadOnly, {storeId});
    // An empty result counts as zero; otherwise the first column holds the count.
    return records.Eof() ? 0 : records.Fields(0).toInt();
}

} // namespace

void OpenStores(Recordset &stores, Connection &connection)
{
    stores.Open(StoreList, connection, adOpenKeyset, adLockOptimistic);
}

int LoadStoreCombo(QComboBox *combo)
{
    return LoadComboBox(combo, StoreList, QStringLiteral("ID"), QStringLiteral("Description"));
}

StoreReferences CountStoreReferences(Connection &connection, const QVariant &storeId)
{
    return {countOf(connection, QStringLiteral("SELECT COUNT(*) AS Uses FROM MyCDs WHERE StoreID = ?"), storeId),
            countOf(connection, QStringLiteral("SELECT COUNT(*) AS Uses FROM DVDs WHERE StoreID = ?"), storeId)};
}

QString StoreInUsePrompt(const StoreReferences &references)
{
    return QStringLiteral("This store is named by %1 CD purchase(s) and %2 DVD(s).\r\n")
               .arg(references.purchases)
               .arg(references.dvds) +
           QStringLiteral("Deleting it removes the store from them.\r\n") +
           QStringLiteral("Are you sure you want to delete this record?");
}

void ClearStoreReferences(Connection &connection, const QVariant &storeId)
{
    // Both updates run on the caller's connection and begin no transaction here, so keeping them
    // together with the delete is up to the caller.
    connection.Execute(QStringLiteral("UPDATE MyCDs SET StoreID = NULL WHERE StoreID = ?"), {storeId});
    connection.Execute(QStringLiteral("UPDATE DVDs SET StoreID = NULL WHERE StoreID = ?"), {storeId});
}

} // namespace zorvaks
