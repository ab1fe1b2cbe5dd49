// The main window's menu commands that open another window, a document or the help, and Find.
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "core/appglobals.h"
#include "core/settingsrow.h"
#include "core/shell.h"
#include "core/tellask.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/setuplogic.h"
#include "framework/storerecord.h"
#include "framework/windowseams.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vbformat.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace zorvaks {

void MainMenu::connectMenuCommands()
{
    connect(mnuFindFirst, &QAction::triggered, this, &MainMenu::mnuFindFirst_Click);
    connect(mnuFindNext, &QAction::triggered, this, &MainMenu::mnuFindNext_Click);

    connect(mnuDVDs, &QAction::triggered, this, [this] {
        // openWindow reports a failure under this window's title, and returnFromWindow gives this
        // window the keyboard back and activates it again once the DVD window closes.
        openWindow(QStringLiteral("mnuDVDs_Click"), [this] {
            returnFromWindow(
                [] { OpenSeam(windowSeams().dvdFile, QStringLiteral("Enter DVD Library Information")); });
        });
    });
    connect(mnuVendors, &QAction::triggered, this, &MainMenu::mnuVendors_Click);
    // An empty topic opens the help at its contents.
    connect(mnuContents, &QAction::triggered, this, [] { rtnHelpContents(QString()); });
    connect(mnuReleaseContents, &QAction::triggered, this, [this] { openDocument(QStringLiteral("RELEASE.PDF")); });
    connect(mnuDocument, &QAction::triggered, this, [this] { openDocument(gProgramName + QStringLiteral(".PDF")); });
    connect(mnuWeb1, &QAction::triggered, this, [this] { OpenWithShell(gWebAddress1, this); });
    connect(mnuWeb2, &QAction::triggered, this, [this] { OpenWithShell(gWebAddress2, this); });
}

void MainMenu::mnuVendors_Click()
{
    // The stores are reloaded inside returnFromWindow, so the purchase page's list is current
    // before Form_Activate shows the album again.
    openWindow(QStringLiteral("mnuVendors_Click"), [this] {
        returnFromWindow([this] {
            OpenSeam(windowSeams().vendors, QStringLiteral("Maintain Vendor Information"));
            // The stores may have changed.
            gReturnCode = purchasePage->loadStores();
        });
    });
}

void MainMenu::openDocument(const QString &name)
{
    // The document is found in the program folder whatever the letter case of its name.
    const QString found = FindFileIgnoringCase(gAppDir, name);
    // When no file matches, the plain name under the program folder is still handed to the shell.
    const QString path = found.isEmpty() ? gAppDir + name : found;
    // If no program is associated with PDF files, or the open fails, the user is told a reader is
    // needed, and the method returns nothing either way.
    if (ShellByAssociation(QStringLiteral("PDF"), path, true))
        return;
    Tell(QStringLiteral("Adobe Acrobat Reader (r) is required to view these document files") + CrLf +
             QStringLiteral("The latest version may be downloaded from the Adobe web site") + CrLf,
         vbInformation);
}

} // namespace zorvaks
