#include "framework/corelinks.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QDesktopServices>
#include <QUrl>

namespace zorvaks::framework {

// PENDING(core): the control database, the run log and the fatal-error reporter have not
// arrived from the application core yet. Until they do, the control database is "not set", the
// log takes nothing, a fatal error goes on to the caller, the
// settings row's web links and data version are empty and documents open through the desktop.
Connection &ControlDatabase()
{
    throw VbError(91, QStringLiteral("Object variable or With block variable not set"),
                  QStringLiteral("gControlDB"));
}

void Log(const QString &)
{
}

void Fatal(const QString &)
{
    throw;
}

WebLinks HelpMenuWebLinks()
{
    return {};
}

QString DatabaseVersion()
{
    return QString();
}

bool OpenDocument(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace zorvaks::framework
