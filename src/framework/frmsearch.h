#pragma once
// The search dialog of the windows that offer Find. The caller fills cboSearchOption with its own
// options (text and code), shows the dialog modally and then reads gSearchOption and
// gSearchArgument (empty: cancelled). The dialog is kept while it is only hidden (Cancel), so a
// text typed before is still there; a search unloads it.
#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zorvaks {

class FieldEventRouter;
class StatusBar;

class frmSearch : public QDialog {
    Q_OBJECT
public:
    // The dialog, created on first use.
    static frmSearch *instance();

    std::array<QToolButton *, 3> cmdOption{}; // element 2 starts the search
    QToolButton *cmdReturn = nullptr;
    QGroupBox *fraCriteria = nullptr;
    QLabel *SearchOptionLabel = nullptr;
    QComboBox *cboSearchOption = nullptr;
    std::array<QLabel *, 1> Label1{};
    QLineEdit *SearchText = nullptr;
    StatusBar *StatusBar1 = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmSearch(QWidget *parent = nullptr);
    void cmdOption_Click();
    void cmdReturn_Click();
    void refuse(const QString &text, QWidget *fieldToCorrect);

    FieldEventRouter *m_fields = nullptr;
    bool m_unloading = false;
};

} // namespace zorvaks
