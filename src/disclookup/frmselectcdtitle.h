#pragma once
// The chooser among several freedb entries that match one disc: one option per entry; Save hands
// the chosen entry's number back in gReturnCode (and as the dialog's result), Return, Escape or
// the close box 0.
#include "framework/windowbase.h"

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class QToolBar;

namespace zorvaks {

class frmSelectCDTitle : public DialogBase {
    Q_OBJECT
public:
    static constexpr int OptionCount = 10;

    explicit frmSelectCDTitle(QWidget *parent = nullptr);

    // Shows option index with the entry's text ("&" shown as such), cleared.
    void setEntry(int index, const QString &caption);

    QToolBar *Toolbar1 = nullptr;
    StatusBar *StatusBar1 = nullptr;
    QGroupBox *frame1 = nullptr;
    QLabel *lblMsg = nullptr;
    std::array<QRadioButton *, OptionCount> optCDTitle{};
    QMenu *mnuFile = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuReturn = nullptr;
    QMenu *mnuHelp = nullptr;

protected:
    bool returnStep() override;

private:
    QMenuBar *buildMenus();
    void Form_Load();
    void Toolbar1_ButtonClick(QAction *button);
    void mnuSave_Click();

    qint16 mChosenEntry = 0;
};

} // namespace zorvaks
