/*
 * Builds the about box's texts from the program globals and from Qt's system information, each
 * joined line by line with CrLf. StartSysInfo shows the system information, or a fixed notice when
 * none is known.
 */
#include "core/aboutinfo.h"
#include "core/appglobals.h"
#include "core/connectstring.h"
#include "core/settingsrow.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/vbformat.h"

#include <QStringList>
#include <QSysInfo>

namespace zorvaks {

namespace {
}

QString AboutProgramText()
{
    return QStringList{
        gProgramName + QStringLiteral(" - ") + gProgramTitle,
        QStringLiteral("Version ") + gProgramVersion + QStringLiteral(" (") + gProgramDate + QStringLiteral(")"),
        QStringLiteral("Database last updated: ") + QStringLiteral("(v") + gDatabaseVersion + QStringLiteral(") "),
        QStringLiteral("Database location:     ") + gDatabaseLocation,
    }
        .join(CrLf);
}

QString AboutMakerText()
{
    QStringList lines;
    // Starts at slot 1, so slot 0 is never shown; empty slots are left out rather than shown as
    // blank lines.
    for (std::size_t slot = 1; slot < gCompanyAddressLine.size(); ++slot)
        if (!gCompanyAddressLine[slot].isEmpty())
            lines << gCompanyAddressLine[slot];
    return lines.join(CrLf);
}

QString SystemInformationText()
{
    const QString system = QSysInfo::prettyProductName();
    // Trimmed below, so an empty kernel type or version leaves no stray space.
    const QString kernel = QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
    // Empty only when both the product name and the kernel type are unknown; if only one is known,
    // the lines are still shown with the other part blank.
    if (system.isEmpty() && QSysInfo::kernelType().isEmpty())
        return QString();
    return QStringList{
        QStringLiteral("Operating system: ") + system,
        QStringLiteral("Kernel: ") + kernel.trimmed(),
        QStringLiteral("Machine: ") + QSysInfo::machineHostName() + QStringLiteral(" (") +
            QSysInfo::currentCpuArchitecture() + QStringLiteral(")"),
        QStringLiteral("Qt: ") + QString::fromLatin1(qVersion()),
    }
        .join(CrLf);
}

void StartSysInfo()
{
    const QString information = SystemInformationText();
    if (information.isEmpty())
        Tell(QStringLiteral("System Information Is Unavailable At This Time"), vbInformation, gProgramTitle);
    else
        Tell(information, vbInformation, gProgramTitle + QStringLiteral(" - System Information"));
}

} // namespace zorvaks
