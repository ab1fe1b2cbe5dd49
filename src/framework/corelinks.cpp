#include "framework/corelinks.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/shell.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QFileInfo>

namespace zorvaks::framework {

// PENDING(core): the control database and the settings row have not arrived from the
// application core yet. Until they do, the control database is "not set" and the settings row's
// web links and data version are empty.
Connection &ControlDatabase()
{
    throw VbError(91, QStringLiteral("Object variable or With block variable not set"), QStringLiteral("gControlDB"));
}

void Log(const QString &text)
{
    WriteLog(text);
}

void Fatal(const QString &location)
{
    ReportFatalError(location);
}

WebLinks HelpMenuWebLinks()
{
    return {};
}

QString DatabaseVersion()
{
    return QString();
}

bool HasViewerFor(const QString &path)
{
    return ShellByAssociation(QFileInfo(path).suffix(), QString(), true);
}

bool OpenDocument(const QString &path)
{
    return ShellByAssociation(QFileInfo(path).suffix(), path, true);
}

} // namespace zorvaks::framework
