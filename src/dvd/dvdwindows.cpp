/*
 * Creates the DVD window or the vendors window on the heap and shows it modally through the window
 * service.
 */
#include "dvd/dvdwindows.h"
#include "dvd/frmdvdfile.h"
#include "dvd/frmvendors.h"
#include "platform/windowservice.h"

namespace zorvaks {

void ShowDVDWindow()
{
    auto *window = new frmDVDFile;
    windows().showModal(window);
}

void ShowVendorsWindow()
{
    auto *window = new frmVendors;
    windows().showModal(window);
}

} // namespace zorvaks
