#pragma once
// What a window's Print command does until the report menu is part of the program: it tells the
// user so, naming nothing else.
#include <QString>

namespace zorvaks {

// Tells the user that the report menu of the window formName cannot be opened yet.
void ReportMenuNotAvailable(const QString &formName);

} // namespace zorvaks
