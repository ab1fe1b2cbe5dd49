/*
 * Checks the registry emulation, in which each root is an INI file. The machine values sit beside
 * the program in gAppDir and the user values sit under XDG_CONFIG_HOME. Each test redirects
 * XDG_CONFIG_HOME into a fresh folder and restores it afterwards, so user files never touch the
 * real configuration. Machine values are planted the way an installer would write them, as one
 * section named after InstallationKey. The tests cover reading and writing by type, the letter
 * case of keys and names, how DWORD values are shown, the expansion of variables, what a failed
 * write does to the caller's value, folder values through GetRegSource, and SplitText's fill
 * rules.
 */
#include "core/appglobals.h"
#include "core/registry.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QTest>

using namespace zorvaks;

class TestRegistry : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestProgramFolder> m_folder;
    // The caller's XDG_CONFIG_HOME, put back in cleanup.
    QByteArray m_oldConfigHome;

    // The machine's values as an installer leaves them.
    void installMachineValues(const QByteArray &lines)
    {
        // The whole machine file is replaced by a single section headed by the installation key,
        // followed by the given "name=value" lines.
        QFile file(RegistryFile(HKEY_LOCAL_MACHINE));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[" + InstallationKey().toUtf8() + "]\n" + lines);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<test::TestProgramFolder>();
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        // From here on, RegistryFile(HKEY_CURRENT_USER) resolves inside the test folder, as
        // filesLieBesideTheProgramAndInTheUsersConfig checks.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder->filePath("config")));
    }
    void cleanup()
    {
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        m_folder.reset();
    }

    // The installation key carries the program's version, so the values of different versions stay
    // apart.
    void filesLieBesideTheProgramAndInTheUsersConfig()
    {
        QCOMPARE(RegistryFile(HKEY_LOCAL_MACHINE), gAppDir + "zorvaks-machine.ini");
        QCOMPARE(RegistryFile(HKEY_CURRENT_USER), m_folder->filePath("config") + "/zorvaks/registry.ini");
        QCOMPARE(InstallationKey(), QString("SOFTWARE\\Tolvi\\zorvaks\\2.03.0003"));
    }

    void missingValueReadsAsFalseAndCreatesNothing_data()
    {
        QTest::addColumn<int>("root");
        QTest::newRow("user") << int(HKEY_CURRENT_USER);
        QTest::newRow("machine") << int(HKEY_LOCAL_MACHINE);
    }
    void missingValueReadsAsFalseAndCreatesNothing()
    {
        QFETCH(int, root);
        QString text = "left from before";
        // A failed read clears the caller's text and creates neither the registry file nor the
        // config folder.
        QVERIFY(!ReadRegistryValue(RegistryRoot(root), "Software\\Nobody\\Nothing", "Value", text));
        QCOMPARE(text, QString());
        QVERIFY(!QFileInfo::exists(RegistryFile(RegistryRoot(root))));
        QVERIFY(!QFileInfo::exists(m_folder->filePath("config")));
    }

    void writtenValuesReadBack_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        // REG_SZ text is stored verbatim, including blanks, commas, empty text and text that
        // starts like a type prefix.
        QTest::newRow("text") << int(REG_SZ) << "1" << "1";
        QTest::newRow("text with blanks and commas") << int(REG_SZ) << " a, b " << " a, b ";
        QTest::newRow("text that looks typed") << int(REG_SZ) << "dword:1" << "dword:1";
        QTest::newRow("empty text") << int(REG_SZ) << "" << "";
        // DWORDs read back as "&h" followed by eight upper-case hex digits; 500 is 0x1F4, so it
        // reads as &h000001F4.
        QTest::newRow("dword 500") << int(REG_DWORD) << "500" << "&h000001F4";
        // Input in "&h" hex form is accepted, in either letter case.
        QTest::newRow("dword in hex") << int(REG_DWORD) << "&h1f4" << "&h000001F4";
        // -1 is stored as its 32-bit two's-complement pattern, FFFFFFFF.
        QTest::newRow("dword -1") << int(REG_DWORD) << "-1" << "&hFFFFFFFF";
    }
    void writtenValuesReadBack()
    {
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QString, read);
        const QString key = InstallationKey();
        QString value = written;
        // The value is passed by reference; after a successful write it is left exactly as given.
        QVERIFY(WriteRegistryValue(HKEY_CURRENT_USER, key, "Key Press Time", value, type));
        QCOMPARE(value, written);
        QString text;
        QVERIFY(ReadRegistryValue(HKEY_CURRENT_USER, key, "key press time", text));
        QCOMPARE(text, read);
        QString again;
        QVERIFY(ReadRegistryValue(HKEY_CURRENT_USER, key.toLower(), "KEY PRESS TIME", again));
        QCOMPARE(again, read);
    }

    void dwordTextParsesBackToItsNumber()
    {
        QString value = "500";
        QVERIFY(WriteRegistryValue(HKEY_CURRENT_USER, "Software\\Test", "Delay", value, REG_DWORD));
        QString text;
        QVERIFY(ReadRegistryValue(HKEY_CURRENT_USER, "Software\\Test", "Delay", text));
        // Val parses the "&h" form, so the DWORD text converts back to 500.
        QCOMPARE(Val(text), 500.0);
    }

    void installerValuesRead_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("returnCode");
        const QString home = qEnvironmentVariable("HOME");
        // An installer's "dword:" form with lower-case hex reads the same as a value this code
        // wrote.
        QTest::newRow("dword") << QByteArray("Key Press Time=dword:000001f4") << "Key Press Time" << "&h000001F4" << 0;
        // %HOME% is expanded and an unset variable stays as written. gReturnCode is the expanded
        // length plus one: with HOME "/home/u" the text has 7+19=26 characters and the code is 27.
        QTest::newRow("expandable") << QByteArray("Music=expand:%HOME%/Music %NOT_SET_ZV%")
                                    << "Music" << home + "/Music %NOT_SET_ZV%" << int(home.size() + 20);
        // A hex (binary) value still counts as found, but the caller's text is left unchanged.
        QTest::newRow("binary keeps the caller's text") << QByteArray("Blob=hex:01,02") << "Blob" << "caller's" << 0;
        QTest::newRow("any letter case") << QByteArray("User Name=Jo Smith") << "USER name" << "Jo Smith" << 0;
    }
    void installerValuesRead()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, returnCode);
        installMachineValues(stored + "\n");
        QString read = "caller's";
        QVERIFY(ReadRegistryValue(HKEY_LOCAL_MACHINE, InstallationKey(), name, read));
        QCOMPARE(read, text);
        QCOMPARE(gReturnCode, returnCode);
    }

    void failedWritesEmptyTheValue_data()
    {
        QTest::addColumn<int>("root");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("unwritableFile");
        // The machine root cannot be written through this API.
        QTest::newRow("machine values are read-only") << int(HKEY_LOCAL_MACHINE) << int(REG_SZ) << "1" << false;
        QTest::newRow("not a number") << int(HKEY_CURRENT_USER) << int(REG_DWORD) << "abc" << false;
        // 4294967296 is 2^32, one beyond the 32-bit range, while -1 is accepted above.
        QTest::newRow("beyond 32 bits") << int(HKEY_CURRENT_USER) << int(REG_DWORD) << "4294967296" << false;
        QTest::newRow("file cannot be written") << int(HKEY_CURRENT_USER) << int(REG_SZ) << "1" << true;
    }
    void failedWritesEmptyTheValue()
    {
        QFETCH(int, root);
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(bool, unwritableFile);
        if (unwritableFile) {
            // A plain file where the folder should be.
            QFile blocker(m_folder->filePath("blocker"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            // The user file is placed under a plain file, so its folder cannot be created and the
            // write fails.
            SetRegistryFile(HKEY_CURRENT_USER, blocker.fileName() + "/registry.ini");
        }
        QVERIFY(!WriteRegistryValue(RegistryRoot(root), InstallationKey(), "Key Press Time", value, type));
        // Every failed write empties the caller's value.
        QCOMPARE(value, QString());
        // No failure case creates the machine file.
        QVERIFY(!QFileInfo::exists(RegistryFile(HKEY_LOCAL_MACHINE)));
    }

    void otherTypesWriteNothingAndSucceed()
    {
        QString value = "01,02";
        // REG_BINARY is accepted without storing anything, so the write returns true and a later
        // read finds nothing.
        QVERIFY(WriteRegistryValue(HKEY_CURRENT_USER, "Software\\Test", "Blob", value, REG_BINARY));
        QCOMPARE(value, QString("01,02"));
        QString text;
        QVERIFY(!ReadRegistryValue(HKEY_CURRENT_USER, "Software\\Test", "Blob", text));
    }

    void installationValues_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("returnCode");
        // GetRegSource reads the machine installation key by item name in any letter case. Folder
        // items get exactly one trailing slash. gReturnCode is -1 when the item is found and 0,
        // with an empty result, when it is not.
        QTest::newRow("folder gets its slash") << "target directory" << QByteArray("Target Directory=/opt/zorvaks")
                                               << "/opt/zorvaks/" << -1;
        QTest::newRow("folder with its slash") << "Target Directory" << QByteArray("Target Directory=/opt/zorvaks/")
                                               << "/opt/zorvaks/" << -1;
        QTest::newRow("installation source") << "Installation Source" << QByteArray("Installation Source=/media/cd")
                                             << "/media/cd/" << -1;
        QTest::newRow("not a folder") << "User Name" << QByteArray("User Name=Jo Smith") << "Jo Smith" << -1;
        QTest::newRow("missing") << "Company Name" << QByteArray("User Name=Jo Smith") << "" << 0;
        QTest::newRow("missing folder") << "Target Directory" << QByteArray() << "" << 0;
    }
    void installationValues()
    {
        QFETCH(QString, item);
        QFETCH(QByteArray, stored);
        QFETCH(QString, result);
        QFETCH(int, returnCode);
        installMachineValues(stored + "\n");
        QCOMPARE(GetRegSource(item), result);
        QCOMPARE(gReturnCode, returnCode);
    }

    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("pieces");
        // SplitText fills the array from index 1 and leaves index 0 alone; "a\t\tb" gives the
        // pieces a, empty, b.
        QTest::newRow("empty piece in the middle") << "a\t\tb" << 3 << QStringList{"", "a", "", "b"};
        // Only the expected count of pieces is written, so with 2 the third piece "b" is dropped
        // and index 3 keeps its old text.
        QTest::newRow("last piece not counted") << "a\t\tb" << 2 << QStringList{"", "a", "", "keep"};
        QTest::newRow("no delimiter") << "2.03.0004" << 1 << QStringList{"", "2.03.0004", "keep", "keep"};
        // A trailing delimiter yields an empty last piece.
        QTest::newRow("ends in a delimiter") << "a\t" << 2 << QStringList{"", "a", "", "keep"};
    }
    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QFETCH(QStringList, pieces);
        QStringList array{"", "keep", "keep", "keep"};
        SplitText(text, array, expected, u'\t');
        QCOMPARE(array, pieces);
    }

    // The array's last index is 1, so the second of the three pieces cannot be stored and VbError
    // 9 is raised.
    void splitTextBeyondTheArrayRaisesError9()
    {
        QStringList array{"", "keep"};
        try {
            SplitText("a\tb\tc", array, 3, u'\t');
            QFAIL("no error");
        } catch (const VbError &e) {
            QCOMPARE(e.number(), 9);
        }
    }
};

ZV_TEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
