/*
 * Builds the purchase page's controls inside one flat group box, fills them from the album's
 * purchase row, and writes them back as a row through the RecordPage interface. LoadMyList opens
 * that row into rsMyCDs and notes the price as shown. write gathers the boxes with the album's CD
 * number and UPC code and hands them to PurchaseRow with that noted price. wireFields gives each
 * box its prompt and rules in the window's field handler.
 */
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenufields.h"
#include "cdcatalogue/purchaserow.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "framework/fieldevents.h"
#include "framework/fieldrules.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/pagecontrols.h"
#include "framework/recordkeys.h"
#include "framework/storerecord.h"
#include "framework/values.h"
#include "platform/adodb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zorvaks {

PurchasePage::PurchasePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageMyCDs"));
    fraMyList = NamedControl<QGroupBox>(this, QStringLiteral("fraMyList"));
    fraMyList->setFlat(true);
    // Every field is a child of the group box, so the box's grid lays them all out.
    QWidget *f = fraMyList;
    txtPurchaseDate = NamedControl<QLineEdit>(f, QStringLiteral("txtPurchaseDate"));
    SetDesignWidth(txtPurchaseDate, 1335);
    lblPurchaseDate =
        FieldCaption(f, QStringLiteral("lblPurchaseDate"), QStringLiteral("Purchase &Date:"), txtPurchaseDate);
    txtPrice = NamedControl<QLineEdit>(f, QStringLiteral("txtPrice"));
    txtPrice->setAlignment(Qt::AlignRight);
    SetDesignWidth(txtPrice, 1335);
    lblPrice = FieldCaption(f, QStringLiteral("lblPrice"), QStringLiteral("Purchase &Price:"), txtPrice);
    cboStore = NamedControl<QComboBox>(f, QStringLiteral("cboStore"));
    cboStore->setEditable(false);
    SetDesignWidth(cboStore, 3500);
    lblStore = FieldCaption(f, QStringLiteral("lblStore"), QStringLiteral("Purchased Fro&m:"), cboStore);
    txtReview = NamedControl<QPlainTextEdit>(f, QStringLiteral("txtReview"));
    txtReview->setTabChangesFocus(true);
    lblReview = FieldCaption(f, QStringLiteral("lblReview"), QStringLiteral("&Review:"), txtReview);

    auto *grid = new QGridLayout(fraMyList);
    // Rows 0 to 2 pair a caption with its box. The review fills row 3 across two columns and takes
    // the spare height; column 2 takes the spare width.
    AddFieldRow(grid, 0, 0, lblPurchaseDate, txtPurchaseDate);
    AddFieldRow(grid, 1, 0, lblPrice, txtPrice);
    AddFieldRow(grid, 2, 0, lblStore, cboStore);
    grid->addWidget(lblReview, 3, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(txtReview, 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(fraMyList);
    // setTabChangesFocus lets Tab leave the review box instead of typing a tab.
    SetTabSequence({txtPurchaseDate, txtPrice, cboStore, txtReview});
}

void PurchasePage::LoadMyList(const QString &cdNumber)
{
    // A purchase row the catalogue refuses is told; the album and its other pages are shown all the
    // same.
    guardedWithRefusals(window(), gFormIndex, QStringLiteral("LoadMyList"), [&] {
        const std::optional<PurchaseFields> row = OpenPurchaseRow(*rsMyCDs, CatalogueConnection(), cdNumber);
        // Cleared first, so an album with no row or no price never carries the previous album's
        // price into a write.
        m_shownPrice.clear();
        // Called before the early return, so an album without a purchase row passes false.
        album().showInMyLibrary(row.has_value());
        if (!row)
            return;
        if (row->price) {
            txtPrice->setText(*row->price);
            // Read back from the box, so it is the price exactly as displayed.
            m_shownPrice = txtPrice->text();
        }
        if (row->review)
            txtReview->setPlainText(*row->review);
        if (row->purchaseDate)
            txtPurchaseDate->setText(*row->purchaseDate);
        int slot = FormIndexMyCDs;
        gReturnCode = SetComboElement(cboStore, row->storeId, slot);
    });
}

int PurchasePage::loadStores()
{
    return LoadStoreCombo(cboStore);
}

void PurchasePage::wireFields(MainMenuFields &fields)
{
    // Date and price mark the record as changed, the store is a choice and the review a plain
    // input; the date is checked when focus leaves it.
    fields.markingField(txtPurchaseDate, QStringLiteral("Please enter the Date Purchased"));
    fields.onLeaving(txtPurchaseDate, [this](Qt::FocusReason) { ValidateDateBox(txtPurchaseDate); });
    fields.markingField(txtPrice, QStringLiteral("Please enter the Price Paid"));
    fields.choiceField(cboStore, QStringLiteral("Please select a Store Purchased"));
    fields.inputField(txtReview, QStringLiteral("Please enter the Review Information"));
    // The review's edits are reported through textChanged, connected straight to markChanged.
    connect(txtReview, &QPlainTextEdit::textChanged, &fields, &MainMenuFields::markChanged);
}

int PurchasePage::slot() const
{
    return FormIndexMyCDs;
}

Recordset *PurchasePage::records()
{
    // The same recordset LoadMyList opens the purchase row into.
    return rsMyCDs.get();
}

void PurchasePage::editBegun(bool)
{
    // New as Modify: what is typed next is the purchase date, as on the other pages.
    txtPurchaseDate->setFocus(Qt::OtherFocusReason);
}

void PurchasePage::reloadRows()
{
    LoadMyList(host().albumNumber());
}

bool PurchasePage::write()
{
    // Read once and passed to both PurchaseRow and writePageRow, so they agree on insert or
    // update.
    const bool isNew = adding();
    PurchaseEntry purchase;
    purchase.cdNumber = album().cdNumber();
    purchase.upcCode = album().upcCode();
    purchase.price = txtPrice->text();
    purchase.review = txtReview->toPlainText();
    purchase.purchaseDate = txtPurchaseDate->text();
    // The store goes in as the key of the chosen entry, not its text.
    purchase.storeId = SelectedKey(cboStore);
    // The price as LoadMyList last showed it travels alongside the typed one.
    purchase.shownPrice = m_shownPrice;
    return writePageRow(isNew, PurchaseRow(purchase, isNew));
}

} // namespace zorvaks
