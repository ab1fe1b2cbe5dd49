#pragma once
// The core's own windows and the framework services the core routines use, registered with the
// core at start (and by tests that drive them).
namespace zorvaks {

void RegisterCoreWindows();

// The about box, modal (the Help menus' "&About Program").
void ShowAboutBox();

} // namespace zorvaks
