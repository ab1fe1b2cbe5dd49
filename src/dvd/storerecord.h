#pragma once
// The references to a store from the purchase data and the DVDs, so that deleting a store never
// leaves a store number that names nothing.
#include <QString>
#include <QVariant>

namespace zorvaks {

class Connection;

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
