#pragma once
// The search dialog of the windows that offer Find. The caller fills cboSearchOption with its own
// options (text and code), shows the dialog modally and then reads gSearchOption and
// gSearchArgument (empty: cancelled). The dialog is kept while it is only hidden (Cancel), so a
// text typed before is still there; a search unloads it.
#include "framework/windowbase.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zorvaks {

class FieldEventRouter;

class frmSearch : public DialogBase {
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

protected:
    void showEvent(QShowEvent *event) override;
    // Cancel, Escape and the close box: no search argument, and the dialog is only hidden (the
    // close box then unloads it).
    bool returnStep() override;

private:
    explicit frmSearch(QWidget *parent = nullptr);
    void cmdOption_Click();
    void refuse(const QString &text, QWidget *fieldToCorrect);

    FieldEventRouter *m_fields = nullptr;
};

// What one search of Find First came to: a record found, nothing found (the user is told and
// asked again), or no search to run.
enum class FindOutcome { Found, NotFound, Stopped };

// The steps of Find First that differ between the windows that offer it.
struct FindFirstSteps {
    // Fills the search dialog with the window's options and shows it modally.
    std::function<void()> showDialog;
    // Runs the search of gSearchOption and gSearchArgument with the hourglass showing.
    std::function<FindOutcome()> find;
    // Shows the record found.
    std::function<void()> showFound;
};

// Find First: the search dialog until the user cancels it or a search finds a record. A search
// that finds nothing is told ("No information found for ...") and the dialog comes again. An
// error of the search goes on to the caller, the hourglass off and the status line as before it.
void FindFirst(QWidget *window, const FindFirstSteps &steps);

} // namespace zorvaks
