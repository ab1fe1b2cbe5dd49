/*
 * Checks the core's global helpers one by one: the program version text, the split of the company
 * field into a word and address lines, the choice and seeding of the program folder, the home
 * folder, and the message boxes and status texts. Each test calls the helpers directly and checks
 * the globals or files they leave. ScriptedMessages records each box shown and supplies queued
 * answers, so nothing waits on a user. Tests that set message globals reset them before they end.
 */
#include "core/appglobals.h"
#include "core/corereset.h"
#include "core/tellask.h"
#include "core/upperlayers.h"
#include "runlogtext.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvaks;

class TestAppGlobals : public QObject {
    Q_OBJECT
private slots:
    // The minor part is padded to two digits and the revision to four, while the major part is not
    // padded; for example, 10,12,345 gives "10.12.0345".
    void versionText_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2,3,3") << 2 << 3 << 3 << "2.03.0003";
        QTest::newRow("10,12,345") << 10 << 12 << 345 << "10.12.0345";
        QTest::newRow("0,0,0") << 0 << 0 << 0 << "0.00.0000";
    }
    void versionText()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, expected);
        QCOMPARE(FormatProgramVersion(major, minor, revision), expected);
    }

    void makerField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("lines");
        // The field is split on ';' and each part is trimmed. The first word, "Tolvi", goes to
        // gCompanyWord.
        QTest::newRow("three parts") << "Tolvi Works Ltd;  12 Mill Road ; Brackley  " << "Tolvi"
                                     << QStringList{"Tolvi Works Ltd", "12 Mill Road", "Brackley"};
        QTest::newRow("final one-character part dropped") << "Tolvi Works;Mill Road;X" << "Tolvi"
                                                          << QStringList{"Tolvi Works", "Mill Road"};
        QTest::newRow("ends in separator") << "Tolvi Works;Mill Road;" << "Tolvi"
                                           << QStringList{"Tolvi Works", "Mill Road"};
        QTest::newRow("one part") << "Tolvi Works" << "Tolvi" << QStringList{"Tolvi Works"};
    }
    void makerField()
    {
        QFETCH(QString, field);
        QFETCH(QString, word);
        QFETCH(QStringList, lines);
        // The results go to globals. Slot 0 of the address lines stays empty and the parts start
        // at slot 1.
        SplitCompanyName(field);
        QCOMPARE(gCompanyWord, word);
        QCOMPARE(gCompanyAddressLine[0], QString());
        // Slots 1 to 5 are checked. lines.value(i) gives an empty string past the end of the list,
        // so each slot after the last part must be empty.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(gCompanyAddressLine[std::size_t(i + 1)], lines.value(i));
    }

    void programFolderIsExecutableFolderWhenItHoldsTheDeliveredFiles()
    {
        test::TestProgramFolder folder;
        QTemporaryDir user;
        // The helper's path ends in '/', and chopped(1) removes it. The result is expected back
        // with the slash, so the folder is given without one and returned with one.
        const QString dir = folder.path().chopped(1);
        QCOMPARE(ResolveProgramFolder(dir, user.path() + "/z", QString(), DeliveredFiles()), folder.path());
        // When the executable's folder has the files, no per-user folder is made.
        QVERIFY(!QFileInfo::exists(user.path() + "/z"));
    }

    void programFolderFallsBackToSeededPerUserFolder()
    {
        // An installed program: its folder lacks the files; they come from the data folder.
        QTemporaryDir exeDir, user;
        test::TestProgramFolder installed;
        const QString perUser = user.path() + "/Zorvaks";
        // The executable folder lacks the delivered files, so the per-user folder is made and
        // filled from the installed folder.
        const QString result = ResolveProgramFolder(exeDir.path(), perUser, installed.path(), DeliveredFiles());
        QCOMPARE(result, perUser + "/");
        for (const QString &file : DeliveredFiles())
            QVERIFY(QFileInfo::exists(perUser + "/" + file));
        // The user's own copy is kept on the next start.
        QFile cfg(perUser + "/zorvaks.CFG");
        QVERIFY(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cfg.write("mine");
        cfg.close();
        // A second resolve finds the per-user folder already filled and leaves the user's edited
        // control file as it is.
        ResolveProgramFolder(exeDir.path(), perUser, installed.path(), DeliveredFiles());
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        QCOMPARE(cfg.readAll(), QByteArray("mine"));
        // The seeded control file must not be readable by other users.
        QCOMPARE(QFileInfo(perUser + "/zorvaks.CFG").permissions() & QFileDevice::ReadOther, QFileDevice::Permissions());
    }

    // A missing catalogue is the start-up's to ask for: it moves nobody to the per-user folder,
    // nor is it seeded again there once the user has removed it.
    void missingCatalogueStaysMissing()
    {
        test::TestProgramFolder folder;
        QTemporaryDir user, installed;
        // Only the catalogue is removed, and the executable's folder is still chosen as it stands.
        QFile::remove(folder.filePath("ZorvaksDB.mdb"));
        const QString dir = folder.path().chopped(1);
        QCOMPARE(ResolveProgramFolder(dir, user.path() + "/z", installed.path(), DeliveredFiles()), folder.path());
        QVERIFY(!QFileInfo::exists(user.path() + "/z"));

        QTemporaryDir exeDir;
        const QString perUser = user.path() + "/Zorvaks";
        // The per-user folder is seeded from a folder without a catalogue. It gets the control
        // file but no catalogue.
        ResolveProgramFolder(exeDir.path(), perUser, folder.path(), DeliveredFiles());
        QVERIFY(QFileInfo::exists(perUser + "/zorvaks.CFG"));
        QVERIFY(!QFileInfo::exists(perUser + "/ZorvaksDB.mdb"));
        QVERIFY(QFile::copy(test::TestProgramFolder::deliveredDir() + "/ZorvaksDB.mdb", installed.filePath("ZorvaksDB.mdb")));
        QVERIFY(QFile::copy(folder.filePath("zorvaks.CFG"), installed.filePath("zorvaks.CFG")));
        // The installed folder now has a catalogue, but the per-user folder already holds its
        // control file, so nothing is seeded again.
        ResolveProgramFolder(exeDir.path(), perUser, installed.path(), DeliveredFiles());
        QVERIFY(!QFileInfo::exists(perUser + "/ZorvaksDB.mdb"));
    }

    // A per-user folder that cannot be made or filled is said, with what failed and where; the
    // control file is copied last, so a folder left half filled is filled again by the next start.
    void perUserFolderThatCannotBeFilledIsSaid_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder under a plain file") << "file in the way"
                                                   << "could not be made (Not a directory)";
        QTest::newRow("catalogue that cannot be copied") << "catalogue unreadable"
                                                         << "ZorvaksDB.mdb' could not be copied there";
        QTest::newRow("no delivered control file") << "no control file"
                                                   << "zorvaks.CFG' that it is filled from is missing";
    }
    void perUserFolderThatCannotBeFilledIsSaid()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QTemporaryDir exeDir, user, installed;
        QString perUser = user.path() + "/Zorvaks";
        // In every row the installed folder starts with the delivered control file; the third row
        // then removes it.
        QVERIFY(
            QFile::copy(test::TestProgramFolder::deliveredDir() + "/zorvaks.CFG", installed.filePath("zorvaks.CFG")));
        if (fault == "file in the way") {
            QFile plain(user.filePath("home"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            // The per-user path runs through a plain file, so the folder cannot be made.
            perUser = plain.fileName() + "/share/Zorvaks";
        } else if (fault == "catalogue unreadable") {
            // A folder in the catalogue's place cannot be copied, whoever runs the test.
            QVERIFY(QDir().mkdir(installed.filePath("ZorvaksDB.mdb")));
        } else {
            QVERIFY(QFile::remove(installed.filePath("zorvaks.CFG")));
        }
        // The failure text starts out non-empty so the check at the end shows that a successful
        // resolve clears it.
        QString failure = "left from before";
        ResolveProgramFolder(exeDir.path(), perUser, installed.path(), DeliveredFiles(), &failure);
        QVERIFY2(failure.contains("'" + perUser + "'"), qPrintable(failure));
        QVERIFY2(failure.contains(reason), qPrintable(failure));
        // The control file is copied last, so after any failure it is absent and the next start
        // fills the folder again.
        QVERIFY(!QFileInfo::exists(perUser + "/zorvaks.CFG"));

        // Mended, the next start fills the folder.
        if (fault == "file in the way")
            return;
        // This removes the folder that stood in for the catalogue. In the other rows nothing is
        // there to remove.
        QDir(installed.filePath("ZorvaksDB.mdb")).removeRecursively();
        for (const QString &file : DeliveredFiles())
            QFile::copy(test::TestProgramFolder::deliveredDir() + "/" + file, installed.filePath(file));
        ResolveProgramFolder(exeDir.path(), perUser, installed.path(), DeliveredFiles(), &failure);
        QCOMPARE(failure, QString());
        for (const QString &file : DeliveredFiles())
            QVERIFY(QFileInfo(perUser + "/" + file).isFile());
    }

    // HomeFolder takes the variable if it is set, and otherwise the account's folder. A folder of
    // "/" counts as none, so the result is empty.
    void homeFolder_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("home");
        QTest::newRow("HOME set") << "/home/ann" << "/home/bob" << "/home/ann";
        QTest::newRow("HOME unset") << "" << "/home/bob" << "/home/bob";
        QTest::newRow("account at the root") << "" << "/" << "";
        QTest::newRow("HOME at the root") << "/" << "/home/bob" << "";
        QTest::newRow("none at all") << "" << "" << "";
    }
    void homeFolder()
    {
        QFETCH(QString, variable);
        QFETCH(QString, account);
        QFETCH(QString, home);
        QCOMPARE(HomeFolder(variable, account), home);
    }

    // A box keeps its text in gMessageText; its answer is returned and never left in gReturnCode,
    // whose reader (if any) is the caller that assigns it.
    void boxesKeepTheirTextAndReturnTheirAnswer()
    {
        test::ScriptedMessages messages;
        gMessageTitle = QStringLiteral("Catalogue");
        // Set to -1 so that any write to gReturnCode by Tell or Ask would show.
        gReturnCode = -1;
        Tell(QStringLiteral("Saved"), vbInformation);
        QCOMPARE(messages.last().title, QStringLiteral("Catalogue"));
        // Tell adds vbOKOnly to the icon style it is given.
        QCOMPARE(messages.last().style, int(vbOKOnly | vbInformation));
        QCOMPARE(gMessageText, QStringLiteral("Saved"));
        // The queued No is what Ask returns, not something read from gReturnCode.
        messages.answer(vbNo);
        QCOMPARE(Ask(QStringLiteral("Replace it?"), vbYesNo | vbQuestion, QStringLiteral("Reports")), int(vbNo));
        QCOMPARE(messages.last().title, QStringLiteral("Reports"));
        QCOMPARE(messages.last().style, int(vbYesNo | vbQuestion));
        QCOMPARE(gMessageText, QStringLiteral("Replace it?"));
        QCOMPARE(gReturnCode, -1);
        // The message globals are reset so that later tests do not inherit this test's title or
        // text.
        ResetCoreGlobals();
    }

    // A message said to be logged reaches the run log as well; a status text goes to the status
    // line the core is given and is kept like a box's text.
    void loggedMessagesAndStatusTexts()
    {
        const test::TestProgramFolder folder;
        test::ScriptedMessages messages;
        QStringList shown;
        // The status line given to the core is a lambda that records each text, so the order of
        // the texts can be checked.
        upperLayers().showStatus = [&shown](const QString &text) { shown << text; };
        Tell(QStringLiteral("Box left out of the log"), vbInformation);
        messages.answer(vbRetry);
        // AlsoLogged::Yes sends the box text to the run log as well; the Tell above without it
        // must not appear there.
        QCOMPARE(Ask(QStringLiteral("Box in the log"), vbRetryCancel | vbExclamation, AlsoLogged::Yes), int(vbRetry));
        QCOMPARE(messages.last().style, int(vbRetryCancel | vbExclamation));
        TellStatus(QStringLiteral("Status left to the status line"));
        TellStatus(QStringLiteral("Status in the log"), AlsoLogged::Yes);
        QCOMPARE(shown, (QStringList{"Status left to the status line", "Status in the log"}));
        QCOMPARE(gMessageText, QStringLiteral("Status in the log"));
        // The run log is read back from the program folder this test set up.
        const QString log = test::ReadRunLog();
        QVERIFY2(!log.contains("Box left out of the log") && log.contains("Box in the log"), qPrintable(log));
        QVERIFY2(!log.contains("Status left to the status line") && log.contains("Status in the log"), qPrintable(log));
    }
};

ZV_TEST_GUILESS_MAIN(TestAppGlobals)
#include "tst_appglobals.moc"
