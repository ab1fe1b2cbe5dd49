/*
 * Keeps the registered look-up window in one file-local pointer, set and read here.
 */
#include "framework/lookuppages.h"

namespace zorvaks {

namespace {
DiscLookupHost *g_host = nullptr;
}

DiscLookupHost *discLookupHost()
{
    return g_host;
}

void SetDiscLookupHost(DiscLookupHost *host)
{
    g_host = host;
}

} // namespace zorvaks
