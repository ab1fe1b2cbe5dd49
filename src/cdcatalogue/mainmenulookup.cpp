#include "cdcatalogue/mainmenulookup.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "core/fatalerror.h"
#include "framework/fieldrulelogic.h"
#include "framework/fieldrules.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/windowseams.h"
#include "framework/windowsetup.h"
#include "platform/vberror.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zorvaks {

namespace {

constexpr int UPCALength = 12;

bool cdPageEdited()
{
    const int mode = RecordModeOf(FormIndexCD);
    return mode == RecordModeNew || mode == RecordModeModify || mode == RecordModeCancelOnly;
}

} // namespace

MainMenuLookup::MainMenuLookup(MainMenu &window, QAction *autoLookup, QAction *import)
    : m_window(window), m_autoLookup(autoLookup), m_import(import)
{
    setObjectName(QStringLiteral("MainMenuLookup"));
    SetDiscLookupHost(this);
    CDPage &page = *window.cdInformation();
    page.txtUPCCode->installEventFilter(this);
    connect(page.txtUPCCode, &QLineEdit::textChanged, this, &MainMenuLookup::txtUPCCode_Change);
    connect(page.cmdImport, &QPushButton::clicked, &window, &MainMenu::cmdImport_Click);
}

MainMenuLookup::~MainMenuLookup()
{
    if (discLookupHost() == this)
        SetDiscLookupHost(nullptr);
}

Inet &MainMenuLookup::lookupInet()
{
    return m_window.inet();
}

QString MainMenuLookup::cdNumber() const
{
    return m_window.cdInformation()->cdNumber();
}

QString MainMenuLookup::upcCode() const
{
    return m_window.cdInformation()->upcCode();
}

void MainMenuLookup::setAlbumBoxes(const AlbumBoxes &boxes)
{
    CDPage &page = *m_window.cdInformation();
    page.txtTitle->setText(boxes.title);
    page.txtCompSort->setText(boxes.artist);
    page.txtTracks->setText(boxes.tracks);
    page.txtTotalTime->setText(boxes.totalTime);
    page.txtReleaseDate->setText(boxes.releaseDate);
    page.txtDiscID->setText(boxes.discId);
}

int MainMenuLookup::selectCategory(int typeId)
{
    int slot = FormIndexCD;
    return SetComboElement(m_window.cdInformation()->cboType, typeId, slot);
}

void MainMenuLookup::setUPCCode(const QString &text)
{
    m_window.cdInformation()->txtUPCCode->setText(text);
}

bool MainMenuLookup::upcCodeLocked() const
{
    return m_window.cdInformation()->txtUPCCode->isReadOnly();
}

void MainMenuLookup::focusUPCCode()
{
    m_window.cdInformation()->txtUPCCode->setFocus();
}

void MainMenuLookup::setCDNumber(const QString &text)
{
    m_window.cdInformation()->txtCDNumber->setText(text);
}

void MainMenuLookup::lockCDNumber()
{
    rtnEnableDisableField(&m_window, m_window.cdInformation()->txtCDNumber, FieldStateLocked);
}

void MainMenuLookup::focusTitle()
{
    m_window.cdInformation()->txtTitle->setFocus();
}

QString MainMenuLookup::labelName() const
{
    return m_window.cdInformation()->txtLabelName->text();
}

void MainMenuLookup::setLabelName(const QString &text)
{
    m_window.cdInformation()->txtLabelName->setText(text);
}

QString MainMenuLookup::discID() const
{
    return m_window.cdInformation()->txtDiscID->text();
}

bool MainMenuLookup::autoLookup() const
{
    return m_autoLookup->isChecked();
}

void MainMenuLookup::setUnknownManufacturer()
{
    m_window.cdInformation()->setUnknownManufacturer();
}

void MainMenuLookup::setImportButton(bool visible, bool enabled)
{
    m_window.cdInformation()->cmdImport->setVisible(visible);
    m_window.cdInformation()->cmdImport->setEnabled(enabled);
}

void MainMenuLookup::enableImport()
{
    m_window.cdInformation()->cmdImport->setEnabled(true);
    m_import->setEnabled(true);
}

void MainMenuLookup::runImport()
{
    m_window.cmdImport_Click();
}

void MainMenuLookup::showStatus(const QString &text)
{
    ShowStatus(&m_window, text);
}

void MainMenuLookup::txtUPCCode_Change(const QString &text)
{
    // The twelfth character of a UPC is checked against the catalogue at once, before the box
    // is left.
    if (text.size() == UPCALength && cdPageEdited())
        m_window.ProcessUPCCode(text);
}

bool MainMenuLookup::eventFilter(QObject *watched, QEvent *event)
{
    // Focus that goes to another window (a message box, a menu) comes back: the box is not left.
    // The handler runs once the focus has arrived where it went, as it may move it again.
    if (watched == m_window.cdInformation()->txtUPCCode && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(&m_window, &MainMenu::txtUPCCode_LostFocus, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

// The main window's handlers of the UPC box and the import.

void MainMenu::txtUPCCode_LostFocus()
{
    OpenSeam(windowSeams().upcLeft, QStringLiteral("UPC look-up"), *m_lookup);
}

void MainMenu::ProcessUPCCode(const QString &upcCode)
{
    OpenSeam(windowSeams().upcTyped, QStringLiteral("UPC look-up"), *m_lookup, upcCode);
}

void MainMenu::cmdImport_Click()
{
    mnuImport_Click();
}

void MainMenu::mnuImport_Click()
{
    OpenSeam(windowSeams().importTracks, QStringLiteral("Import Song Titles from Web"), static_cast<IMainWindow &>(*this));
}

void MainMenu::mnuDiscIDs_Click()
{
    OpenSeam(windowSeams().recordDiscIDs, QStringLiteral("Record Missing DiscIDs"), static_cast<IMainWindow &>(*this));
}

void MainMenu::mnuDiscID_Click()
{
    OpenSeam(windowSeams().captureDiscID, QStringLiteral("Capture DiscID for current CD"), static_cast<IMainWindow &>(*this));
}

void MainMenu::ModifyDiscLookup()
{
    guarded(this, QStringLiteral("mnuModify_Click"), [&] {
        const QString upc = cdPage->upcCode();
        if (upc.size() == UPCALength && cdPage->imgMore[0]->isHidden() && mnuCDLookup->isChecked())
            OpenSeam(windowSeams().offerDiscLookup, QStringLiteral("Auto Lookup CD on UPC Entry"), *m_lookup, upc, DiscLookupOffer::Modify);
    });
}

} // namespace zorvaks
