#include "disclookup/lookupservices.h"
#include "core/runlog.h"
#include "disclookup/cddrives.h"
#include "disclookup/discreader.h"

namespace zorvaks {

namespace {

LookupServices &installed()
{
    static LookupServices services;
    return services;
}

} // namespace

void SetLookupServices(LookupServices services)
{
    installed() = std::move(services);
}

CDDrives &LookupDrives()
{
    static SystemCDDrives system;
    return installed().drives ? *installed().drives : system;
}

std::shared_ptr<DiscReader> LookupDiscReader()
{
    static const auto system = std::make_shared<LibDiscIdReader>();
    return installed().reader ? installed().reader : system;
}

QString LookUpFreeDBEntry(const QString &discId)
{
    if (installed().freeDBEntry)
        return installed().freeDBEntry(discId);
    WriteLog(QStringLiteral("freedb look-up not available for ") + discId);
    return QString();
}

QString LookUpCrossReference(int mode, const QString &upcCode, const QString &discId)
{
    if (installed().crossReference)
        return installed().crossReference(mode, upcCode, discId);
    WriteLog(QStringLiteral("UPC cross-reference not available for ") + upcCode);
    return QString();
}

} // namespace zorvaks
