/*
 * Shows a fixed-size dialog for picking a recorded tape number. The constructor fills the list
 * from TapeNumbersQuery and records whether any tape exists. OK stores the chosen text in
 * gCurrentTapeNumber and unloads the dialog. ShowTapePicker shows the dialog modally only when
 * tapes exist, then unloads it if it is still loaded.
 */
#include "reports/frmselecttape.h"
#include "core/appglobals.h"
#include "core/debugstop.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/dialogresults.h"
#include "framework/fieldevents.h"
#include "framework/fillers.h"
#include "framework/refusedwrite.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"
#include "reports/reportcatalogue.h"
#include "reports/reportwindows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvaks {

frmSelectTape::frmSelectTape(QWidget *parent)
    : DialogBase(parent,
                 Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSelectTape"));
    setWindowTitle(QStringLiteral("Select Tape Number"));
    setFixedSize(twipsToPixels(4680), twipsToPixels(1200));

    label1 = new QLabel(QStringLiteral("Select an Existing &Tape Number"), this);
    label1->setObjectName(QStringLiteral("label1_5"));
    label1->setWordWrap(true);
    cboTapeNumber = new QComboBox(this);
    cboTapeNumber->setObjectName(QStringLiteral("cboTapeNumber"));
    cboTapeNumber->setEditable(false);
    label1->setBuddy(cboTapeNumber);
    cmdOkay = new QPushButton(QStringLiteral("OK"), this);
    cmdOkay->setObjectName(QStringLiteral("cmdOkay"));
    // OK is not an auto-default button, so Enter in the list goes to the field handler instead of
    // closing the dialog.
    cmdOkay->setAutoDefault(false);

    auto *row = new QHBoxLayout;
    row->addWidget(cboTapeNumber, 1);
    row->addWidget(cmdOkay);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(row);

    auto *fields = new FieldEventRouter(this);
    fields->routeFieldKeys(cboTapeNumber);
    connect(cmdOkay, &QPushButton::clicked, this, &frmSelectTape::cmdOkay_Click);

    CenterForm(this);
    // Loading runs last because it fills the list created above.
    LoadFiles();
}

// A catalogue refusal is thrown on out of the constructor, so ShowTapePicker's new fails and the
// asking report sees the refusal. With debugging on, other errors retry the load. gReturnCode
// keeps LoadComboBox's result.
void frmSelectTape::LoadFiles()
{
    while (true) {
        try {
            // A catalogue that refuses the tapes is no catalogue without tapes: the refusal goes on
            // to the report that asked for a tape.
            gReturnCode = LoadComboBox(cboTapeNumber, TapeNumbersQuery(), QStringLiteral("TapeNumber"),
                                       QStringLiteral("TapeNumber"), QString(), ComboRefusal::PassedOn);
            break;
        } catch (const VbError &error) {
            if (IsCatalogueRefusal(error))
                throw;
            if (DebugStopActive())
                continue;
            ReportFatalError(WindowLocation(this, QStringLiteral("LoadFiles")));
        } catch (...) {
            if (DebugStopActive())
                continue;
            ReportFatalError(WindowLocation(this, QStringLiteral("LoadFiles")));
        }
    }
    // No tape is preselected, so OK without a choice stores an empty string.
    cboTapeNumber->setCurrentIndex(-1);
    m_hasTapes = cboTapeNumber->count() > 0;
    if (!m_hasTapes) {
        Tell(QStringLiteral("No Tapes Numbers have been recorded"), vbInformation);
    }
}

void frmSelectTape::cmdOkay_Click()
{
    // An index of -1 gives an empty QString rather than stale text.
    gCurrentTapeNumber = cboTapeNumber->currentIndex() < 0 ? QString() : cboTapeNumber->currentText();
    SetHourglass(false);
    unloadWindow();
}

// With no tapes, the message was already shown during construction. The dialog is then never shown
// and gCurrentTapeNumber keeps its earlier value.
void ShowTapePicker()
{
    // On the heap: the program's end may unload every window while this one is shown.
    QPointer<frmSelectTape> picker(new frmSelectTape);
    if (picker->hasTapes())
        windows().showModal(picker);
    if (picker && !picker->frame().unloaded())
        windows().unload(picker);
}

} // namespace zorvaks
