// The import of a ripped album's tracks from its MP3 files is not part of the program yet: the
// offers that lead to it say so and change nothing.
#include "cdcatalogue/mainmenu.h"
#include "core/appglobals.h"
#include "platform/messages.h"

namespace zorvaks {

int MainMenu::CheckForTracks(int &, bool &)
{
    gMessageText = QStringLiteral("Loading track information from the MP3 Library is not available yet.");
    gReturnCode = MsgBox(gMessageText, vbOKOnly | vbInformation, gMessageTitle);
    return 0;
}

} // namespace zorvaks
