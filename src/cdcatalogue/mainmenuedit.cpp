// The main window's editing commands: New, Modify, Save, Cancel and Delete run the record commands
// of the page on display; the window adds its own check of a new album's number.
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "core/appglobals.h"
#include "core/tellask.h"
#include "framework/fieldrulelogic.h"
#include "framework/frameworkglobals.h"
#include "platform/messages.h"

namespace zorvaks {

RecordCommands *MainMenu::commands(int index)
{
    return index >= 0 && index < int(m_pageCommands.size()) ? &m_pageCommands[std::size_t(index)] : nullptr;
}

void MainMenu::runOnPage(void (RecordCommands::*command)())
{
    if (RecordCommands *shown = commands(gFormIndex))
        (shown->*command)();
}

void MainMenu::mnuNew_Click()
{
    runOnPage(&RecordCommands::newRecord);
}

void MainMenu::mnuModify_Click()
{
    runOnPage(&RecordCommands::modifyRecord);
}

void MainMenu::mnuSave_Click()
{
    gReturnCode = -1;
    const QString cdNumber = cdPage->cdNumber();
    if (RecordModeOf(PageCD) == RecordModeNew && !cdNumber.isEmpty() && !IsValidCDNumber(cdNumber)) {
        gReturnCode = Ask(QStringLiteral("The CD Number field, if used must be AlphaNumeric (A-Z, 0-9, -)"),
                          vbOKOnly | vbExclamation);
        cdPage->focusCDNumber();
        return;
    }
    if (RecordCommands *shown = commands(gFormIndex); shown && shown->save())
        gReturnCode = 0;
}

void MainMenu::mnuCancel_Click()
{
    runOnPage(&RecordCommands::cancel);
}

void MainMenu::mnuDelete_Click()
{
    runOnPage(&RecordCommands::deleteRecord);
}

} // namespace zorvaks
