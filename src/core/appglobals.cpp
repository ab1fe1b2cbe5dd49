#include "core/appglobals.h"
#include "core/buildinfo.h"
#include "core/startup.h"
#include "core/upperlayers.h"
#include "platform/vbformat.h"
#include "platform/vberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zorvaks {

QString gAppDir;
QString gProgramName;
QString gProgramTitle;
QString gProgramVersion;
QString gProgramDate;
QString gCompanyWord;
std::array<QString, 6> gCompanyAddressLine;
bool gDebugMode = false;

QString gMessageTitle;
QString gMessageText;
int gReturnCode = 0;

QString FormatProgramVersion(int major, int minor, int revision)
{
    return FormatNumber(major, QStringLiteral("#0")) + u'.' + FormatNumber(minor, QStringLiteral("00")) + u'.' +
           FormatNumber(revision, QStringLiteral("0000"));
}

QString CompanyField()
{
    return QStringLiteral(ZV_COMPANY_FIELD);
}

void SplitCompanyName(const QString &companyField)
{
    gCompanyWord = companyField.section(u' ', 0, 0);
    gCompanyAddressLine.fill(QString());
    const QStringList parts = companyField.split(u';');
    std::size_t slot = 1;
    for (int i = 0; i < parts.size() && slot < gCompanyAddressLine.size(); ++i) {
        const bool lastPart = i == parts.size() - 1;
        // The part after the last ";" counts only with at least two characters.
        if (lastPart && i > 0 && parts.at(i).size() < 2)
            break;
        gCompanyAddressLine[slot++] = parts.at(i).trimmed();
    }
}

void SplitCompanyName()
{
    SplitCompanyName(CompanyField());
}

QStringList DeliveredFiles()
{
    return {QStringLiteral("zorvaks.CFG"), QStringLiteral("ZorvaksDB.mdb")};
}

QString ResolveProgramFolder(const QString &executableDir, const QString &perUserDir,
                             const QString &installedDataDir, const QStringList &deliveredFiles)
{
    auto withSlash = [](QString dir) {
        dir = QDir::fromNativeSeparators(dir);
        if (!dir.endsWith(u'/'))
            dir += u'/';
        return dir;
    };
    auto holdsDelivered = [&](const QString &dir) {
        for (const QString &file : deliveredFiles)
            if (!QFileInfo::exists(dir + u'/' + file))
                return false;
        return true;
    };
    if (holdsDelivered(executableDir) && QFileInfo(executableDir).isWritable())
        return withSlash(executableDir);

    QDir().mkpath(perUserDir);
    // Seed the per-user folder once; the user's own files are never overwritten.
    const QString source = holdsDelivered(executableDir) ? executableDir : installedDataDir;
    for (const QString &file : deliveredFiles) {
        const QString target = perUserDir + u'/' + file;
        if (!QFileInfo::exists(target) && QFile::copy(source + u'/' + file, target))
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return withSlash(perUserDir);
}

int InitAppGlobals()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/") + exe.completeBaseName();
    gAppDir = ResolveProgramFolder(exe.absolutePath(), perUser, QStringLiteral(ZV_DATA_INSTALL_DIR), DeliveredFiles());
    gProgramVersion = FormatProgramVersion(ZV_VERSION_MAJOR, ZV_VERSION_MINOR, ZV_VERSION_REVISION);
    gProgramName = exe.completeBaseName();
    gProgramTitle = QStringLiteral(ZV_PROGRAM_TITLE);
    gProgramDate = FormatDateTime(exe.lastModified(), QStringLiteral("MM/DD/YYYY"));
    // A copy already running takes over; this one ends here, before it shows or writes anything.
    RunStartupStep(QStringLiteral("ActivatePrevInstance"), [] {
        ActivatePrevInstance();
        ListenForLaterCopies();
    });
    RunStartupStep(QStringLiteral("SetHelpFile"), [] { upperLayers().SetHelpFile(); });
    return 0;
}

void ResetAppGlobals()
{
    gAppDir.clear();
    gProgramName.clear();
    gProgramTitle.clear();
    gProgramVersion.clear();
    gProgramDate.clear();
    gCompanyWord.clear();
    gCompanyAddressLine.fill(QString());
    gDebugMode = false;
    gMessageTitle.clear();
    gMessageText.clear();
    gReturnCode = 0;
}

} // namespace zorvaks
