#pragma once
// The category picker: the categories the catalogue's albums use, or all of them. Create it for
// each showing; after it closes gSelectedTypeID (-1: all) and gSelectedTypeDescription hold the
// choice, and keep their values when the user closes it without one.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace zorvaks {

class frmSelectType : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectType(QWidget *parent = nullptr);

    QLabel *lblSelect = nullptr;
    QComboBox *cboType = nullptr;
    QPushButton *cmdOkay = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadFiles();
    void cmdOkay_Click();

    bool m_noCategories = false;
};

} // namespace zorvaks
