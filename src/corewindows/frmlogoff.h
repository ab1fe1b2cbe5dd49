#pragma once
// The logoff warning: tells why the program must stop, counts 30 seconds down on a progress bar
// and ends the program.
#include "framework/windowbase.h"
#include "platform/vbtimer.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zorvaks {

class frmLogoff : public DialogBase {
    Q_OBJECT
public:
    explicit frmLogoff(QWidget *parent = nullptr);
    ~frmLogoff() override;

    QLabel *lblMessage = nullptr;
    QPushButton *cmdLogoff = nullptr;
    QPushButton *cmdLocalDB = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    std::unique_ptr<VbTimer> Timer1;

    void Timer1_Timer();
    void cmdLogoff_Click();
    void cmdLocalDB_Click();

protected:
    void showEvent(QShowEvent *event) override;
    // Escape and the close box log off as LOGOFF does.
    bool returnStep() override;

private:
    void Form_Load();
    [[noreturn]] void logoffStep();
};

} // namespace zorvaks
