#include "disclookup/lookupservices.h"
#include "disclookup/cddrives.h"
#include "disclookup/crossreference.h"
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

QString LookUpCrossReference(int mode, const QString &upcCode, const QString &discId)
{
    return installed().crossReference ? installed().crossReference(mode, upcCode, discId)
                                      : CrossReferenceUPC(mode, upcCode, discId);
}

} // namespace zorvaks
