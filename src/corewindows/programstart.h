#pragma once

namespace zorvaks {

// The program's start: identity, hand-over to a running copy, splash window, control database,
// catalogue database, main window. Returns with the main window shown; the event loop follows.
void Main();

// The start-up from the control database on: the stored connection read, the catalogue opened
// through it (or chosen in the database window), the main window shown.
void OpenCatalogueAndShowMainWindow();

} // namespace zorvaks
