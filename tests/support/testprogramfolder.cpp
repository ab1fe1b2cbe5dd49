#include "testprogramfolder.h"
#include "core/appglobals.h"
#include "core/corereset.h"

#include <QDir>
#include <QFile>

namespace zorvaks::test {

QString TestProgramFolder::buildProgramDir()
{
    return qEnvironmentVariable("ZV_PROGRAM_DIR");
}

QString TestProgramFolder::testDataDir()
{
    return qEnvironmentVariable("ZV_TEST_DATA");
}

TestProgramFolder::TestProgramFolder()
{
    const QString source = buildProgramDir();
    for (const QString &file : DeliveredFiles()) {
        const QString target = m_dir.filePath(file);
        QFile::copy(source + u'/' + file, target);
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ResetCoreGlobals();
    gAppDir = path();
    gProgramName = QStringLiteral("zorvaks");
    gProgramTitle = QStringLiteral("Zorvaks Test");
    gProgramVersion = FormatProgramVersion(2, 3, 3);
    gProgramDate = QStringLiteral("01/02/2026");
    SplitCompanyName();
}

TestProgramFolder::~TestProgramFolder()
{
    ResetCoreGlobals();
}

QString TestProgramFolder::path() const
{
    return m_dir.path() + u'/';
}

QString TestProgramFolder::filePath(const QString &name) const
{
    return m_dir.filePath(name);
}

} // namespace zorvaks::test
