#pragma once
// The purchase data of one album (its MyCDs row) as the purchase page shows it.
#include <QString>
#include <QVariant>
#include <optional>

namespace zorvaks {

class Connection;
class Recordset;

// The page's texts; an empty optional for a Null column, whose box keeps what it held.
struct PurchaseFields {
    std::optional<QString> price;
    std::optional<QString> review;
    std::optional<QString> purchaseDate;
    QVariant storeId; // Null: no store
};

// "MM/DD/YYYY".
QString PurchaseDateText(const QVariant &date);

// Opens the album's purchase row into the recordset (the CD number as a bound value) and books
// the purchase slot: count 0 without a row; with one, its count and view mode. Returns the row's
// fields, or nothing when the album has no row. A row that cannot be read (a column the table
// lacks) leaves the recordset closed and the count 0, and the error goes on.
std::optional<PurchaseFields> OpenPurchaseRow(Recordset &purchases, Connection &connection, const QString &cdNumber);

} // namespace zorvaks
