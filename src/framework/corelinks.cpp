/*
 * Thin links from the framework to the core: each call forwards to a core routine or reads a core
 * global, so the framework depends on the core only here.
 */
#include "framework/corelinks.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/shell.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QFileInfo>

namespace zorvaks::framework {

Connection &ControlDatabase()
{
    // With no control database open this throws a VbError the caller can catch, instead of
    // dereferencing a null pointer.
    if (!gControlDB)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"),
                      QStringLiteral("gControlDB"));
    return *gControlDB;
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
    return {gWebAddress1, gWebName1, gWebAddress2, gWebName2};
}

QString DatabaseVersion()
{
    return gDatabaseVersion;
}

bool HasViewerFor(const QString &path)
{
    // The same call as OpenDocument, but given only the suffix and an empty path.
    return ShellByAssociation(QFileInfo(path).suffix(), QString(), true);
}

bool OpenDocument(const QString &path)
{
    return ShellByAssociation(QFileInfo(path).suffix(), path, true);
}

} // namespace zorvaks::framework
