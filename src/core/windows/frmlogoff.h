#pragma once
// The logoff warning: tells why the program must stop, counts 30 seconds down on a progress bar
// and ends the program.
#include "platform/vbtimer.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zorvaks {

class frmLogoff : public QDialog {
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
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    [[noreturn]] void logoffStep();
};

} // namespace zorvaks
