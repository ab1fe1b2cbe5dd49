#pragma once
// The stores and vendors window: the stores in name order, one at a time; a store can be added,
// renamed or deleted. It works in slot 0 and puts that slot back as it found it when it closes.
#include "framework/datawindow.h"
#include "platform/adodb.h"

#include <memory>

class QLineEdit;

namespace zorvaks {

class FieldEventRouter;

class frmVendors : public DataWindow {
    Q_OBJECT
public:
    explicit frmVendors(QWidget *parent = nullptr);
    ~frmVendors() override;

    void Form_Activate() override;

    QLineEdit *txtID = nullptr;
    QLineEdit *txtSource = nullptr;
    QLineEdit *txtUpdateDate = nullptr;
    StatusBar *StatusBar1 = nullptr;

protected:
    bool returnStep() override;
    Recordset *records() override { return rsVendors.get(); }
    void showRecord(Recordset &records) override;
    void rowMissing() override;
    void displayed(bool shown) override;
    bool write() override;
    QWidget *firstField() const override;
    bool deleteRecord() override;

private:
    void buildMenus();
    // The stores read again and shown; a refusal of the catalogue is told and the stores shown stay.
    void LoadFields();
    // The same, raising what fails.
    void readStores();

    std::unique_ptr<Recordset> rsVendors = std::make_unique<Recordset>();
    FieldEventRouter *m_fields = nullptr;
};

} // namespace zorvaks
