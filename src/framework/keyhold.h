#pragma once
// Keys typed while the focus moves from one control to another wait until the control they reach
// has been entered. Leaving a field and entering the next run handlers that pause and let waiting
// events run (the status text of the field entered, the check of the field left); keys let in
// there would reach the new field before it selects its text on entry, and the next key typed
// would overwrite them. Held keys are handed on in the order they were typed once the focus has
// arrived, so nothing typed is lost however fast the user types. Keys typed before a message box
// showed (the program busy on leaving a field, about to ask) wait in the same way for the window
// they were typed into: only keys typed once the box is up answer it.
namespace zorvaks {

// Installs the hold on the application object; later calls do nothing.
void HoldKeysDuringFocusChange();

} // namespace zorvaks
