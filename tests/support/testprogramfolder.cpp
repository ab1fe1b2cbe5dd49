/*
 * Builds a throwaway program folder: a temporary folder, or a subfolder made in it, gets copies of
 * the delivered files, and the program-wide globals are reset and pointed at it. The destructor
 * resets them again. A failed copy, or a control file that already names a catalogue, ends the
 * run.
 */
#include "testprogramfolder.h"
#include "controltables.h"
#include "core/appglobals.h"
#include "core/corereset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zorvaks::test {

QString TestProgramFolder::deliveredDir()
{
    return QStringLiteral(ZV_DELIVERED_DIR);
}

QString TestProgramFolder::programFile()
{
    return QStringLiteral(ZV_PROGRAM_FILE);
}

QString TestProgramFolder::testDataDir()
{
    return qEnvironmentVariable("ZV_TEST_DATA");
}

namespace {

// The name QTemporaryDir gives a folder of its own, in parent.
QString temporaryFolderTemplate(const QString &parent)
{
    // Example: application name tst_x and an empty parent give the system temporary path plus
    // "/tst_x-XXXXXX", whose X's QTemporaryDir replaces.
    const QString name = QCoreApplication::applicationName();
    return (parent.isEmpty() ? QDir::tempPath() : parent) + u'/' + (name.isEmpty() ? QStringLiteral("qt_temp") : name) +
           QStringLiteral("-XXXXXX");
}

} // namespace

TestProgramFolder::TestProgramFolder(const QString &subfolder, const QString &parent)
    : m_dir(temporaryFolderTemplate(parent)), m_path(subfolder.isEmpty() ? m_dir.path() : m_dir.filePath(subfolder))
{
    if (!subfolder.isEmpty() && !QDir().mkpath(m_path))
        qFatal("cannot make the program folder %s", qPrintable(m_path));
    const QString source = deliveredDir();
    for (const QString &file : DeliveredFiles()) {
        const QString target = filePath(file);
        if (!QFile::copy(source + u'/' + file, target))
            qFatal("cannot copy the delivered file %s/%s into %s", qPrintable(source), qPrintable(file),
                   qPrintable(target));
        // Owner read and write, so the test's program can rewrite its copies.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // A stored connection would lead the test's program out of this folder, into a catalogue
    // of somebody else's.
    const QString stored = StoredSetting(filePath(DeliveredFiles().value(0)), QStringLiteral("dbConnect"));
    if (!stored.isEmpty())
        qFatal("the delivered control file in %s names a catalogue (%s): a program has run there",
               qPrintable(source), qPrintable(stored));
    // Reset first, so values left by an earlier folder or test do not carry into this one.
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
    return m_path + u'/';
}

QString TestProgramFolder::filePath(const QString &name) const
{
    return m_path + u'/' + name;
}

} // namespace zorvaks::test
