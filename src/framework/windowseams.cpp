#include "framework/windowseams.h"
#include "core/appglobals.h"
#include "core/cataloguerefusal.h"
#include "core/debugstop.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/vberror.h"

namespace zorvaks {

QString gReportForm;

namespace {
WindowSeams g_seams;
}

WindowSeams &windowSeams()
{
    return g_seams;
}

void ResetWindowSeams()
{
    g_seams = WindowSeams();
}

void TellNotAvailable(const QString &what)
{
    Tell(what + QStringLiteral(" is not available in this version."), vbInformation);
}

bool ShowReportMenu(QString &windowName)
{
    gReportForm = windowName;
    try {
        if (!g_seams.reportMenu) {
            TellNotAvailable(QStringLiteral("The report menu"));
            return false;
        }
        g_seams.reportMenu();
        return true;
    } catch (const VbError &error) {
        // A control file that refuses the menu's rules or reports: the menu did not open.
        if (TellCatalogueRefusal(error))
            return false;
        // 364: the menu unloaded itself (no reports for the window); any other error the same.
        if (DebugStopActive())
            DebugStop(QStringLiteral("ShowReportMenu"));
        return false;
    }
}

} // namespace zorvaks
