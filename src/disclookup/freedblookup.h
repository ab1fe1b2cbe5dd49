#pragma once
// The freedb look-up: fetches the disc page for a disc identifier, lets the user pick among
// several matching entries, fills the album boxes of the main window and adds the disc's tracks
// to the album as its next disc.
#include <QString>

namespace zorvaks {

// The "Disc-ID: " value of the imported entry; "" when nothing was filled or written (no address
// set up, an identifier that is not 8 hexadecimal digits, no answer, no match, no choice). A
// refusal of the catalogue (locked, out of reach) is raised to the caller; no track is kept.
QString getFreeDBEntry(const QString &discId);

// The disc page request for an identifier.
QString FreedbRequestAddress(const QString &discId);

} // namespace zorvaks
