#pragma once
#include <QString>

namespace zorvaks {

// The program's start, every step in order: identity, hand-over to a running copy, help file,
// splash window, control database and the catalogue connection it names, artwork folder,
// catalogue database, main window, and the privacy of the look-up settings. Returns with the
// main window shown; the event loop follows.
void Main();

// The start-up from the control database on: the stored connection read (or the local default
// catalogue chosen), the catalogue opened through it (or chosen in the database window), the main
// window shown.
void OpenCatalogueAndShowMainWindow();

// Where the core's status texts show: on the splash during the start-up, then on the window the
// user works in. Connected once, with the subsystems.
void ShowCoreStatus(const QString &text);

} // namespace zorvaks
