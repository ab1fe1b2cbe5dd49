/*
 * Returns the core's program-wide state to how it was before start-up by calling each subsystem's
 * own reset and clearing the connection values held here, so a later start-up in the same process
 * begins from nothing.
 */
#include "core/corereset.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/debugstop.h"
#include "core/registry.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/sqldialect.h"
#include "core/startup.h"
#include "core/upperlayers.h"
#include "core/versiongate.h"

namespace zorvaks {

void ResetCoreGlobals()
{
    ResetAppGlobals();
    ResetSettingsRow();
    ResetCatalogueDatabase();
    ResetSqlDialect();
    // Destroying the connection makes ControlDatabase() raise error 91 until the control database
    // is opened again.
    gControlDB.reset();
    gConnectString.clear();
    gProviderID = -1;
    gDatabaseLocation.clear();
    gNDir.clear();
    gSDir.clear();
    ResetUpperLayers();
    StopListeningForLaterCopies();
    ResetRunLog();
    ResetRegistry();
    ResetDebugStop();
    ResetVersionGate();
}

} // namespace zorvaks
