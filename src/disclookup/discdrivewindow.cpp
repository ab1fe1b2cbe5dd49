/*
 * Base of the windows that read a disc from a CD drive. It builds the Import frame with the drive
 * list, time-out box and import button. It keeps the disc object's device and time-out in step
 * with the chosen entry and the box. loadDrives applies the field rules and toolbar and fills the
 * list; selectSavedDrive brings back the device saved in user field 0; finishLoad hides the main
 * window. readDisc turns the import button into a cancel button while cCDDB reads. returnStep
 * cancels a running read and marks the return as still owed.
 */
#include "disclookup/discdrivewindow.h"
#include "core/appglobals.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/settingsrow.h"
#include "core/tellask.h"
#include "corewindows/corewindows.h"
#include "disclookup/cddrive.h"
#include "disclookup/cddrives.h"
#include "disclookup/importtracks.h"
#include "disclookup/lookupservices.h"
#include "framework/drives.h"
#include "framework/fieldevents.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/typedkeys.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace zorvaks {

namespace {

// isCancelCaption compares this without its ampersand, so where the accelerator sits does not
// matter.
const QString CancelCaption = QStringLiteral("&cancel");
// The time-out box starts at 30 seconds, the same as CDDB's own default.
constexpr int DefaultTimeout = 30;

QString captionText(const QString &caption)
{
    // Removes every ampersand, not only the first; "&cancel" gives "cancel".
    return QString(caption).remove(u'&');
}

void paintBlue(QWidget *widget)
{
    QPalette palette = widget->palette();
    // Only the text colour changes; the background keeps the style's.
    palette.setColor(QPalette::WindowText, Qt::blue);
    widget->setPalette(palette);
}

} // namespace

DiscDriveWindow::DiscDriveWindow(IMainWindow &mainWindow, const QString &name, const QString &caption,
                                 const QString &importCaption, QWidget *parent)
    : DialogBase(parent), cCDDB(LookupDiscReader()), m_main(mainWindow), cDrives(LookupDrives()),
      m_importCaption(importCaption)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    buildMenus();
}

DiscDriveWindow::~DiscDriveWindow() = default;

bool DiscDriveWindow::loadDrives(int toolbarMask)
{
    SetHourglass(true);
    gMessageTitle = QStringLiteral("Import CD Information");
    try {
        // A control-file refusal ends the load with false and the hourglass off. Other exceptions
        // pass to the caller with the hourglass still on.
        LoadFieldsDisabled(this);
    } catch (const ControlFileRefusal &refusal) {
        // The window does not open without its rules; its opener unloads it.
        SetHourglass(false);
        TellControlFileRefusal(refusal.description());
        return false;
    }
    // The fields' tool tips from their rules are also their status texts. The time-out box
    // keeps its keys to itself (see eventFilter).
    auto *fields = new FieldEventRouter(this);
    fields->routeComboKeys(cboDrv);
    for (QWidget *field : {static_cast<QWidget *>(cboDrv), static_cast<QWidget *>(txtTimeout)})
        fields->setStatusText(field, field->toolTip(), true);
    // The main window's picture store is passed only with a nonzero toolbar mask.
    frame().setUp(0, toolbarMask, toolbarMask ? &m_main.pictureStore() : nullptr);
    SetProgramDisplay(this);
    SetHourglass(false);

    // With no drive, the window tells the user, runs the return path and reports false.
    if (!cDrives.FindInterfaces()) {
        Tell(QStringLiteral("No interfaces found."), vbExclamation);
        mnuReturn_Click();
        return false;
    }
    // Signals are blocked while filling, so adding items and selecting the first one do not run
    // cboDrv_Change. selectSavedDrive and checkedDrive call it directly instead.
    const QSignalBlocker filling(cboDrv);
    cboDrv->addItems(cDrives.DriveList());
    cboDrv->setCurrentIndex(0);
    return true;
}

void DiscDriveWindow::finishLoad(const QString &explanation)
{
    // Applies whatever the time-out box holds before any read.
    txtTimeout_Change();
    // The main window stays hidden while this one is open; returnStep shows it again.
    m_main.widget()->hide();
    lblMsg->setText(explanation);
    m_loaded = true;
}

void DiscDriveWindow::selectSavedDrive()
{
    const QString saved = gINIUField0;
    // With no saved device, the first entry stays selected.
    if (saved.isEmpty())
        return;
    for (int i = 0; i < cboDrv->count(); ++i) {
        {
            const QSignalBlocker selecting(cboDrv);
            cboDrv->setCurrentIndex(i);
        }
        cboDrv_Change();
        if (cboDrv->itemText(i).startsWith(saved, Qt::CaseInsensitive))
            break;
    }
}

