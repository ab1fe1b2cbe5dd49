#pragma once
// The category picker: the categories the catalogue's albums use, or all of them. Create it for
// each showing; after it closes gSelectedTypeID (-1: all) and gSelectedTypeDescription hold the
// choice, and keep their values when the user closes it without one. A catalogue that refuses the
// categories (locked, out of reach) is raised from the constructor to the caller's handler.
#include "framework/windowbase.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace zorvaks {

// What the picker lists: its caption, prompt, query (key and description columns), first item and
// the notice when the query gives nothing.
struct TypeList {
    QString caption;
    QString prompt;
    QString sql;
    QString keyColumn;
    QString displayColumn;
    QString firstItem;
    QString noneText;
};
// The album categories in use.
TypeList CDTypeList();

class frmSelectType : public CallerOwnedDialog {
    Q_OBJECT
public:
    explicit frmSelectType(QWidget *parent = nullptr, const TypeList &list = CDTypeList());

    QLabel *lblSelect = nullptr;
    QComboBox *cboType = nullptr;
    QPushButton *cmdOkay = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadFiles();
    void cmdOkay_Click();

    TypeList m_list;
    bool m_noCategories = false;
};

} // namespace zorvaks
