// Starts the real program offscreen in a fresh program folder.
#include "programundertest.h"
#include "testmain.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace zorvaks;
using test::ProgramUnderTest;
using test::waitForLine;

class TestSmoke : public QObject {
    Q_OBJECT
private slots:
    void freshFolderOpensTheBundledCatalogue()
    {
        ProgramUnderTest program;
        // Cross-reference settings written as the README shows, readable by everyone.
        const QString crossReference = program.folder.filePath("config/zorvaks/crossreference.ini");
        QVERIFY(QDir().mkpath(QFileInfo(crossReference).absolutePath()));
        QFile settings(crossReference);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[CrossReference]\nServer=db.example.org\nPassword=\"the account's password\"\n");
        settings.close();
        QVERIFY(QFile::setPermissions(crossReference, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                          QFile::ReadOther));
        const QString out = program.run();
        QVERIFY2(out.contains("main window shown"), qPrintable(out));
        QVERIFY2(out.contains("folder: " + program.folder.path()), qPrintable(out));

        const QString log = QString::fromLocal8Bit(program.fileContent("zorvaks.log"));
        for (const char *line :
             {"Opening Control Database", "Control Database Opened Successfully", "Opening Network Database..."})
            QVERIFY2(log.contains(line), qPrintable(log));
        QVERIFY(!log.contains("Data Source="));
        QVERIFY(QFileInfo(program.folder.filePath("Graphics")).isDir());

        // The working connection was saved: the local provider and the bundled file.
        const QStringList row = program.settingsRow();
        QCOMPARE(row.value(6), "2");
        QCOMPARE(row.value(7), "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=" +
                                   program.folder.path() + "ZorvaksDB.mdb;Mode=ReadWrite");
        QCOMPARE(QFile::permissions(program.folder.filePath("zorvaks.CFG")) &
                     (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(crossReference) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions()); // at the start, before any look-up

        QCOMPARE(program.directory("ADIR"), program.folder.path());
        QCOMPARE(program.directory("DDIR"), program.folder.path());
        QCOMPARE(program.directory("NDIR"), QString());
        QCOMPARE(program.directory("SDIR"), QString());

        // A second start with the same database leaves the folder settings alone. The file's time
        // is set back first, so that writing it again within the same second shows too.
        const QDateTime written = QFileInfo(program.userFile()).lastModified().addSecs(-3600);
        QFile directories(program.userFile());
        QVERIFY(directories.open(QIODevice::ReadOnly));
        QVERIFY(directories.setFileTime(written, QFileDevice::FileModificationTime));
        directories.close();
        const QByteArray content = program.fileContent("config/zorvaks/registry.ini");
        const QString again = program.run();
        QVERIFY2(again.contains("main window shown"), qPrintable(again));
        QCOMPARE(QFileInfo(program.userFile()).lastModified(), written);
        QCOMPARE(program.fileContent("config/zorvaks/registry.ini"), content);
    }

    void secondStartHandsOverToTheRunningCopy()
    {
        ProgramUnderTest program;
        auto first = program.start("activation");
        QString firstOut;
        QVERIFY2(waitForLine(*first, "waiting for activation", firstOut), qPrintable(firstOut));
        const QByteArray log = program.fileContent("zorvaks.log");
        const QByteArray row = program.fileContent("zorvaks.CFG");
        const QByteArray directories = program.fileContent("config/zorvaks/registry.ini");
        QVERIFY(!log.isEmpty());

        // The second copy ends at once, before its splash window, and says nothing.
        auto second = program.start("1");
        QVERIFY(second->waitForFinished(30000));
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(second->readAllStandardOutput()), QString());

        // The running copy's minimised main window came back.
        QVERIFY2(waitForLine(*first, "main window activated", firstOut), qPrintable(firstOut));
        QVERIFY(first->waitForFinished(30000));
        QCOMPARE(program.fileContent("zorvaks.log"), log);
        QCOMPARE(program.fileContent("zorvaks.CFG"), row);
        QCOMPARE(program.fileContent("config/zorvaks/registry.ini"), directories);
    }

    void startAfterACopyThatDiedTakesOverItsSocket()
    {
        ProgramUnderTest program;
        auto first = program.start("activation");
        QString out;
        QVERIFY2(waitForLine(*first, "waiting for activation", out), qPrintable(out));
        first->kill();
        first->waitForFinished();
        // The killed copy left its socket behind; the next start is a normal one.
        const QString next = program.run();
        QVERIFY2(next.contains("main window shown"), qPrintable(next));
    }
};

ZV_TEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
