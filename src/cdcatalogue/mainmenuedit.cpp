// The main window's editing commands: New, Modify, Save, Cancel and Delete of the page on display.
#include "cdcatalogue/albumview.h"
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "framework/fieldrulelogic.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/recordkeys.h"
#include "framework/validation.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace zorvaks {

void MainMenu::mnuNew_Click()
{
    guardedWithRefusals(this, gFormIndex, QStringLiteral("mnuNew_Click"), [this] {
        if (AbandonChanges(this, gFormIndex))
            newRecord();
    });
}

void MainMenu::newRecord()
{
    const int index = gFormIndex;
    RecordModeOf(index) = RecordModeNew;
    RecordPage *shown = page(index);
    QWidget *focus = shown ? shown->clearForNew() : nullptr;
    EnableDisableFormFields(this, true, index);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void MainMenu::mnuModify_Click()
{
    guardedWithRefusals(this, gFormIndex, QStringLiteral(" mnuModify"), [this] {
        if (!AbandonChanges(this, gFormIndex))
            return;
        if (RecordPage *shown = page(gFormIndex))
            shown->beginModify();
    });
}

void MainMenu::mnuSave_Click()
{
    gReturnCode = -1;
    const QString cdNumber = cdPage->cdNumber();
    if (RecordModeOf(PageCD) == RecordModeNew && !cdNumber.isEmpty() && !IsValidCDNumber(cdNumber)) {
        gMessageText = QStringLiteral("The CD Number field, if used must be AlphaNumeric (A-Z, 0-9, -)");
        gReturnCode = Ask(gMessageText, vbOKOnly | vbExclamation);
        cdPage->txtCDNumber->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ValidFields(this, gFormIndex))
        UpdateFields();
}

void MainMenu::mnuCancel_Click()
{
    guardedWithRefusals(this, gFormIndex, QStringLiteral("mnuCancel_Click"), [this] {
        if (!AbandonChanges(this, gFormIndex))
            return;
        int page = gFormIndex;
        if (RecordModeOf(page) == RecordModeNew && !RecordBookmarkOf(page).isNull()) {
            ClearFormFields(this, page);
            RecordModeOf(page) = RecordModeView;
            RecordBookmarkOf(page) = CurrentBookmark(pageRecordset(page));
        }
        DisplayFields(page);
    });
}

void MainMenu::mnuDelete_Click()
{
    int index = gFormIndex;
    if (RecordPage *shown = page(index))
        shown->remove();
    DisplayFields(index);
}

} // namespace zorvaks
