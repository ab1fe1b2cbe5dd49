// Starts the real program offscreen in a fresh program folder.
#include "core/registry.h"
#include "core/security.h"
#include "core/usersettings.h"
#include "testprogramfolder.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace zorvaks;

namespace {

// A program folder with a copy of the executable, and the user's folders inside it.
class ProgramUnderTest {
public:
    ProgramUnderTest()
    {
        exe = folder.filePath("zorvaks");
        QFile::copy(test::TestProgramFolder::buildProgramDir() + "/zorvaks", exe);
        QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(folder.filePath("run"));
        QFile::setPermissions(folder.filePath("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Starts a copy of the program; hook is the value of ZORVAKS_EXIT_WHEN_SHOWN.
    std::unique_ptr<QProcess> start(const QString &hook)
    {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZORVAKS_EXIT_WHEN_SHOWN", hook);
        env.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        env.insert("XDG_DATA_HOME", folder.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", folder.filePath("run"));
        program->setProcessEnvironment(env);
        program->setWorkingDirectory(folder.path());
        program->start(exe, {});
        return program;
    }

    // Runs a copy to its end; returns its output.
    QString run()
    {
        auto program = start("1");
        if (!program->waitForFinished(60000))
            return "(did not end)";
        if (program->exitStatus() != QProcess::NormalExit || program->exitCode() != 0)
            return "(failed) " + QString::fromUtf8(program->readAllStandardError());
        return QString::fromUtf8(program->readAllStandardOutput());
    }

    QByteArray fileContent(const QString &name) const
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The per-user settings file of the program's user.
    QString userFile() const { return folder.filePath("config/zorvaks/registry.ini"); }
    QString directory(const QString &key) const
    {
        SetRegistryFile(HKEY_CURRENT_USER, userFile());
        QString value;
        ReadRegistryValue(HKEY_CURRENT_USER, RegistryUserSettings::sectionKey("zorvaks", "Directories"), key, value);
        return value;
    }

    // The settings row of the program's control database, unscrambled by position.
    QStringList settingsRow() const
    {
        QStringList row;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "row");
            db.setDatabaseName(folder.filePath("zorvaks.CFG"));
            db.open();
            QSqlQuery query("SELECT * FROM INI", db);
            if (query.next())
                for (int i = 0; i < 35; ++i)
                    row << ScrambleString(query.value(i).toString(), ScrambleDecode, 1);
        }
        QSqlDatabase::removeDatabase("row");
        return row;
    }

    test::TestProgramFolder folder;
    QString exe;
};

// Reads a process's output until a line arrives.
bool waitForLine(QProcess &process, const QString &line, QString &output)
{
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(line) && timer.elapsed() < 60000) {
        process.waitForReadyRead(200);
        output += QString::fromUtf8(process.readAllStandardOutput());
        if (process.state() == QProcess::NotRunning)
            break;
    }
    return output.contains(line);
}

} // namespace

class TestSmoke : public QObject {
    Q_OBJECT
private slots:
    void freshFolderOpensTheBundledCatalogue()
    {
        ProgramUnderTest program;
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

        QCOMPARE(program.directory("ADIR"), program.folder.path());
        QCOMPARE(program.directory("DDIR"), program.folder.path());
        QCOMPARE(program.directory("NDIR"), QString());
        QCOMPARE(program.directory("SDIR"), QString());

        // A second start with the same database leaves the folder settings alone.
        const QDateTime written = QFileInfo(program.userFile()).lastModified();
        const QByteArray content = program.fileContent("config/zorvaks/registry.ini");
        QTest::qWait(1100);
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

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
