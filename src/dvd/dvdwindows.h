#pragma once
// Opening the DVD window and the stores window from the main window's menus.

namespace zorvaks {

// "Enter DVD Library Information": the DVD window, modal.
void ShowDVDWindow();
// "Maintain Vendor Information": the stores window, modal.
void ShowVendorsWindow();

} // namespace zorvaks
