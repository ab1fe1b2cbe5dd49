/*
 * Window that files a copy of an LP catalogue entry as a CD. The user types a CD number, picks an
 * LP from a list filled by ReadLPNames, and enters a recording date. The form stays in new-record
 * mode, and picking an LP enables the create button. The button's click validates the fields and
 * the number, runs CopyLPToCD on the catalogue connection and then copies the LP's cover under the
 * new number. After a successful copy the fields are cleared, the list is reloaded and new-record
 * mode is set again.
 */
#include "recordings/frmcreatecd.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/fieldevents.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/pagecontrols.h"
#include "framework/toolbar.h"
#include "framework/validation.h"
#include "platform/messages.h"
#include "platform/vbformat.h"
#include "recordings/lpcopy.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace zorvaks {

frmCreateCD::frmCreateCD(IMainWindow &mainWindow, QWidget *parent)
    : RecordingWindow(mainWindow, QStringLiteral("frmCreateCD"), 1, parent)
{
    setWindowTitle(QStringLiteral("Create a CD from an LP"));
    fraCreatePlaylist = NamedControl<QGroupBox>(centralWidget(), QStringLiteral("fraCreatePlaylist"));
    fraCreatePlaylist->setTitle(QStringLiteral("Create CD Play List"));
    fraCreatePlaylist->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    QWidget *f = fraCreatePlaylist;
    txtCDRNumber = NamedControl<QLineEdit>(f, QStringLiteral("txtCDRNumber"));
    lblCDRNumber = FieldCaption(f, QStringLiteral("lblCDRNumber"), QStringLiteral("CDR &Number:"), txtCDRNumber);
    cboLPNames = NamedControl<QComboBox>(f, QStringLiteral("cboLPNames"));
    cboLPNames->setEditable(false);
    lblLPNames = FieldCaption(f, QStringLiteral("lblLPNames"), QStringLiteral("&LP Name:"), cboLPNames);
    txtDateRecorded = NamedControl<QLineEdit>(f, QStringLiteral("txtDateRecorded"));
    SetDesignWidth(txtDateRecorded, 1335);
    lblDateRecorded =
        FieldCaption(f, QStringLiteral("lblDateRecorded"), QStringLiteral("&Date Recorded:"), txtDateRecorded);
    cmdCreate = NamedControl<QPushButton>(f, QStringLiteral("cmdCreate"));
    cmdCreate->setText(QStringLiteral("&Create Playlist"));
    cmdCreate->setAutoDefault(false);
    // Stays off until an LP is picked; cboLPNames_Click and LoadLPNames switch it.
    cmdCreate->setEnabled(false);

    auto *grid = new QGridLayout(f);
    AddFieldRow(grid, 0, 0, lblCDRNumber, txtCDRNumber);
    AddFieldRow(grid, 1, 0, lblLPNames, cboLPNames, 2);
    AddFieldRow(grid, 2, 0, lblDateRecorded, txtDateRecorded);
    grid->addWidget(cmdCreate, 2, 2, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    body()->addWidget(fraCreatePlaylist);
    SetTabSequence({txtCDRNumber, cboLPNames, txtDateRecorded, cmdCreate});

    auto *fields = new FieldEventRouter(this);
    fields->setStatusText(txtCDRNumber, QStringLiteral("Please enter the Enter CD Number"));
    fields->selectTextOnEntry(txtCDRNumber);
    fields->routeFieldKeys(txtCDRNumber);
    // copyLP trims and upper-cases the text again itself before using it.
    fields->onLostFocus(txtCDRNumber, [this] { txtCDRNumber->setText(txtCDRNumber->text().toUpper()); });
    fields->setStatusText(cboLPNames, QStringLiteral("Please select a Select an LP Title"));
    fields->routeComboKeys(cboLPNames);
    fields->setStatusText(txtDateRecorded, QStringLiteral("Please enter the Enter Date CD Recorded"));
    fields->selectTextOnEntry(txtDateRecorded);
    fields->routeFieldKeys(txtDateRecorded);
    fields->onLostFocus(txtDateRecorded, [this] { ValidateDateBox(txtDateRecorded); });

    connect(txtCDRNumber, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtDateRecorded, &QLineEdit::textChanged, this, [this] { markChanged(); });
    // Also fires when LoadLPNames clears the list or sets index -1, which runs cboLPNames_Click
    // and leaves the button disabled.
    connect(cboLPNames, &QComboBox::currentIndexChanged, this, &frmCreateCD::cboLPNames_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmCreateCD::cmdCreate_Click);
    // At 15 twips per pixel, 6690 by 3315 twips give 446 by 221 pixels.
    resize(twipsToPixels(6690), twipsToPixels(3315));
}

QString frmCreateCD::messageTitle() const
{
    return QStringLiteral("Create a CD from an LP");
}

void frmCreateCD::loadFields()
{
    SetCreateMode();
    LoadLPNames();
}

void frmCreateCD::Form_Activate()
{
    gMessageTitle = messageTitle();
    LoadFieldsDisabled(this);
    SetCreateMode();
}

void frmCreateCD::SetCreateMode()
{
    frame().slot().setMode(RecordModeNew);
    EnableDisableFormFields(this, true, recordSlot(), true);
    enablePrint();
}

void frmCreateCD::LoadLPNames()
{
    cboLPNames->clear();
    for (const LPEntry &lp : ReadLPNames())
        cboLPNames->addItem(lp.title, lp.lpNumber);
    // No LP is preselected, so the user must pick one before the create button is enabled.
    cboLPNames->setCurrentIndex(-1);
    cmdCreate->setEnabled(false);
}

void frmCreateCD::cboLPNames_Click()
{
    // An index of -1, as after the list is cleared, disables the button.
    cmdCreate->setEnabled(cboLPNames->currentIndex() >= 0);
    markChanged();
}

void frmCreateCD::cmdCreate_Click()
{
    // The hourglass is cleared before each message copyLP shows and again after the guarded call,
    // so a message box does not appear under it.
    SetHourglass(true);
    // A refusal of the catalogue is told (the number the CD is filed under on its box); the copy
    // is undone whole and the entries stay.
    guardedWithRefusals(
        this, recordSlot(), QStringLiteral("cmdCreate_Click"),
        [&] {
            // Only a completed copy resets the form; failed validation or a taken number keeps the
            // entries for correction.
            if (copyLP()) {
                // The slot is read once and used for both the clearing and the re-enabling below.
                int slot = recordSlot();
                ClearFormFields(this, slot);
                LoadLPNames();
                frame().slot().setMode(RecordModeNew);
                EnableDisableFormFields(this, true, slot, false);
                SetToolbarState(this, false, slot);
            }
        },
        {this, {{QStringLiteral("CDNumber"), txtCDRNumber->objectName()}}});
    SetHourglass(false);
}

bool frmCreateCD::copyLP()
{
    // Stops before any catalogue work when the form's own field rules fail.
    if (!ValidFields(this, recordSlot()))
        return false;
    // The number names the album's picture file too: only the album-number characters may reach it.
    const QString cdNumber = txtCDRNumber->text().trimmed().toUpper();
    if (!IsAlbumNumber(cdNumber)) {
        SetHourglass(false);
        Tell(QStringLiteral("A CD Number is made of the letters A to Z, digits, \"-\" and blanks.") + CrLf +
                 QStringLiteral("Add operation canceled"),
             vbExclamation);
        // Focus goes back to the number so it can be corrected.
        txtCDRNumber->setFocus();
        return false;
    }
    const QString lpNumber = cboLPNames->currentData().toString();
    // Any result other than CDNumberTaken goes on to copy the cover.
    if (CopyLPToCD(CatalogueConnection(), lpNumber, cdNumber) == LPCopyResult::CDNumberTaken) {
        SetHourglass(false);
        Tell(QStringLiteral("An entry for this CD already exists.") + CrLf + QStringLiteral("Add operation canceled"),
             vbExclamation);
        return false;
    }
    // Runs only after the catalogue copy succeeded, copying the LP's cover under the new CD number
    // in the database location.
    CopyLPCover(gDatabaseLocation, lpNumber, cdNumber);
    return true;
}

void ShowCreateCD(IMainWindow &mainWindow)
{
    // A window whose load the catalogue refused goes again unshown.
    auto window = std::make_unique<frmCreateCD>(mainWindow);
    // Ownership is released only after Form_Load returns; if Form_Load throws, the unique_ptr
    // destroys the window.
    window->Form_Load();
    window.release()->showWindow();
}

} // namespace zorvaks
