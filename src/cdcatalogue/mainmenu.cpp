#include "cdcatalogue/mainmenu.h"
#include "core/appglobals.h"
#include "core/runlog.h"
#include "core/supportmail.h"
#include "core/upperlayers.h"
#include "corewindows/corewindows.h"
#include "framework/menuitemhook.h"
#include "platform/inet.h"
#include "platform/mcicontrol.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zorvaks {

MainMenu::MainMenu(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainMenu"));
    setWindowTitle(gProgramTitle);
    setWindowIcon(imgPicture.picture(99));

    Inet1 = new Inet(this);
    MMControl1 = new MciControl(this);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);

    auto *coverRow = new QHBoxLayout;
    imgFrontCover = new QLabel(central);
    imgFrontCover->setObjectName(QStringLiteral("imgFrontCover"));
    imgFrontCover->setFixedSize(160, 160);
    imgFrontCover->setAlignment(Qt::AlignCenter);
    coverRow->addWidget(imgFrontCover);
    for (std::size_t i = 0; i < imgMore.size(); ++i) {
        imgMore[i] = new QLabel(central);
        imgMore[i]->setObjectName(QStringLiteral("imgMore_%1").arg(i));
        lblMore[i] = new QLabel(QStringLiteral("...."), central);
        lblMore[i]->setObjectName(QStringLiteral("lblMore_%1").arg(i));
        lblMore[i]->setStyleSheet(QStringLiteral("color: red"));
        coverRow->addWidget(imgMore[i]);
        coverRow->addWidget(lblMore[i]);
    }
    imgMore[1]->hide();
    lblMore[1]->hide();
    coverRow->addStretch();

    tabPages = new QTabWidget(central);
    tabPages->setObjectName(QStringLiteral("tabPages"));
    tabPages->addTab(new QWidget(tabPages), tr("CD Information"));
    tabPages->addTab(new QWidget(tabPages), tr("Tracks"));
    tabPages->addTab(new QWidget(tabPages), tr("My Library"));

    fraImages = new QFrame(central);
    fraImages->setObjectName(QStringLiteral("fraImages"));
    fraImages->hide();

    layout->addLayout(coverRow);
    layout->addWidget(tabPages, 1);
    layout->addWidget(fraImages);
    setCentralWidget(central);

    buildMenus();
    connectHelpItems();
    buildFoot();
    statusBar();
    resize(800, 600);
}

MainMenu::~MainMenu()
{
    ForgetMainWindow();
}

void MainMenu::buildMenus()
{
    mnuDatabase = new QMenu(tr("&Database"), this);
    mnuDatabase->setObjectName(QStringLiteral("mnuDatabase"));
    const QStringList options = {tr("Use &Local Database"), tr("Use &Network Database"),
                                 tr("&Refresh Local Database")};
    for (int i = 0; i < options.size(); ++i) {
        mnuDatabaseOption[std::size_t(i)] = mnuDatabase->addAction(options.at(i));
        mnuDatabaseOption[std::size_t(i)]->setCheckable(true);
    }
    mnuDatabaseOption[1]->setChecked(true);
    // The menu exists but is never shown.
    mnuDatabase->menuAction()->setVisible(false);
    menuBar()->addMenu(mnuDatabase);

    mnuHelp = menuBar()->addMenu(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpContents = mnuHelp->addAction(tr("&Contents"));
    mnuDocument = mnuHelp->addAction(tr("User &Manual"));
    mnuReleaseContents = mnuHelp->addAction(tr("&Release Notes"));
    mnuHelp->addSeparator();
    mnuWeb1 = mnuHelp->addAction(QString());
    mnuWeb2 = mnuHelp->addAction(QString());
    mnuWeb1->setVisible(false);
    mnuWeb2->setVisible(false);
    mnuSupport = mnuHelp->addAction(tr("&Technical Support"));
    mnuSupport->setVisible(false);
    mnuHelp->addSeparator();
    mnuUpdateCheck = mnuHelp->addAction(tr("Check for updates"));
    mnuAutoUpdate = mnuHelp->addAction(tr("Disable Automatic Updates"));
    mnuHelp->addSeparator();
    mnuAbout = mnuHelp->addAction(tr("&About Program"));
}

void MainMenu::connectHelpItems()
{
    connect(mnuAbout, &QAction::triggered, this, [] { ShowAboutBox(); });
    connect(mnuUpdateCheck, &QAction::triggered, this, [] { mnuUpdateCheck_Click(false); });
    connect(mnuAutoUpdate, &QAction::triggered, this, [this] { rtnSetAutoUpdates(mnuAutoUpdate); });
    connect(mnuSupport, &QAction::triggered, this,
            [] { gReturnCode = SendSupportEMail(QString(), QString(), QString()); });
}

void MainMenu::load()
{
    // The silent update check when one is due, then the trouble report of a run that failed.
    gReturnCode = rtnCheckAutoUpdates(mnuAutoUpdate) ? -1 : 0;
    gErrorLogFile = ErrorLogPath();
    gReturnCode = OfferTroubleReport() ? -1 : 0;
}

void MainMenu::buildFoot()
{
    auto *foot = new QWidget(this);
    auto *row = new QHBoxLayout(foot);
    row->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < lblDatabase.size(); ++i) {
        lblDatabase[i] = new QLabel(foot);
        lblDatabase[i]->setObjectName(QStringLiteral("lblDatabase_%1").arg(i));
        lblDatabase[i]->setAutoFillBackground(true);
        lblDatabase[i]->setStyleSheet(QStringLiteral("background: white"));
        row->addWidget(lblDatabase[i], 1);
    }
    lblDatabase[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDatabase[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    centralWidget()->layout()->addWidget(foot);
}

void MainMenu::setDatabaseLabel(int index, const QString &caption)
{
    lblDatabase.at(std::size_t(index))->setText(caption);
}

QString MainMenu::databaseLabel(int index) const
{
    return lblDatabase.at(std::size_t(index))->text();
}

bool MainMenu::networkDatabaseOptionChecked() const
{
    return mnuDatabaseOption[1]->isChecked();
}

void MainMenu::showMainWindow()
{
    show();
    raise();
    activateWindow();
}

void RegisterMainMenu()
{
    upperLayers().makeMainWindow = []() -> IMainWindow * {
        auto *window = new MainMenu;
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    };
}

} // namespace zorvaks
