/*
 * Lets the user pick a database driver, give the database name, server, login and password, and
 * build a new connection from them. buildControls and buildMenus build the window, then Form_Load
 * sets it up and LoadFields fills the list and the boxes from gProviderID, gDatabaseLocation and
 * gConnectString. Choosing a driver shows the boxes it needs. Make Connection checks them, keeps
 * the old connection string and calls rtnBuildConnection: it restores the string on failure and
 * records the new location and driver on success. returnStep reopens the previous database when
 * the last attempt failed.
 */
#include "corewindows/frmdatabase.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/settingsrow.h"
#include "core/shell.h"
#include "core/supportmail.h"
#include "core/tellask.h"
#include "corewindows/corewindows.h"
#include "framework/controls.h"
#include "framework/fieldevents.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/pagecontrols.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

namespace zorvaks {

namespace {


// Provider types this platform can connect to. Oracle's provider does not exist here.
bool isAvailableProvider(int type)
{
    return type == ProviderJet351 || type == ProviderJet40 || type == ProviderSqlServer || type == ProviderOdbc;
}

bool isJetProvider(int type)
{
    // The two Jet types are the ones that show Browse and hide the server box.
    return type == ProviderJet351 || type == ProviderJet40;
}

} // namespace

frmDatabase::frmDatabase(QWidget *parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmDatabase"));
    setWindowTitle(QStringLiteral("Configure Database"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Controls come before menus, because buildMenus places the menu bar through layout(), which
    // buildControls creates.
    buildControls();
    buildMenus();
    Form_Load();
}

frmDatabase::~frmDatabase() = default;

void frmDatabase::buildControls()
{
    auto label = [this](const char *name, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto textBox = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto button = [this](const char *name, const QString &caption, const QString &toolTip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(toolTip);
        // None of the buttons becomes the dialog's default, so Enter does not press one.
        b->setAutoDefault(false);
        return b;
    };

    lblDataProvider = label("lblDataProvider", QStringLiteral("Database Driver:"));
    cboDataProvider = new QComboBox(this);
    cboDataProvider->setObjectName(QStringLiteral("cboDataProvider"));
    cboDataProvider->setEditable(false);
    lblDataSource = label("lblDataSource", QStringLiteral("Database Name/Location:"));
    txtDataSource = textBox("txtDataSource");
    lblLoginID = label("lblLoginID", QStringLiteral("Login ID:"));
    txtLoginID = textBox("txtLoginID");
    // Login and password start in the highlight colour; showFieldsFor later recolours the login
    // box by driver type.
    SetBackColor(txtLoginID, DefaultHighlightFieldColor);
    lblPassword = label("lblPassword", QStringLiteral("Password:"));
    txtPassword = textBox("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    SetBackColor(txtPassword, DefaultHighlightFieldColor);
    lblServer = label("lblServer", QStringLiteral("Server Name:"));
    txtServer = textBox("txtServer");
    cmdBrowse = button("cmdBrowse", QStringLiteral("BROWSE"), QStringLiteral("Select a Database"));
    cmdBuildConnection = button("cmdBuildConnection", QStringLiteral("Make Connection"), QString());
    cmdReturn =
        button("cmdReturn", QStringLiteral("CANCEL"), QStringLiteral("Return without changing Database Location"));
    // The server label and box and Browse stay hidden until a driver is chosen; showFieldsFor then
    // shows one or the other.
    lblServer->hide();
    txtServer->hide();
    cmdBrowse->hide();
    // Each box carries its caption as its name for a screen reader.
    lblDataProvider->setBuddy(cboDataProvider);
    lblDataSource->setBuddy(txtDataSource);
    lblLoginID->setBuddy(txtLoginID);
    lblPassword->setBuddy(txtPassword);
    lblServer->setBuddy(txtServer);

    auto *grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](QLabel *l, QWidget *field, QWidget *extra = nullptr) {
        grid->addWidget(l, row, 0, Qt::AlignRight);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    addRow(lblDataProvider, cboDataProvider);
    addRow(lblDataSource, txtDataSource, cmdBrowse);
    addRow(lblServer, txtServer);
    addRow(lblLoginID, txtLoginID);
    addRow(lblPassword, txtPassword);
    grid->setColumnMinimumWidth(1, 240);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBuildConnection);
    buttons->addWidget(cmdReturn);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // A fixed-size window that still follows the fields each provider type shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    wireFields();

    // This fires on changes made in code too, which is why LoadFields blocks the list's signals
    // while it fills it.
    connect(cboDataProvider, &QComboBox::currentIndexChanged, this, [this] { cboDataProvider_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdBuildConnection, &QPushButton::clicked, this, [this] { cmdBuildConnection_Click(); });
    connect(cmdReturn, &QPushButton::clicked, this, [this] { cmdReturn_Click(); });
}

// The window has no status bar, so the status texts do not show; they are its help texts all the
// same. Enter moves on in the list as in the boxes; the list takes a typed blank as a letter.
void frmDatabase::wireFields()
{
    auto *fields = new FieldEventRouter(this);
    fields->setStatusText(cboDataProvider, QStringLiteral("Select a Provider Name from the List"));
    fields->routeFieldKeys(cboDataProvider);
    const std::pair<QLineEdit *, QString> boxes[]{
        {txtDataSource, QStringLiteral("Enter the Database Name (and location as necessary)")},
        {txtLoginID, QStringLiteral("Enter the User Login ID, if any")},
        {txtPassword, QStringLiteral("Enter the User Password, if any")},
        {txtServer, QStringLiteral("Enter the Server Name")},
    };
    for (const auto &[box, text] : boxes) {
        fields->setStatusText(box, text);
        fields->routeFieldKeys(box);
        fields->selectTextOnEntry(box);
    }
}

void frmDatabase::buildMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Set through the layout, so the bar sits above the fields and counts in the fixed size.
    layout()->setMenuBar(menuBar);
    auto action = [](QMenu *menu, const char *name, const QString &caption) {
        return AddMenuItem(menu, QLatin1String(name), caption);
    };

    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuReturn = action(mnuFile, "mnuReturn", QStringLiteral("&Return to Main Menu"));
    mnuReturn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));

    mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuContents = action(mnuHelp, "mnuContents", QStringLiteral("Help &Topics"));
    mnuContents->setShortcut(QKeySequence(Qt::Key_F1));
    mnuIndex = action(mnuHelp, "mnuIndex", QStringLiteral("&Index..."));
    // Index, Search, both web items and Technical Support all start hidden.
    mnuIndex->setVisible(false);
    mnuSearchHelp = action(mnuHelp, "mnuSearchHelp", QStringLiteral("&Search..."));
    mnuSearchHelp->setVisible(false);
    mnuD30 = mnuHelp->addSeparator();
    mnuD30->setObjectName(QStringLiteral("mnuD30"));
    mnuWeb1 = action(mnuHelp, "mnuWeb1", QStringLiteral("Web1"));
    mnuWeb1->setVisible(false);
    mnuWeb2 = action(mnuHelp, "mnuWeb2", QStringLiteral("Web2"));
    mnuWeb2->setVisible(false);
    mnuD31 = mnuHelp->addSeparator();
    mnuD31->setObjectName(QStringLiteral("mnuD31"));
    mnuSupport = action(mnuHelp, "mnuSupport", QStringLiteral("&Technical Support"));
    mnuSupport->setVisible(false);
    mnuAbout = action(mnuHelp, "mnuAbout", QStringLiteral("&About Program"));

    connect(mnuReturn, &QAction::triggered, this, [this] { cmdReturn_Click(); });
    // Help opens the help file as in the other windows.
    connect(mnuContents, &QAction::triggered, this, [] { rtnHelpContents(); });
    connect(mnuWeb1, &QAction::triggered, this, [this] { OpenWithShell(gWebAddress1, this); });
    connect(mnuWeb2, &QAction::triggered, this, [this] { OpenWithShell(gWebAddress2, this); });
    connect(mnuAbout, &QAction::triggered, this, [] { ShowAboutBox(); });
    connect(mnuSupport, &QAction::triggered, this,
            [] { gReturnCode = SendSupportEMail(QString(), QString(), QString()); });
}

void frmDatabase::Form_Load()
{
    guarded<VbError>(this, QStringLiteral("Form_Load"), [&] {
        SetHourglass(true);
        gMessageTitle = QStringLiteral("Select Database");
        SetupForm(this, 0);
        SetProgramDisplay(this);
        LoadFields();
        SetHourglass(false);
    });
}

void frmDatabase::LoadFields()
{
    guarded<VbError>(this, QStringLiteral("LoadFields"), [&] {
        // Filling the list selects nothing (Qt would select the first item it gets).
        QSignalBlocker filling(cboDataProvider);
        // Cleared first, so each time the window opens it reads the drivers afresh.
        cboDataProvider->clear();
        QList<ProviderChoice> providers;
        try {
            // When SupportedProviders throws ControlFileRefusal, providers stays empty and the
            // list gets no items.
            providers = SupportedProviders();
        } catch (const ControlFileRefusal &refusal) {
            // The window opens without drivers to choose from, so that it can be left; it reads
            // them again when it next opens.
            TellControlFileRefusal(refusal.description());
        }
        for (const ProviderChoice &provider : std::as_const(providers))
            cboDataProvider->addItem(provider.description, provider.id);
        cboDataProvider->setCurrentIndex(-1);
        // Signals are back on before the stored driver is selected, so any selection from here on
        // runs cboDataProvider_Click and shows that driver's fields.
        filling.unblock();

        int slot = 0;
        gReturnCode = SetComboElement(cboDataProvider, gProviderID, slot);
        // The boxes are filled after the selection, because cboDataProvider_Click empties all four
        // when the type differs from the remembered one. The password is never filled and stays
        // empty.
        txtDataSource->setText(gDatabaseLocation);
        // Server and login come from the "Server=" and "UID=" parts of gConnectString, unquoted.
        txtServer->setText(UnquoteConnectValue(ParseDBConnect(gConnectString, QStringLiteral("Server="))));
        txtLoginID->setText(UnquoteConnectValue(ParseDBConnect(gConnectString, QStringLiteral("UID="))));

        // With exactly one driver, it is selected and the list and its label are hidden, so focus
        // goes to the name box instead. With none or several drivers the list shows.
        const bool single = cboDataProvider->count() == 1;
        if (single)
            cboDataProvider->setCurrentIndex(0);
        cboDataProvider->setVisible(!single);
        lblDataProvider->setVisible(!single);
    });
}

void frmDatabase::cboDataProvider_Click()
{
    // Index -1 comes from clearing the list or from rejecting an unsupported type below; nothing
    // is shown or cleared in that case.
    if (cboDataProvider->currentIndex() < 0)
        return;
    const int type = cboDataProvider->currentData().toInt();
    // Changing type empties all four boxes; choosing the same type again keeps them.
    if (type != m_rememberedProvider) {
        txtDataSource->clear();
        txtLoginID->clear();
        txtPassword->clear();
        txtServer->clear();
    }
    m_rememberedProvider = type;
    if (!isAvailableProvider(type)) {
        Tell(QStringLiteral("The selected Database Type is not currently supported") + CrLf +
                 QStringLiteral("Please make another selection"),
             vbInformation);
        // Clearing the selection fires this handler again with index -1, which returns at once;
        // the unsupported type stays remembered.
        cboDataProvider->setCurrentIndex(-1);
        return;
    }
    showFieldsFor(type);
}

// Every type offered here names its database; only Oracle, which this platform lacks, would not.
void frmDatabase::showFieldsFor(int type)
{
    const bool jet = isJetProvider(type);
    lblServer->setVisible(!jet);
    txtServer->setVisible(!jet);
    cmdBrowse->setVisible(jet);
    // Jet file databases get the highlight colour on the login box, the others the editable
    // colour.
    SetBackColor(txtLoginID, jet ? gHighlightFieldColor : gEditableFieldColor);
}

void frmDatabase::cmdBrowse_Click()
{
    ShowChosenIn(txtDataSource, GetDirectory());
}

QString frmDatabase::GetDirectory()
{
    // The current folder is kept and put back on both paths, so the choice leaves it as it was.
    const QString currentDir = QDir::currentPath();
    QString chosen;
    try {
        chosen = ChooseExistingFile(
            this, {QStringLiteral("Open a Database"),
                   gDatabaseLocation,
                   {QStringLiteral("Access Files (*.mdb *.MDB)"), QStringLiteral("All Files (*)")},
                   QLatin1String(DefaultDatabaseFile),
                   QStringLiteral("mdb")});
    } catch (const VbError &) {
        QDir::setCurrent(currentDir);
        ReportFatalError(WindowLocation(this, QStringLiteral("GetDirectory")));
    }
    QDir::setCurrent(currentDir);
    return chosen;
}

void frmDatabase::focusProviderOrDataSource()
{
    // The list is hidden when there is only one driver, so focus then goes to the name box.
    if (!cboDataProvider->isHidden())
        cboDataProvider->setFocus();
    else
        txtDataSource->setFocus();
}

void frmDatabase::cmdBuildConnection_Click()
{
    const int icon = vbExclamation;
    // The checks run in the order driver, server, name; each stops at the first gap and focuses
    // that box. SQL Server needs a server name but no name; Jet and ODBC need a name. For example,
    // SQL Server with an empty server box is stopped at the server check.
    if (cboDataProvider->currentIndex() < 0) {
        Tell(QStringLiteral("You must select a Provider Name"), icon);
        cboDataProvider->setFocus();
        return;
    }
    const int type = cboDataProvider->currentData().toInt();
    if (type == ProviderSqlServer && txtServer->text().isEmpty()) {
        Tell(QStringLiteral("You must enter a SQL Server Name"), icon);
        txtServer->setFocus();
        return;
    }
    if ((isJetProvider(type) || type == ProviderOdbc) && txtDataSource->text().isEmpty()) {
        Tell(QStringLiteral("You must enter a Datasource"), icon);
        txtDataSource->setFocus();
        return;
    }

    // The current string is kept, so a failed build can be undone here and returnStep can tell
    // that the last attempt failed.
    m_savedConnectString = gConnectString;
    QString dataSource = txtDataSource->text();
    const int result = rtnBuildConnection(type, dataSource, txtPassword->text(), txtServer->text(), txtLoginID->text());
    if (result != 0) {
        gConnectString = m_savedConnectString;
        focusProviderOrDataSource();
        return;
    }
    // Cleared on success, so returnStep does not reopen the old database; location and driver are
    // recorded only after this point.
    m_savedConnectString.clear();
    gDatabaseLocation = txtDataSource->text();
    gProviderID = type;
    cmdReturn_Click();
}

void frmDatabase::cmdReturn_Click()
{
    Return();
}

bool frmDatabase::returnStep()
{
    // An attempt failed since the window opened: the previous database is opened again.
    if (!m_savedConnectString.isEmpty() && rtnOpenDatabase() != 0) {
        Tell(QStringLiteral("You must specify a valid database location"), vbExclamation, gProgramTitle);
        focusProviderOrDataSource();
        return false;
    }
    // The hourglass goes off on leaving, whether or not a database was reopened.
    SetHourglass(false);
    return true;
}

void ShowDatabaseWindow()
{
    // Held through a guarded pointer, which turns null if the window is deleted while it is shown.
    QPointer<frmDatabase> window = new frmDatabase;
    windows().showModal(window);
    // Left some other way than by Return (the program's own close): unloaded all the same.
    if (window && !window->frame().unloaded())
        window->unloadWindow();
}

} // namespace zorvaks
