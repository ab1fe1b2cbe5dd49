// The real program started on damaged and unusual set-ups: how each start ends, what it says and
// which files it leaves alone.
#include "controltables.h"
#include "fulldisk.h"
#include "programundertest.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace zorvaks;
using test::ProgramUnderTest;
using test::waitForLine;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Stores a catalogue connection in the control file's settings row (Jet 4.0 provider).
void storeConnection(const ProgramUnderTest &program, const QString &dataSource)
{
    const QString connect =
        "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=" + dataSource + ";Mode=ReadWrite";
    QString error;
    QVERIFY2(test::StoreConnection(program.folder.filePath("zorvaks.CFG"), 2, connect, &error), qPrintable(error));
}

// Holds the catalogue file locked as another program would while it writes.
struct CatalogueLock {
    explicit CatalogueLock(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lock");
        db.setDatabaseName(path);
        if (db.open())
            QSqlQuery(db).exec("BEGIN EXCLUSIVE");
    }
    ~CatalogueLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database("lock", false);
            QSqlQuery(db).exec("ROLLBACK");
            db.close();
        }
        QSqlDatabase::removeDatabase("lock");
    }
};

struct StartCase {
    const char *name;
    std::function<void(ProgramUnderTest &)> setUp;
    QMap<QString, QString> environment;
    int exitCode;
    QStringList expectedLines; // each must be part of the output, in this order
    QStringList unchangedFiles;
    bool needsPermissionChecks = false; // root reads and writes whatever the modes say
    bool lockCatalogue = false;
};

// How long a run may take before the test takes it for hung: far longer than any takes in a
// sanitizer build on a loaded machine.
constexpr int RunEndsWithinMs = 120000;

const QString kAsked = "window: frmDatabase";
const QString kGivenUp = "message: Program terminated by user";
const QString kShown = "main window shown";

const QList<StartCase> &startCases()
{
    static const QList<StartCase> cases = {
        {"control file of garbage",
         [](ProgramUnderTest &p) {
             writeFile(p.folder.filePath("zorvaks.CFG"), QByteArray(4096, 'x'));
         },
         {},
         1,
         {"message: Unexpected Error in OpenControlDatabase",
          "zorvaks.CFG' cannot be opened: it is not a database file"},
         {"zorvaks.CFG", "ZorvaksDB.mdb"}},
        {"control file that may not be read",
         [](ProgramUnderTest &p) {
             QFile::setPermissions(p.folder.filePath("zorvaks.CFG"), QFileDevice::WriteOwner);
         },
         {},
         1,
         {"message: Unexpected Error in OpenControlDatabase", "zorvaks.CFG' cannot be opened: it cannot be read"},
         {"ZorvaksDB.mdb"},
         true},
        {"folder in place of the control file",
         [](ProgramUnderTest &p) {
             QFile::remove(p.folder.filePath("zorvaks.CFG"));
             QDir().mkdir(p.folder.filePath("zorvaks.CFG"));
         },
         {},
         1,
         {"message: Unexpected Error in OpenControlDatabase", "zorvaks.CFG' cannot be opened: it is a folder"},
         {"ZorvaksDB.mdb"}},
        {"catalogue deleted from the program folder",
         [](ProgramUnderTest &p) {
             QFile::remove(p.folder.filePath("ZorvaksDB.mdb"));
         },
         {},
         0,
         {kAsked, "message: You have not selected a database location", kGivenUp},
         {"zorvaks.CFG"}},
        {"catalogue of garbage",
         [](ProgramUnderTest &p) {
             writeFile(p.folder.filePath("ZorvaksDB.mdb"), QByteArray(8192, 'x'));
         },
         {},
         0,
         {"ZorvaksDB.mdb' is damaged or is not a catalogue database", kGivenUp},
         {"ZorvaksDB.mdb"}},
        {"truncated catalogue",
         [](ProgramUnderTest &p) {
             QFile file(p.folder.filePath("ZorvaksDB.mdb"));
             file.resize(file.size() / 3);
         },
         {},
         0,
         {"ZorvaksDB.mdb' is damaged or is not a catalogue database", kGivenUp},
         {"ZorvaksDB.mdb"}},
        {"control file made read-only",
         [](ProgramUnderTest &p) {
             QFile::setPermissions(p.folder.filePath("zorvaks.CFG"), QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                                                          QFileDevice::ReadGroup |
                                                                          QFileDevice::ReadOther);
         },
         {},
         0,
         {kShown},
         {"zorvaks.CFG"}},
        {"read-only catalogue",
         [](ProgramUnderTest &p) {
             QFile::setPermissions(p.folder.filePath("ZorvaksDB.mdb"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
         },
         {},
         0,
         {kShown},
         {"ZorvaksDB.mdb"}},
        // Given up by the program's own wait of a few seconds, which says so; a statement that
        // met the lock would say that the file cannot be used.
        {"catalogue locked by another program",
         [](ProgramUnderTest &) {},
         {},
         0,
         {"message: The catalogue database '", "' is locked by another program.", kGivenUp},
         {"ZorvaksDB.mdb"},
         false,
         true},
        {"plain file where the artwork folder belongs",
         [](ProgramUnderTest &p) {
             writeFile(p.folder.filePath("Graphics"), "not a folder");
         },
         {},
         0,
         {"Graphics' is not a folder", "The program goes on without artwork.", kShown},
         {"Graphics"}},
        {"HOME unset",
         [](ProgramUnderTest &) {},
         {{"HOME", ""}},
         0,
         {kShown},
         {}},
    };
    return cases;
}

// A start that ends at once, with exit code 1 and one message box: its output and messages.
bool endsWithOneMessage(QProcess &run, QString *out, QStringList *messages)
{
    if (!run.waitForFinished(RunEndsWithinMs))
        return false;
    *out = QString::fromUtf8(run.readAllStandardOutput());
    *messages = out->split(u'\n').filter(QRegularExpression("^message: "));
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 1 || messages->size() != 1) {
        qWarning("%s", qPrintable(*out));
        return false;
    }
    return true;
}

} // namespace

