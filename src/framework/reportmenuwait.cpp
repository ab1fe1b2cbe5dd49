/*
 * Answers a window's request for the report menu by logging the window's name and telling the
 * user, in an information box, that the menu is unavailable.
 */
#include "framework/reportmenuwait.h"
#include "core/appglobals.h"
#include "framework/corelinks.h"
#include "platform/messages.h"

namespace zorvaks {

void ReportMenuNotAvailable(const QString &formName)
{
    framework::Log(QStringLiteral("Report menu asked for by ") + formName);
    gMessageText = QStringLiteral("The report menu is not available in this version.");
    gReturnCode = MsgBox(gMessageText, vbInformation | vbOKOnly, gMessageTitle);
}

} // namespace zorvaks
