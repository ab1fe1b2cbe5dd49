#pragma once
// The tape picker: the recorded tape numbers to choose the insert card's tape from. Create it for
// each showing; gCurrentTapeNumber holds the choice afterwards and keeps its value when the user
// closes the window (close box, Escape) without one. A catalogue that refuses the tapes (locked,
// out of reach) is raised from the constructor to the report that asked.
#include "framework/windowbase.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zorvaks {

class frmSelectTape : public DialogBase {
    Q_OBJECT
public:
    explicit frmSelectTape(QWidget *parent = nullptr);

    QLabel *label1 = nullptr;
    QComboBox *cboTapeNumber = nullptr;
    QPushButton *cmdOkay = nullptr;

    // False when no tape has been recorded (the user was told); the window is then not shown.
    bool hasTapes() const { return m_hasTapes; }

private:
    void LoadFiles();
    void cmdOkay_Click();

    bool m_hasTapes = false;
};

} // namespace zorvaks
