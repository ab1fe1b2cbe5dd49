#include "framework/servicelinks.h"
#include "core/runlog.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QSettings>

// PENDING: the catalogue connection and the settings of the application core and the window
// set-up and record modes of the framework are not in this branch yet. Until they are, these
// bodies keep this part of the framework buildable; each is replaced by a call of the real
// service as it arrives.

namespace zorvaks {

QString CatalogueSQL(const QString &jetStatement)
{
    return jetStatement;
}

QString CatalogueConnectString()
{
    throw VbError(VbErr::ObjectRequired, QStringLiteral("No catalogue connection"),
                  QStringLiteral("CatalogueConnectString"));
}

Connection &CatalogueConnection()
{
    throw VbError(VbErr::ObjectRequired, QStringLiteral("No catalogue connection"),
                  QStringLiteral("CatalogueConnection"));
}

QString WildcardOne()
{
    return QStringLiteral("_");
}

QString &SourceDrive()
{
    static QString drive;
    return drive;
}

void SaveDirectorySetting(const QString &key, const QString &value)
{
    QSettings settings;
    settings.setValue(QStringLiteral("Directories/") + key, value);
}

} // namespace zorvaks
