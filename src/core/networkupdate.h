#pragma once
// The network update of an installation that works on a shared database: the administrator's
// network folder holds the current program's setup, which is started when the user agrees and
// its publisher's signature is valid.
#include <QString>

namespace zorvaks {

// Determines the network folder (gNDir, the per-user NDIR setting, the version row's folder).
QString NetworkUpdateFolder();

// Offers the network setup and ends the program when it has been started; returns when the
// setup is declined, missing or not signed by the publisher. The copy route of other platforms
// has no counterpart here, so the force-setup flag changes nothing.
void UpdateApplication(bool &forceSetup);

} // namespace zorvaks
