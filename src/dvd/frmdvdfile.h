#pragma once
// The DVD window: one DVD at a time in title order (all DVDs or those of one type), its viewing
// dates and cover picture; New, Modify, Save, Cancel, Delete, the moves, Find First and Find
// Next, Print through the report menu, Return and Exit. It works in the record slot of the main
// window's current page and puts that slot back as it found it when it closes.
#include "framework/datawindow.h"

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

class frmDVDFile : public DataWindow {
    Q_OBJECT
public:
    explicit frmDVDFile(QWidget *parent = nullptr);
    ~frmDVDFile() override;

    // The window's own commands of the toolbar and menus (the record commands are the base's).
    void mnuPrint_Click();
    void mnuExit_Click();
    void mnuView_Click(int index);
    void mnuViewType_Click();
    void mnuFindFirst_Click();
    void mnuFindNext_Click();
    void mnuHelpAbout_Click();
    void Form_Activate() override;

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
    Recordset *records() override;
    void showRecord(Recordset &records) override;
    void showEmptyList() override;
    void displayed(bool shown) override;
    bool write() override;
    bool clearForNew() override;
    bool beginModify() override;
    QWidget *firstField() const override;

private:
    void buildControls();
    void buildMenus();
    void wireFields();
    void LoadLookupCombos();
    void LoadRules();
    // The list of the view option read again and shown; false when the catalogue refused it
    // (the user was told, the list shown stays).
    bool LoadFields(int viewOption);
    // The same, raising what fails: openList reads the list (its order from the View menu, the
    // category picker first for option 4), showList shows its first DVD.
    void readList(int viewOption);
    void openList(int viewOption);
    void showList();
    void LoadViewDates(const QString &upcCode);
    void upcCodeLeft();
    void takeUpcCode();
    // Activation: Form_Activate tells a refusal of the catalogue, activate() raises it.
    void activate();
    // Shows a window of the program over this one, modally, then activates this one again.
    void showChildModal(QWidget *child);

    FieldEventRouter *m_fields = nullptr;
    QString m_shownPrice; // the price box as the display left it
    // The cover box as designed, in twips (every picture is fitted into it).
    int m_coverHeight = 0;
    int m_coverWidth = 0;
    int m_coverLeft = 0;
    int m_coverTop = 0;
    // Find Next repeats a criterion only once this window has searched itself.
    bool m_ownSearch = false;
    // More was typed into the UPC box than it holds since it got the focus.
    bool m_upcOverflowed = false;
};

} // namespace zorvaks