std::optional<QString> DiscDriveWindow::checkedDrive()
{
    // Re-runs the change handler so the device and status text match the current entry even if no
    // signal fired.
    cboDrv_Change();
    const QString drive = DriveOfListText(cboDrv->currentText());
    // The drive is checked again here rather than trusting mDevice. On failure the function
    // returns nullopt, puts focus back on the list and beeps.
    if (cDrives.IsCDROMDrive(drive))
        return drive;
    Tell(QStringLiteral("The selected drive is not a CDROM Drive.") + CrLf +
             QStringLiteral("Please select another drive."),
         vbExclamation);
    cboDrv->setFocus();
    Beep();
    return std::nullopt;
}

void DiscDriveWindow::buildControls()
{
    Toolbar1 = addToolbar();
    // While a disc is read the close box stops the read first; the window then returns.
    frame().setCloseBox(WindowFrame::CloseBox::KeepsWindow);

    fraImport = new QGroupBox(QStringLiteral("Import"), this);
    fraImport->setObjectName(QStringLiteral("fraImport"));
    paintBlue(fraImport);

    auto label = [this](const QString &name, const QString &caption) {
        auto *l = new QLabel(caption, fraImport);
        l->setObjectName(name);
        return l;
    };
    label1[0] = label(QStringLiteral("label1_0"), QStringLiteral("&Audio CDROM Location:"));
    cboDrv = new QComboBox(fraImport);
    cboDrv->setObjectName(QStringLiteral("cboDrv"));
    label1[0]->setBuddy(cboDrv);

    lblTimeout = label(QStringLiteral("lblTimeout"), QStringLiteral("&Timeout:"));
    txtTimeout = new QLineEdit(QString::number(DefaultTimeout), fraImport);
    txtTimeout->setObjectName(QStringLiteral("txtTimeout"));
    txtTimeout->setAlignment(Qt::AlignRight);
    // At most three characters; with digits only, the largest time-out is 999 seconds.
    LimitTextLength(txtTimeout, 3);
    // Wide enough for four zero digits plus a margin.
    txtTimeout->setFixedWidth(txtTimeout->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    // eventFilter sees the box's keys first and drops any typed key that is not a digit.
    txtTimeout->installEventFilter(this);
    lblTimeout->setBuddy(txtTimeout);
    lblSeconds = label(QStringLiteral("lblSeconds"), QStringLiteral("seconds"));

    cmdImport = new QPushButton(m_importCaption, fraImport);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    // Not auto-default, so Enter in a field does not start an import.
    cmdImport->setAutoDefault(false);

    lblMsg = label(QStringLiteral("lblMsg"), QStringLiteral("Message"));
    lblMsg->setWordWrap(true);
    lblMsg->setMinimumWidth(360);
    paintBlue(lblMsg);

    // A freedb server of the design's; the look-up takes its address from the settings.
    label1[4] = label(QStringLiteral("label1_4"), QStringLiteral("FreeDB Server Location:"));
    txtDataSource = new QLineEdit(fraImport);
    txtDataSource->setObjectName(QStringLiteral("txtDataSource"));
    label1[4]->setBuddy(txtDataSource);
    label1[4]->hide();
    txtDataSource->hide();

    // Row 0 holds the drive list and row 1 the time-out and import button. Row 2 is the hidden
    // server row, and row 3 the message across all three columns.
    auto *grid = importGrid = new QGridLayout(fraImport);
    grid->addWidget(label1[0], 0, 0, Qt::AlignRight);
    grid->addWidget(cboDrv, 0, 1, 1, 2);
    grid->addWidget(lblTimeout, 1, 0, Qt::AlignRight);
    auto *timeout = new QHBoxLayout;
    timeout->addWidget(txtTimeout);
    timeout->addWidget(lblSeconds);
    timeout->addStretch();
    grid->addLayout(timeout, 1, 1);
    grid->addWidget(cmdImport, 1, 2);
    grid->addWidget(label1[4], 2, 0, Qt::AlignRight);
    grid->addWidget(txtDataSource, 2, 1, 1, 2);
    grid->addWidget(lblMsg, 3, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 200);

    StatusBar1 = addStatusBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Toolbar1);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(9, 9, 9, 9);
    body->addWidget(fraImport);
    layout->addLayout(body);
    layout->addWidget(StatusBar1);
    // The fixed-size constraint makes the window take the layout's size, so showing or hiding rows
    // resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(cboDrv, txtTimeout);
    setTabOrder(txtTimeout, cmdImport);

    // guarded wraps the handler, so a VbError thrown while checking a drive is handled under the
    // name cboDrv_Change.
    connect(cboDrv, &QComboBox::currentIndexChanged, this,
            [this] { guarded<VbError>(this, QStringLiteral("cboDrv_Change"), [this] { cboDrv_Change(); }); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(txtTimeout, &QLineEdit::textChanged, this, [this] { txtTimeout_Change(); });
}

void DiscDriveWindow::buildMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Uses the window's layout, so buildControls must run first to create it.
    layout()->setMenuBar(menuBar);
    const FileHelpMenuOptions options{QStringLiteral("mnuD30"), QKeySequence(Qt::CTRL | Qt::Key_R),
                                      QKeySequence(Qt::Key_F1)};
    buildFileHelpMenus(
        menuBar, options, this, [this] { mnuReturn_Click(); }, [] { ShowAboutBox(); });
}

void DiscDriveWindow::cboDrv_Change()
{
    // Cleared first, so an entry that is no CD drive leaves mDevice empty while cCDDB keeps the
    // device it had.
    mDevice.clear();
    const QString entry = cboDrv->currentText();
    if (cDrives.IsCDDrive(entry)) {
        mDevice = CDDrives::DeviceOf(entry);
        cCDDB.setDevice(mDevice);
        // The chosen device is saved at once to user field 0, which selectSavedDrive reads on the
        // next load.
        gINIUField0 = mDevice;
        gReturnCode = rtnSaveINIData(INIGroupUserFields, 0);
        ShowStatus(this, QString());
    } else {
        ShowStatus(this, QStringLiteral("The selected drive is not a CDROM Drive"));
    }
}

bool DiscDriveWindow::isCancelCaption() const
{
    // "&cancel" and "can&cel" both match, but the comparison is case-sensitive.
    return captionText(cmdImport->text()) == captionText(CancelCaption);
}

bool DiscDriveWindow::readDisc(bool buttonCancels)
{
    // The cancel caption shows only when the caller allows it. ReadDisc watches mCancel by
    // reference, so setting it during the read stops the wait.
    if (buttonCancels)
        cmdImport->setText(CancelCaption);
    mCancel = false;
    const bool read = cCDDB.ReadDisc(mCancel);
    // The import caption comes back whether the read succeeded, failed or was cancelled.
    cmdImport->setText(m_importCaption);
    return read;
}

void DiscDriveWindow::readFailed()
{
    // A read that failed for a reason of its own names the device and the reason; a time-out or a
    // cancel keeps the advice about the time-out.
    const QString reason = cCDDB.Failure();
    // If Failure is "/dev/sr0: the disc could not be read", that text is the second line; an empty
    // Failure gives the time-out advice instead.
    Tell(QStringLiteral("Audio CD Read Failed.") + CrLf +
             (reason.isEmpty() ? QStringLiteral("Try increasing the timeout value and try again.") : reason),
         vbExclamation);
}

void DiscDriveWindow::txtTimeout_Change()
{
    // When TimeoutSeconds gives no value for the text, the previous time-out stays.
    if (const std::optional<int> seconds = TimeoutSeconds(txtTimeout->text()))
        cCDDB.setTimeout(*seconds);
}

void DiscDriveWindow::mnuReturn_Click()
{
    Return();
}

bool DiscDriveWindow::returnStep()
{
    // The read in progress is stopped first; the window returns when it has.
    if (cCDDB.Reading()) {
        // Sets the flag ReadDisc polls; returning false keeps the window open, and
        // m_returnAfterRead records that the return is still owed.
        mCancel = true;
        m_returnAfterRead = true;
        return false;
    }
    SetHourglass(false);
    // Toolbar state and the main window are restored only on an actual return.
    SetToolbarState(this, false, recordSlot());
    m_main.showMainWindow();
    return true;
}

bool DiscDriveWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The time-out box takes digits alone; Backspace is no digit either.
    if (watched == txtTimeout && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // TypesACharacter decides whether a key types text; keys that type nothing, such as
        // arrows, pass through.
        const bool typed = key->key() == Qt::Key_Backspace || TypesACharacter(text);
        // Returning true stops the key before the line edit sees it; a digit or a non-typing key
        // goes on to the base filter.
        if (typed && !(text.size() == 1 && text.front() >= u'0' && text.front() <= u'9'))
            return true;
    }
    return DialogBase::eventFilter(watched, event);
}

} // namespace zorvaks
