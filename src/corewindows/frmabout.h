#pragma once
// The about box: program, version, database and maker lines; the licence text when the
// installation has one; the system information.
#include "framework/windowbase.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zorvaks {

class frmAbout : public CallerOwnedDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QFrame *Picture2 = nullptr;
    QLabel *Picture1 = nullptr;
    QPlainTextEdit *txtAbout = nullptr;
    QPlainTextEdit *txtCopyright = nullptr;
    QFrame *Line2 = nullptr;
    QLabel *lblWarning = nullptr;
    QPushButton *cmdOkay = nullptr;
    QPushButton *cmdEULA = nullptr;
    QPushButton *cmdSystem = nullptr;

    void cmdOkay_Click();
    void cmdEULA_Click();
    void cmdSystem_Click();

private:
    void buildControls();
    void Form_Load();
    void fitTextBoxes();
};

} // namespace zorvaks
