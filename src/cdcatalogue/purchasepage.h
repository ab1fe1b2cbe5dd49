#pragma once
// The main window's third page, "My CD's": when, where and for how much the album was bought,
// and the user's review.
#include "cdcatalogue/recordpage.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zorvaks {

class MainMenuFields;

class PurchasePage : public QWidget, public RecordPage {
    Q_OBJECT
public:
    explicit PurchasePage(QWidget *parent = nullptr);

    // Shows the album's purchase row and ticks the CD page's "In My Library" box when it has one.
    // Boxes whose column is Null keep what they held.
    void LoadMyList(const QString &cdNumber);
    // Fills the stores combo; returns the filler's answer.
    int loadStores();

    // The focus and field rules of the page's fields.
    void wireFields(MainMenuFields &fields);

    // RecordPage
    int slot() const override;
    Recordset *records() override;
    void reloadRows() override;
    void editBegun(bool isNew) override;
    bool write() override;

private:
    QGroupBox *fraMyList = nullptr;
    QLabel *lblPurchaseDate = nullptr;
    QLineEdit *txtPurchaseDate = nullptr;
    QLabel *lblPrice = nullptr;
    QLineEdit *txtPrice = nullptr;
    QLabel *lblStore = nullptr;
    QComboBox *cboStore = nullptr;
    QLabel *lblReview = nullptr;
    QPlainTextEdit *txtReview = nullptr;

    QString m_shownPrice; // the price box as the last LoadMyList left it
};

} // namespace zorvaks