class TestStartFaults : public QObject {
    Q_OBJECT
private slots:
    void startUp_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < startCases().size(); ++i)
            QTest::newRow(startCases().at(i).name) << i;
    }
    void startUp()
    {
        QFETCH(int, index);
        const StartCase &c = startCases().at(index);
        if (c.needsPermissionChecks && geteuid() == 0)
            QSKIP("file modes do not bind root");
        ProgramUnderTest program;
        c.setUp(program);
        QMap<QString, QByteArray> before;
        for (const QString &file : c.unchangedFiles)
            before.insert(file, program.fileContent(file));
        const auto modes = QFileInfo(program.folder.filePath("zorvaks.CFG")).permissions();
        // Taken last: closing any file of the catalogue in this process would drop the lock.
        std::optional<CatalogueLock> lock;
        if (c.lockCatalogue)
            lock.emplace(program.folder.filePath("ZorvaksDB.mdb"));

        auto run = program.start("1", c.environment);
        QVERIFY(run->waitForFinished(RunEndsWithinMs));
        const QString out = QString::fromUtf8(run->readAllStandardOutput());
        QVERIFY2(run->exitStatus() == QProcess::NormalExit, qPrintable(out));
        QCOMPARE(run->exitCode(), c.exitCode);
        qsizetype at = 0;
        for (const QString &line : c.expectedLines) {
            at = out.indexOf(line, at);
            QVERIFY2(at >= 0, qPrintable(line + "\n--- not in ---\n" + out));
        }
        // Each message once: the answer to one is never the same message again.
        const QStringList messages = out.split(u'\n').filter(QRegularExpression("^message: "));
        QCOMPARE(QSet<QString>(messages.cbegin(), messages.cend()).size(), messages.size());
        for (const QString &file : c.unchangedFiles)
            QVERIFY2(program.fileContent(file) == before.value(file), qPrintable(file));
        // Never a move to the per-user folder while the program folder can be written.
        QVERIFY(!QFileInfo::exists(program.folder.filePath("data/zorvaks")));
        // Only the group's and the others' rights are taken away; the owner's stay as they were.
        const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        if (QFileInfo(program.folder.filePath("zorvaks.CFG")).isFile())
            QCOMPARE(QFileInfo(program.folder.filePath("zorvaks.CFG")).permissions() & owner, modes & owner);
    }

    void busyCatalogueShowsOnTheSplash()
    {
        ProgramUnderTest program;
        CatalogueLock lock(program.folder.filePath("ZorvaksDB.mdb"));
        auto run = program.start("1");
        QVERIFY(run->waitForFinished(RunEndsWithinMs));
        const QString log = QString::fromLocal8Bit(program.fileContent("zorvaks.log"));
        QVERIFY2(log.contains("The catalogue database is in use by another program. Waiting..."), qPrintable(log));
    }

    void relativeDataSourceIsTheProgramFolders_data()
    {
        QTest::addColumn<bool>("braces");
        QTest::newRow("relative") << false;
        QTest::newRow("in braces") << true;
    }
    void relativeDataSourceIsTheProgramFolders()
    {
        QFETCH(bool, braces);
        ProgramUnderTest program;
        // Another catalogue in the folder the program is started from.
        QTemporaryDir elsewhere;
        QVERIFY(QFile::copy(program.folder.filePath("ZorvaksDB.mdb"), elsewhere.filePath("ZorvaksDB.mdb")));
        QFile decoyFile(elsewhere.filePath("ZorvaksDB.mdb"));
        QVERIFY(decoyFile.open(QIODevice::ReadOnly));
        const QByteArray decoyBefore = decoyFile.readAll();
        decoyFile.close();
        storeConnection(program, braces ? "{ZorvaksDB.mdb}" : "ZorvaksDB.mdb");

        auto run = program.start("1", {}, elsewhere.path());
        QVERIFY(run->waitForFinished(RunEndsWithinMs));
        const QString out = QString::fromUtf8(run->readAllStandardOutput());
        QVERIFY2(out.contains(kShown), qPrintable(out));
        QCOMPARE(run->exitCode(), 0);
        QVERIFY(decoyFile.open(QIODevice::ReadOnly));
        QCOMPARE(decoyFile.readAll(), decoyBefore);
        // Kept and shown as the program folder's file, without braces.
        QCOMPARE(program.directory("ADIR"), program.folder.path());
        QCOMPARE(program.settingsRow().value(7), "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
                                                 "Data Source=" +
                                                     program.folder.path() + "ZorvaksDB.mdb;Mode=ReadWrite");
    }

    // The folder's name goes into both connection strings, the control file's and the catalogue's.
    void folderNameWithSemicolonStarts()
    {
        ProgramUnderTest program(QString(), "semi;colon=eq");
        auto run = program.start("1");
        QVERIFY(run->waitForFinished(RunEndsWithinMs));
        const QString out = QString::fromUtf8(run->readAllStandardOutput());
        QVERIFY2(out.contains(kShown), qPrintable(out));
        QCOMPARE(run->exitCode(), 0);
        QCOMPARE(program.directory("ADIR"), program.folder.path());
    }

    // An installed copy (the program alone in its folder) whose user's folder cannot be made:
    // one message saying which folder, and an end without the fatal-error report.
    void installedCopyWithoutRoomForTheUserEnds()
    {
        ProgramUnderTest program;
        for (const QString &file : QStringList{"zorvaks.CFG", "ZorvaksDB.mdb"})
            QVERIFY(QFile::remove(program.folder.filePath(file)));
        writeFile(program.folder.filePath("home-in-the-way"), "a file, not a folder");
        const QString dataHome = program.folder.filePath("home-in-the-way/share");
        auto run = program.start("1", {{"XDG_DATA_HOME", dataHome}});
        QString out;
        QStringList messages;
        QVERIFY(endsWithOneMessage(*run, &out, &messages));
        QVERIFY2(messages.first().contains("'" + dataHome + "/zorvaks', but that folder could not be made"),
                 qPrintable(out));
        QVERIFY2(!out.contains("Unexpected Error") && !out.contains("zorvaks.mdb"), qPrintable(out));
    }

    // A first start of a program folder on a full disk, before its artwork folder is made: that
    // folder is said once, and the program starts.
    void firstStartOnAFullDiskStarts()
    {
        ProgramUnderTest program;
        QVERIFY(!QFileInfo::exists(program.folder.filePath("Graphics")));
        // The runtime folder has room: the lock file that lets one copy run is made.
        QTemporaryDir runtime;
        const test::FullDisk full(program.folder.path());
        if (!full.error().isEmpty())
            QSKIP(qPrintable(full.error()));
        auto run = program.start("1", {{"XDG_RUNTIME_DIR", runtime.path()}});
        QVERIFY(run->waitForFinished(RunEndsWithinMs));
        const QString out = QString::fromUtf8(run->readAllStandardOutput());
        QVERIFY2(run->exitStatus() == QProcess::NormalExit && run->exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains("message: The artwork folder '" + program.folder.filePath("Graphics") +
                              "' could not be made (No space left on device)."),
                 qPrintable(out));
        QVERIFY2(out.contains(kShown) && !out.contains("Unexpected Error"), qPrintable(out));
        const QStringList messages = out.split(u'\n').filter(QRegularExpression("^message: "));
        QCOMPARE(QSet<QString>(messages.cbegin(), messages.cend()).size(), messages.size());
    }

    // A runtime folder without room for the lock file that lets one copy run for the user: one
    // message naming the folder and the reason, and an end without the fatal-error report.
    void fullRuntimeFolderIsSaid()
    {
        ProgramUnderTest program;
        const test::FullDisk full(program.folder.filePath("run"));
        if (!full.error().isEmpty())
            QSKIP(qPrintable(full.error()));
        auto run = program.start("1");
        QString out;
        QStringList messages;
        QVERIFY(endsWithOneMessage(*run, &out, &messages));
        QVERIFY2(messages.first().contains("in the folder '" + program.folder.filePath("run") +
                                           "', but that file could not be made there (No space left on device)"),
                 qPrintable(out));
        QVERIFY2(!out.contains("Unexpected Error"), qPrintable(out));
    }

    // A second user starting from a shared program folder whose control file only its owner may
    // read: one message saying whose folder it is, and an end without the fatal-error report.
    void anotherUsersProgramFolderIsSaid()
    {
        // The other user reaches the shared folder only through parents open to every user.
        const QString parent = ProgramUnderTest::FolderOthersCanEnter();
        if (parent.isEmpty())
            QSKIP("no temporary folder that other users may enter: neither TMPDIR, /tmp nor /var/tmp");
        ProgramUnderTest program(QString(), QString(), parent);
        const QString cfg = program.folder.filePath("zorvaks.CFG");
        const QByteArray before = program.fileContent("zorvaks.CFG");
        const auto modes = QFile::permissions(cfg);
        auto run = program.startAsAnotherUser("1");
        if (!run)
            QSKIP("only root can start the program as another user");
        QString out;
        QStringList messages;
        QVERIFY(endsWithOneMessage(*run, &out, &messages));
        QVERIFY2(messages.first().contains("belongs to root: its control file '" + cfg + "'"), qPrintable(out));
        QVERIFY2(!out.contains("Unexpected Error"), qPrintable(out));
        QCOMPARE(program.fileContent("zorvaks.CFG"), before);
        QCOMPARE(QFile::permissions(cfg), modes);
        // The same words in the shared run log.
        QVERIFY(QString::fromLocal8Bit(program.fileContent("zorvaks.log")).contains("only root may read it"));
    }

    // Two users' copies running at once from one program folder both keep their lines in its run
    // log: the second start continues the log rather than emptying it.
    void copiesRunningAtOnceShareTheRunLog()
    {
        ProgramUnderTest program;
        auto first = program.start("wait");
        QString firstOut;
        QVERIFY2(waitForLine(*first, kShown, firstOut), qPrintable(firstOut));
        // Another user: a lock and socket folder of its own.
        QDir().mkpath(program.folder.filePath("run2"));
        QFile::setPermissions(program.folder.filePath("run2"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        auto second = program.start("1", {{"XDG_RUNTIME_DIR", program.folder.filePath("run2")}});
        QVERIFY(second->waitForFinished(RunEndsWithinMs));
        const QString secondOut = QString::fromUtf8(second->readAllStandardOutput());
        QVERIFY2(secondOut.contains(kShown), qPrintable(secondOut));
        first->kill();
        first->waitForFinished();

        const QString log = QString::fromLocal8Bit(program.fileContent("zorvaks.log"));
        QCOMPARE(log.count("Program: zorvaks"), 2);
        QCOMPARE(log.count("Control Database Opened Successfully"), 2);
        QVERIFY2(log.contains("Log in use by another copy of the program: this log continues it"), qPrintable(log));
    }

    // Three copies started at the same moment: exactly one runs, the others hand over and end.
    void threeStartsAtOnceLeaveOneRunning()
    {
        for (int round = 0; round < 3; ++round) {
            ProgramUnderTest program;
            std::vector<std::unique_ptr<QProcess>> copies;
            for (int i = 0; i < 3; ++i)
                copies.push_back(program.start("wait"));
            int running = -1;
            QString runningOut;
            QElapsedTimer timer;
            timer.start();
            std::vector<QString> outputs(3);
            while (timer.elapsed() < RunEndsWithinMs) {
                int ended = 0;
                for (int i = 0; i < 3; ++i) {
                    copies[i]->waitForReadyRead(50);
                    outputs[i] += QString::fromUtf8(copies[i]->readAllStandardOutput());
                    if (copies[i]->state() == QProcess::NotRunning)
                        ++ended;
                    else if (outputs[i].contains(kShown))
                        running = i;
                }
                if (ended == 2 && running >= 0)
                    break;
            }
            QVERIFY2(running >= 0, qPrintable(outputs[0] + outputs[1] + outputs[2]));
            for (int i = 0; i < 3; ++i) {
                if (i == running)
                    continue;
                QVERIFY(copies[i]->state() == QProcess::NotRunning || copies[i]->waitForFinished(RunEndsWithinMs));
                QCOMPARE(copies[i]->exitCode(), 0);
                QCOMPARE(outputs[i], QString());
            }
            copies[running]->kill();
            copies[running]->waitForFinished();
            // One copy wrote the log.
            const QString log = QString::fromLocal8Bit(program.fileContent("zorvaks.log"));
            QCOMPARE(log.count("Opening Control Database"), 1);
        }
    }
};

ZV_TEST_GUILESS_MAIN(TestStartFaults)
#include "tst_startfaults.moc"
