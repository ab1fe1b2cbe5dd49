#include "core/appglobals.h"
#include "core/buildinfo.h"
#include "core/programend.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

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
    // The control file marks a program folder; a missing catalogue is the start-up's to ask for.
    const QString controlFile = deliveredFiles.value(0);
    auto holdsControlFile = [&](const QString &dir) { return QFileInfo::exists(dir + u'/' + controlFile); };
    if (holdsControlFile(executableDir) && QFileInfo(executableDir).isWritable())
        return withSlash(executableDir);

    // Seeded on the first start only: a file the user removed later stays removed.
    if (!holdsControlFile(perUserDir)) {
        QDir().mkpath(perUserDir);
        const QString source = holdsControlFile(executableDir) ? executableDir : installedDataDir;
        for (const QString &file : deliveredFiles) {
            const QString target = perUserDir + u'/' + file;
            if (!QFileInfo::exists(target) && QFile::copy(source + u'/' + file, target))
                QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    return withSlash(perUserDir);
}

QString HomeFolder(const QString &homeVariable, const QString &accountHome)
{
    for (const QString &folder : {homeVariable, accountHome})
        if (!folder.isEmpty())
            return QDir::cleanPath(folder) == QDir::rootPath() ? QString() : folder;
    return QString();
}

int InitAppGlobals()
{
    // The per-user files live under the home folder; with HOME unset Qt would put them under "/".
    const passwd *account = getpwuid(getuid());
    const QString home =
        HomeFolder(qEnvironmentVariable("HOME"), account ? QFile::decodeName(account->pw_dir) : QString());
    if (home.isEmpty()) {
        Tell(QStringLiteral("No home folder is known for this user: set HOME and start the program again."), vbCritical,
             QStringLiteral(ZV_PROGRAM_TITLE));
        windows().endProgram(ExitCodeFatal);
    }
    qputenv("HOME", QFile::encodeName(home));
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/") + exe.completeBaseName();
    gAppDir = ResolveProgramFolder(exe.absolutePath(), perUser, QStringLiteral(ZV_DATA_INSTALL_DIR), DeliveredFiles());
    gProgramVersion = FormatProgramVersion(ZV_VERSION_MAJOR, ZV_VERSION_MINOR, ZV_VERSION_REVISION);
    gProgramName = exe.completeBaseName();
    gProgramTitle = QStringLiteral(ZV_PROGRAM_TITLE);
    gProgramDate = FormatDateTime(exe.lastModified(), QStringLiteral("MM/DD/YYYY"));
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
