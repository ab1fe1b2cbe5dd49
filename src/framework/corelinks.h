#pragma once
// The few services of the application core that the framework calls: the control database, the
// run log and the fatal-error path. Kept in one place so the framework reaches the core through
// exactly these calls.
#include <QString>

namespace zorvaks {

class Connection;

namespace framework {

// The open control database.
Connection &ControlDatabase();
// One entry in the run log.
void Log(const QString &text);
// Hands the exception being handled to the fatal-error path under a location text. Call only
// from inside a catch block.
[[noreturn]] void Fatal(const QString &location);

// The web links of the Help menus and the version of the data, from the settings row.
struct WebLinks {
    QString address1;
    QString name1;
    QString address2;
    QString name2;
};
WebLinks HelpMenuWebLinks();
QString DatabaseVersion();
// Whether the desktop associates a program with the kind of document.
bool HasViewerFor(const QString &path);
// Opens a document with the program the desktop associates with it; false (after telling the
// user) when it could not be started.
bool OpenDocument(const QString &path);

} // namespace framework
} // namespace zorvaks
