#pragma once
// The DVD window: one DVD at a time in title order (all DVDs or those of one type), its viewing
// dates and cover picture; New, Modify, Save, Cancel, Delete, the moves, Find First and Find
// Next, Print through the report menu, Return and Exit. It works in the record slot of the main
// window's current page and puts that slot back as it found it when it closes.
#include "dvd/toolbarcommands.h"
#include "framework/windowbase.h"

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace zorvaks {

class FieldEventRouter;

class frmDVDFile : public MainWindowBase {
    Q_OBJECT
public:
    explicit frmDVDFile(QWidget *parent = nullptr);
    ~frmDVDFile() override;

    // The commands of the toolbar and menus.
    void mnuNew_Click();
    void mnuModify_Click();
    void mnuSave_Click();
    void mnuCancel_Click();
    void mnuDelete_Click();
    void mnuPrint_Click();
    void mnuExit_Click();
    void mnuView_Click(int index);
    void mnuViewType_Click();
    void mnuFindFirst_Click();
    void mnuFindNext_Click();
    void mnuHelpAbout_Click();
    void RecordData(int action);
    // The window becomes the user's window again (after its load and after a modal child).
    void Form_Activate();

    QFrame *fraDVDs = nullptr;
    QLineEdit *txtUPCCode = nullptr;
    QCheckBox *chkBlueRay = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtStars = nullptr;
    QLineEdit *txtLabel = nullptr;
    QListWidget *lstLabel = nullptr;
    QComboBox *cboType = nullptr;
    QLineEdit *txtDiscs = nullptr;
    QLineEdit *txtTime = nullptr;
    QLineEdit *txtReleaseYear = nullptr;
    QComboBox *cboRating = nullptr;
    QCheckBox *chkWideScreen = nullptr;
    QCheckBox *chkBW = nullptr;
    QLineEdit *txtPurchaseDate = nullptr;
    QLineEdit *txtPrice = nullptr;
    QComboBox *cboStore = nullptr;
    QListWidget *lstViewDate = nullptr;
    QLineEdit *txtViewDate = nullptr;
    QCheckBox *chkMono = nullptr;
    QLabel *imgFrontCover = nullptr;
    std::array<QLabel *, 2> imgMore{};
    std::array<QLabel *, 2> lblMore{};
    QLabel *lblView = nullptr;
    StatusBar *StatusBar1 = nullptr;

    QMenu *mnuFile = nullptr;
    QMenu *mnuFind = nullptr;
    QAction *mnuFindFirst = nullptr;
    QAction *mnuFindNext = nullptr;
    std::array<QAction *, 4> mnuView{}; // elements 1 to 3
    QAction *mnuViewType = nullptr;

protected:
    bool returnStep() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void wireFields();
    void LoadLookupCombos();
    void LoadRules();
    void LoadFields(int viewOption);
    void DisplayFields();
    void LoadViewDates(const QString &upcCode);
    void UpdateFields();
    void ShowLoadingStatus(const QString &title);
    void markChanged();
    bool marking() const;
    void upcCodeLeft();
    void showChildModal(QWidget *child);
    void toolbarButton(QAction *button);
    int slot() const { return recordSlot(); }

    FieldEventRouter *m_fields = nullptr;
    ToolbarCommands m_commands;
    QString m_shownPrice; // the price box as the display left it
    // The cover box as designed, in twips (every picture is fitted into it).
    int m_coverHeight = 0;
    int m_coverWidth = 0;
    int m_coverLeft = 0;
    int m_coverTop = 0;
    bool m_activated = false;
    // Find Next repeats a criterion only once this window has searched itself.
    bool m_ownSearch = false;
};

} // namespace zorvaks
