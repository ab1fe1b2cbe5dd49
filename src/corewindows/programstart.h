#pragma once

namespace zorvaks {

// The program's start: identity, hand-over to a running copy, splash window, control database,
// catalogue database, main window. Returns with the main window shown; the event loop follows.
void Main();

} // namespace zorvaks
