// Starts the real program offscreen in a fresh program folder.
#include "testprogramfolder.h"

#include <QProcess>
#include <QtTest>

using namespace zorvaks;

class TestSmoke : public QObject {
    Q_OBJECT
private slots:
    void programShowsItsMainWindow()
    {
        test::TestProgramFolder folder;
        const QString exe = folder.filePath("zorvaks");
        QVERIFY(QFile::copy(test::TestProgramFolder::buildProgramDir() + "/zorvaks", exe));
        QVERIFY(QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZORVAKS_EXIT_WHEN_SHOWN", "1");
        env.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        env.insert("XDG_DATA_HOME", folder.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", folder.filePath("run"));
        QDir().mkpath(folder.filePath("run"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder.path());
        program.start(exe, {});
        QVERIFY2(program.waitForFinished(60000), "the program did not come up");
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(QString::fromUtf8(program.readAllStandardError())));
        QVERIFY2(out.contains("main window shown"), qPrintable(out));
        QVERIFY2(out.contains("folder: " + folder.path()), qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
