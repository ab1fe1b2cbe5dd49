/*
 * Drives the track import window and the command that opens it. mnuImport_Click copies the main
 * window's UPC code and CD number into the globals. It then checks with TrackImportCheck whether
 * an import may start, and shows frmImportTracks modally. In the window, cmdImport_Click reads the
 * disc in the checked drive and hands over to ImportData. ImportData asks getFreeDBEntry for the
 * entry matching the disc's identifier and offers a retry when no audio CD is found. After each
 * read, m_returnAfterRead is checked and, when it is set, the window closes instead of going on.
 */
#include "disclookup/frmimporttracks.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "disclookup/cddrive.h"
#include "disclookup/cddrives.h"
#include "disclookup/freedblookup.h"
#include "disclookup/importtracks.h"
#include "framework/controls.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/toolbar.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace zorvaks {

frmImportTracks::frmImportTracks(IMainWindow &mainWindow, QWidget *parent)
    : DiscDriveWindow(mainWindow, QStringLiteral("frmImportTracks"), QStringLiteral("Import Audio CD Track Data"),
                      QStringLiteral("&Import Track Data"), parent)
{
    Form_Load();
}

void frmImportTracks::Form_Load()
{
    guarded<VbError>(this, QStringLiteral("Form_Load"), [&] {
        // When the drives cannot be loaded, the rest of the set-up is skipped.
        if (!loadDrives(0))
            return;
        // Each drive passed on the way to the saved one is selected in turn, as by the user.
        selectSavedDrive();
        finishLoad(QStringLiteral("This utility will import the Audio CD information using the DiskID of ") +
                   QStringLiteral("Audio CD located in the CD Tray and update this information into the ") +
                   QStringLiteral("currently selected CD Music selection."));
    });
}

void frmImportTracks::cmdImport_Click()
{
    guarded<VbError>(this, QStringLiteral("cmdImport"), [&] {
        const std::optional<QString> checked = checkedDrive();
        if (!checked)
            return;
        const QString &drive = *checked;
        SetHourglass(true);
        // While a read is running, the button carries the cancel caption; a second press only sets
        // mCancel and returns.
        if (isCancelCaption()) {
            mCancel = true;
            SetHourglass(false);
            return;
        }
        const bool read = readDisc(true);
        // A return asked for during the read closes the window before anything is imported.
        if (m_returnAfterRead) {
            mnuReturn_Click();
            return;
        }
        if (read) {
            ShowStatus(this, QStringLiteral("Audio Disc Header read..."));
            ImportData();
            // The tray opens only after a successful read and import, and the main window's
            // toolbar is then reset for the CD form.
            gReturnCode = cDrives.SetCDDoor(CDDoorOpen, drive);
            SetToolbarState(m_main.widget(), true, FormIndexCD);
        } else {
            readFailed();
        }
        SetHourglass(false);
        // ImportData may read the disc again, so a return asked for during that read is honoured
        // here, after the hourglass is cleared.
        if (m_returnAfterRead)
            mnuReturn_Click();
    });
}

void frmImportTracks::ImportData()
{
    // A catalogue that refuses the tracks is told; the window stays for another try.
    guardedWithRefusals(this, recordSlot(), QStringLiteral("ImportData"), [&] {
        SetHourglass(true);
        for (;;) {
            QString imported;
            try {
                // The identifier is fetched anew on each turn of the loop, so after a retry the
                // newly placed disc is the one looked up.
                imported = getFreeDBEntry(cCDDB.DiscID());
            } catch (const VbError &e) {
                // Only a "no audio cd" error, in any letter case, leads to the retry prompt; every
                // other VbError goes on to guardedWithRefusals.
                if (!e.description().contains(QStringLiteral("no audio cd"), Qt::CaseInsensitive))
                    throw;
                if (Ask(QStringLiteral("In order to import and catalog a CD, the ") +
                            QStringLiteral("CD must first be placed in the CD Tray.") + CrLf +
                            QStringLiteral("Place the CD to be cataloged in the CD Tray and ") +
                            QStringLiteral("press RETRY to try again,") + CrLf +
                            QStringLiteral("or press CANCEL to cancel ") + QStringLiteral("the operation."),
                        vbRetryCancel | vbQuestion | vbDefaultButton1) != vbRetry) {
                    // Any answer but RETRY closes the window without importing.
                    mnuReturn_Click();
                    return;
                }
                // The disc just put in is read before its identifier is asked for again.
                if (!readDisc(true)) {
                    // readFailed is skipped when the read ended because a return was asked for.
                    if (!m_returnAfterRead)
                        readFailed();
                    return;
                }
                continue;
            }
            // A non-empty result hides the main window's import buttons and closes this window; an
            // empty one leaves the window open.
            if (!imported.isEmpty()) {
                for (QWidget *button : ControlsNamed(m_main.widget(), QStringLiteral("cmdImport")))
                    button->hide();
                mnuReturn_Click();
            }
            return;
        }
    });
}

void mnuImport_Click(IMainWindow &mainWindow)
{
    // step records how far the command got: 0 before the window, 1 while it is up, 2 after it. A
    // VbError reports that step in the fatal error.
    int step = 0;
    try {
        QWidget *main = mainWindow.widget();
        const auto textOf = [main](const QString &name) {
            const QList<QWidget *> controls = ControlsNamed(main, name);
            // A control the main window lacks reads as empty text.
            return controls.isEmpty() ? QString() : ControlText(controls.first());
        };
        gCurrentUPCCode = textOf(QStringLiteral("txtUPCCode"));
        gCurrentCDNumber = textOf(QStringLiteral("txtCDNumber"));

        const TrackImportStart start =
            TrackImportCheck(textOf(QStringLiteral("txtTracks")), textOf(QStringLiteral("txtDiscs")));
        // Open starts the import at once, and Refuse only tells the user. Any other result asks
        // whether to add another CD, with CANCEL as the default button.
        if (start != TrackImportStart::Open) {
            Beep();
            const QString entered = QStringLiteral("Track Information has already been entered for this CD.") + CrLf;
            if (start == TrackImportStart::Refuse) {
                Tell(entered, vbExclamation);
                return;
            }
            if (Ask(entered + QStringLiteral("Reply OK to add another CD to this collection") + CrLf +
                        QStringLiteral("- or -") + CrLf + QStringLiteral("Reply CANCEL to cancel this operation."),
                    vbOKCancel | vbQuestion | vbDefaultButton2) == vbCancel)
                return;
        }
        // The imported tracks are stored under the album's CD number: without one they would
        // belong to no album.
        if (gCurrentCDNumber.trimmed().isEmpty()) {
            Beep();
            Tell(QStringLiteral("Please enter the CD Number before importing the track information."), vbExclamation);
            return;
        }

        step = 1;
        WriteLog(QStringLiteral("Calling frmImport"));
        QPointer<frmImportTracks> window = new frmImportTracks(mainWindow);
        // Checked again because the constructor may already have deleted the window; a window that
        // failed to load is not shown.
        if (window && window->Loaded())
            windows().showModal(window);
        if (window && !window->frame().unloaded())
            window->unloadWindow();
        step = 2;
        WriteLog(QStringLiteral("Returning from frmImportTracks"));
        mainWindow.showMainWindow();
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("MainMenu:mnuImport_Click:") + QString::number(step));
    }
}

} // namespace zorvaks
