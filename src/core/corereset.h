#pragma once

namespace zorvaks {

// Every program-wide value of the core back to its state before start-up: the run log closed and
// forgotten, default registry files, no debug stop unless built with it, the layers above back to
// their defaults (for tests).
void ResetCoreGlobals();

} // namespace zorvaks
