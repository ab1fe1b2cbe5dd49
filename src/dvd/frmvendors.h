#pragma once
// The stores and vendors window: the stores in name order, one at a time; a store can be added,
// renamed or deleted. It works in slot 0 and puts that slot back as it found it when it closes.
#include "framework/toolbarcommands.h"
#include "framework/windowbase.h"
#include "platform/adodb.h"

class QLineEdit;

namespace zorvaks {

class FieldEventRouter;

class frmVendors : public MainWindowBase {
    Q_OBJECT
public:
    explicit frmVendors(QWidget *parent = nullptr);
    ~frmVendors() override;

    void mnuNew_Click();
    void mnuModify_Click();
    void mnuSave_Click();
    void mnuCancel_Click();
    void mnuDelete_Click();
    void RecordData(int action);
    void Form_Activate();

    QLineEdit *txtID = nullptr;
    QLineEdit *txtSource = nullptr;
    QLineEdit *txtUpdateDate = nullptr;
    StatusBar *StatusBar1 = nullptr;

protected:
    bool returnStep() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void LoadFields();
    void DisplayFields();
    void UpdateFields();
    void markChanged();
    void toolbarButton(QAction *button);

    Recordset rsVendors;
    FieldEventRouter *m_fields = nullptr;
    ToolbarCommands m_commands;
    bool m_activated = false;
};

} // namespace zorvaks
