#pragma once
// What the about box says: the program and database lines, the maker lines, and the system
// information that the SYSTEM button shows.
#include <QString>

namespace zorvaks {

// The four program and database lines.
QString AboutProgramText();
// The maker field's lines, one per line.
QString AboutMakerText();
// The operating system, kernel, machine and toolkit; "" when nothing can be found out.
QString SystemInformationText();
// Shows the system information, or "System Information Is Unavailable At This Time".
void StartSysInfo();

} // namespace zorvaks
