/*
 * Drives the disc-identifier recording window on top of DiscDriveWindow. The constructor builds
 * the extra controls and loads the window, and Form_Activate and setMode take the mode from the
 * hidden txtCurrentCD text. cmdImport_Click runs one pass over the albums DiscIdAlbums returns:
 * for each album it prompts, reads the disc with readDisc, and stores a recordable identifier
 * through both LookUpCrossReference and RecordDiscID. m_passRunning and the disabled Import button
 * keep a second pass from starting while the first one still lets events through. Both menu entry
 * points open the window modally through showDiscIdWindow, which sets the mode text before
 * Form_Activate runs.
 */
#include "disclookup/frmimportdiscid.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/tellask.h"
#include "disclookup/cddrive.h"
#include "disclookup/cddrives.h"
#include "disclookup/crossreference.h"
#include "disclookup/discidrecording.h"
#include "disclookup/lookupservices.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/toolbarlogic.h"
#include "framework/windowseams.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>

namespace zorvaks {

namespace {

// The Import button's caption tells the two modes apart; setMode picks one of these.
const QString RecordAllCaption = QStringLiteral("&Record DiscIDs");
const QString RecordOneCaption = QStringLiteral("&Record DiscID");
// In twips; Form_Load converts it to pixels and uses it as the window's least height.
constexpr int DesignHeight = 5430;

} // namespace

frmImportDiscID::frmImportDiscID(IMainWindow &mainWindow, QWidget *parent)
    : DiscDriveWindow(mainWindow, QStringLiteral("frmImportDiscID"),
                      QStringLiteral("Record CD UPC to DiscID Cross Reference"), RecordAllCaption, parent)
{
    // The prompt lines its values up in a fixed-pitch font.
    QFont fixedPitch(QStringLiteral("Courier New"), 9);
    fixedPitch.setStyleHint(QFont::TypeWriter);
    lblMsg->setFont(fixedPitch);
    // Leaves room for eleven lines of the DiscIdPrompt text that the pass shows in lblMsg.
    lblMsg->setMinimumHeight(QFontMetrics(fixedPitch).lineSpacing() * 11);

    // Hidden carrier of the mode: showDiscIdWindow writes "Y" into it and setMode reads it back,
    // so any other text means the full pass.
    txtCurrentCD = new QLineEdit(QStringLiteral("txtCurrentCD"), fraImport);
    txtCurrentCD->setObjectName(QStringLiteral("txtCurrentCD"));
    txtCurrentCD->hide();
    const auto hiddenButton = [this](const QString &name, const QString &caption) {
        auto *button = new QPushButton(caption, fraImport);
        button->setObjectName(name);
        button->hide();
        return button;
    };
    cmdProcess = hiddenButton(QStringLiteral("cmdProcess"), QStringLiteral("PROCESS"));
    cmdSkip = hiddenButton(QStringLiteral("cmdSkip"), QStringLiteral("SKIP"));
    cmdCancel = hiddenButton(QStringLiteral("cmdCancel"), QStringLiteral("CANCEL"));

    connect(Toolbar1, &QToolBar::actionTriggered, this, &frmImportDiscID::Toolbar1_ButtonClick);
    connect(mnuPrint, &QAction::triggered, this, &frmImportDiscID::mnuPrint_Click);
    Form_Load();
}

void frmImportDiscID::Form_Load()
{
    guarded<VbError>(this, QStringLiteral("Form_Load"), [&] {
        // When the drives cannot be loaded, the rest of the set-up is skipped.
        if (!loadDrives(tbPrint | tbReturn))
            return;
        // The design's height, or what the fonts need.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        const QSize size = sizeHint();
        // The width is the layout's own. The height is the larger of the layout's need and
        // DesignHeight, so a layout asking for less still gets the design height.
        setFixedSize(size.width(), std::max(size.height(), twipsToPixels(DesignHeight)));
        setMode();
        finishLoad(QStringLiteral("This utility will obtain the DiskID of ") +
                   QStringLiteral("Audio CD located in the CD Tray and update this information into the ") +
                   QStringLiteral("affected databases."));
    });
}

void frmImportDiscID::setMode()
{
    // Only the exact text "Y" selects the current-album mode; "y" or "Y " do not.
    mCurrentCDOnly = txtCurrentCD->text() == QLatin1String("Y");
    cmdImport->setText(mCurrentCDOnly ? RecordOneCaption : RecordAllCaption);
}

void frmImportDiscID::Form_Activate()
{
    guarded<VbError>(this, QStringLiteral("Form_Activate"), [&] {
        // Activation runs when the window opens and again after the report menu, so the saved
        // drive and the mode are reapplied each time.
        selectSavedDrive();
        setMode();
    });
}

void frmImportDiscID::cmdImport_Click()
{
    // A pass lets the window's events through while a disc is read: the button waits meanwhile.
    if (m_passRunning)
        return;
    // A catalogue that refuses the albums or an identifier is told; the pass ends there, and the
    // window takes another.
    guardedWithRefusals(this, recordSlot(), QStringLiteral("cmdImport"), [&] {
        const std::optional<QString> checked = checkedDrive();
        if (!checked)
            return;
        const QString &drive = *checked;
        SetHourglass(true);
        // The album list is fetched once, before the loop, and is not refreshed during the pass.
        const QVector<DiscIdAlbum> albums = DiscIdAlbums(mCurrentCDOnly, CurrentAlbumValue(QStringLiteral("UPCCode")));
        m_passRunning = true;
        cmdImport->setEnabled(false);
        // The guard runs however the lambda is left, including a refusal thrown out of the loop,
        // so the button comes back and the hourglass goes off.
        const auto passEnded = qScopeGuard([this] {
            m_passRunning = false;
            cmdImport->setEnabled(true);
            SetHourglass(false);
        });
        for (const DiscIdAlbum &album : albums) {
            const QString prompt = DiscIdPrompt(album);
            lblMsg->setText(prompt);
            const int answer =
                Ask(prompt + QStringLiteral("Press YES to Process, NO to Skip this Disc, CANCEL to exit"),
                    vbYesNoCancel | vbDefaultButton1);
            // CANCEL ends the whole pass. NO, or any other answer, skips only this album, without
            // reading it or opening the tray.
            if (answer == vbCancel)
                break;
            if (answer != vbYes)
                continue;

            // Nothing of a previous disc may land on this album: the identifier is this read's.
            QString discId;
            const bool read = readDisc(false);
            // A return asked for during the read ends the pass at once, before anything is
            // recorded or the tray opened.
            if (m_returnAfterRead)
                break;
            if (read) {
                try {
                    discId = cCDDB.DiscID();
                } catch (const VbError &) {
                    // No audio CD in the drive: no identifier.
                }
            }
            // discId starts empty for each album, so a thrown DiscID leaves it empty and
            // IsRecordableDiscId turns it down.
            if (IsRecordableDiscId(discId)) {
                ShowStatus(this, QStringLiteral("Audio Disc Header read..."));
                gCurrentUPCCode = album.upcCode;
                LookUpCrossReference(CrossRefRecord, gCurrentUPCCode, discId);
                RecordDiscID(album.cdNumber, discId);
            } else {
                readFailed();
            }
            // The tray opens after each album that was answered YES, whether or not it was
            // recorded, so the next disc can go in.
            gReturnCode = cDrives.SetCDDoor(CDDoorOpen, drive);
            lblMsg->clear();
        }
        // A current-album pass closes the window when it is done; a full pass leaves the window
        // open for another pass.
        if (mCurrentCDOnly || m_returnAfterRead)
            mnuReturn_Click();
        else
            update();
    });
}

void frmImportDiscID::mnuPrint_Click()
{
    QString name = objectName();
    try {
        ShowReportMenu(name);
    } catch (const VbError &) {
        // The window goes on without the report.
    }
    // Back from the report menu, the window is the user's again.
    Form_Activate();
}

void frmImportDiscID::Toolbar1_ButtonClick(QAction *button)
{
    // Toolbar actions are ignored while the window is hidden.
    if (!isVisible())
        return;
    if (button->objectName() == QLatin1String("print"))
        mnuPrint_Click();
    else if (button->objectName() == QLatin1String("return"))
        mnuReturn_Click();
}

namespace {

void showDiscIdWindow(IMainWindow &mainWindow, bool currentOnly)
{
    // A QPointer, because the window may be deleted while it loads or while it is modal; each
    // later use checks it first.
    QPointer<frmImportDiscID> window = new frmImportDiscID(mainWindow);
    if (window && window->Loaded()) {
        // Set before Form_Activate, whose setMode reads it.
        if (currentOnly)
            window->txtCurrentCD->setText(QStringLiteral("Y"));
        window->Form_Activate();
        if (window)
            windows().showModal(window);
    }
    // The window is unloaded here unless it already unloaded itself; the main window comes back in
    // either case.
    if (window && !window->frame().unloaded())
        window->unloadWindow();
    mainWindow.showMainWindow();
}

} // namespace

void mnuDiscIDs_Click(IMainWindow &mainWindow)
{
    showDiscIdWindow(mainWindow, false);
}

void mnuDiscID_Click(IMainWindow &mainWindow)
{
    // A current album that already has a DiskID is refused before any window opens.
    if (!CurrentAlbumValue(QStringLiteral("DiskID")).isEmpty()) {
        Tell(QStringLiteral("The DiscID for this CD has already been recorded."), vbExclamation);
        return;
    }
    showDiscIdWindow(mainWindow, true);
}

} // namespace zorvaks
