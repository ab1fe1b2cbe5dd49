#pragma once
// The database window: where the user chooses the back end of the catalogue database and makes
// the connection. It hands its results back through gConnectString, gDatabaseLocation and
// gProviderID; leaving it without a successful connection puts the previous database back.
#include "framework/windowbase.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace zorvaks {

class frmDatabase : public DialogBase {
    Q_OBJECT
public:
    explicit frmDatabase(QWidget *parent = nullptr);
    ~frmDatabase() override;

    QComboBox *cboDataProvider = nullptr;
    QLabel *lblDataProvider = nullptr;
    QLineEdit *txtDataSource = nullptr;
    QLabel *lblDataSource = nullptr;
    QLineEdit *txtLoginID = nullptr;
    QLabel *lblLoginID = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLabel *lblPassword = nullptr;
    QLineEdit *txtServer = nullptr;
    QLabel *lblServer = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QPushButton *cmdBuildConnection = nullptr;
    QPushButton *cmdReturn = nullptr;

    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuReturn = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuIndex = nullptr;
    QAction *mnuSearchHelp = nullptr;
    QAction *mnuD30 = nullptr;
    QAction *mnuWeb1 = nullptr;
    QAction *mnuWeb2 = nullptr;
    QAction *mnuD31 = nullptr;
    QAction *mnuSupport = nullptr;
    QAction *mnuAbout = nullptr;

    // The event handlers, as the controls and menus call them.
    void cboDataProvider_Click();
    void cmdBrowse_Click();
    void cmdBuildConnection_Click();
    void cmdReturn_Click();

protected:
    // CANCEL, "&Return to Main Menu", Escape and the close box alike; the close box closes the
    // window even when the previous database cannot be opened again.
    bool returnStep() override;

private:
    void buildControls();
    void wireFields();
    void buildMenus();
    void Form_Load();
    void LoadFields();
    QString GetDirectory();
    void showFieldsFor(int providerType);
    void focusProviderOrDataSource();

    int m_rememberedProvider = 0;
    QString m_savedConnectString; // set while a failed attempt has to be undone
};

// Shows the database window modally; it unloads itself on leaving.
void ShowDatabaseWindow();

} // namespace zorvaks
