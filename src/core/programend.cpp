#include "core/programend.h"
#include "platform/windowservice.h"

#include <cstdlib>

namespace zorvaks {

void EndProgram(int exitCode)
{
    windows().endProgram(exitCode);
    // The service's end does not come back; should one ever do so, the program still ends here.
    std::abort();
}

} // namespace zorvaks
