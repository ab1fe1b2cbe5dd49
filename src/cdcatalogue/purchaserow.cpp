#include "cdcatalogue/purchaserow.h"
#include "framework/frameworkglobals.h"
#include "framework/values.h"
#include "platform/adodb.h"
#include "platform/vbformat.h"

namespace zorvaks {

namespace {

std::optional<QString> textOf(const QVariant &value, QString (*format)(const QVariant &))
{
    if (value.isNull())
        return std::nullopt;
    return format ? format(value) : value.toString();
}

} // namespace

QString PurchaseDateText(const QVariant &date)
{
    return Format(date, QStringLiteral("mm/dd/yyyy"));
}

std::optional<PurchaseFields> OpenPurchaseRow(Recordset &purchases, Connection &connection, const QString &cdNumber)
{
    purchases.Close();
    purchases.Open(QStringLiteral("SELECT * FROM MyCDs WHERE CDNumber = ?"), connection, adOpenKeyset, adLockOptimistic,
                   {cdNumber});
    // The page's position goes with its count: an album's one row is row 1 of 1.
    const auto bookNoRow = [] {
        RecordCountOf(FormIndexMyCDs) = 0;
        RecordPositionOf(FormIndexMyCDs) = 0;
    };
    if (purchases.Eof()) {
        bookNoRow();
        return std::nullopt;
    }
    purchases.MoveFirst();
    PurchaseFields fields;
    try {
        fields.price = textOf(purchases.Fields(QStringLiteral("Price")), PriceText);
        fields.review = textOf(purchases.Fields(QStringLiteral("Review")), nullptr);
        fields.purchaseDate = textOf(purchases.Fields(QStringLiteral("PurchaseDate")), PurchaseDateText);
        fields.storeId = purchases.Fields(QStringLiteral("StoreID"));
    } catch (...) {
        // A row that cannot be read whole (a column gone from the table) is not offered to be
        // changed: its page is as for an album without one.
        purchases.Close();
        bookNoRow();
        throw;
    }
    RecordCountOf(FormIndexMyCDs) = purchases.RecordCount();
    RecordPositionOf(FormIndexMyCDs) = 1;
    RecordModeOf(FormIndexMyCDs) = RecordModeView;
    return fields;
}

} // namespace zorvaks
