#pragma once
// The stores (CDSTORE): the list of them by name, and the references to a store from the purchase
// data and the DVDs, so that deleting a store never leaves a store number that names nothing.
#include <QString>
#include <QVariant>

class QComboBox;

namespace zorvaks {

class Connection;
class Recordset;

// Opens every store (ID, Description, UpdateDate) by name, for writing.
void OpenStores(Recordset &stores, Connection &connection);
// Refills a store combo box with the stores' names by name, keyed by their ID; LoadComboBox's result.
int LoadStoreCombo(QComboBox *combo);

struct StoreReferences {
    int purchases = 0; // MyCDs rows
    int dvds = 0;      // DVDs rows
    bool any() const { return purchases > 0 || dvds > 0; }
};

StoreReferences CountStoreReferences(Connection &connection, const QVariant &storeId);
// The question asked before a store that is still named is deleted.
QString StoreInUsePrompt(const StoreReferences &references);
// Empties the store number of the purchases and DVDs that name the store.
void ClearStoreReferences(Connection &connection, const QVariant &storeId);

} // namespace zorvaks
