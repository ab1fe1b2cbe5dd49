// A save the catalogue file refuses, as a user meets it: the program started through its real
// start-up on a fresh copy of the delivered program folder, then an album changed and saved while
// the file is read-only or held locked by another program. The window, the mode and the entries
// stay; nothing is written; the message names the catalogue.
#include "app/startup.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/mainmenuwindows.h"
#include "core/appglobals.h"
#include "core/buildinfo.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/mainwindow.h"
#include "core/sqldialect.h"
#include "core/upperlayers.h"
#include "controltables.h"
#include "corewindows/programstart.h"
#include "editchecks.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "mainmenufixture.h"
#include "opencatalogue.h"
#include "recordingwindows.h"
#include "reports/modreports.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestRefusedSave : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<RecordingWindows> m_windows;

    QString catalogue() const { return m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")); }
    MainMenu &window() { return *qobject_cast<MainMenu *>(MainWindow().widget()); }

    // The user's collection in a fresh program folder; then the program's own start-up.
    void start(QFileDevice::Permissions catalogueModes = {})
    {
        m_folder = std::make_unique<TestProgramFolder>();
        gProgramVersion = FormatProgramVersion(ZV_VERSION_MAJOR, ZV_VERSION_MINOR, ZV_VERSION_REVISION);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder->filePath(QStringLiteral("config"))));
        m_messages = std::make_unique<ScriptedMessages>();
        m_windows = std::make_unique<RecordingWindows>();
        ResetFrameworkGlobals();
        gFrameworkPauses = {0, 0};
        QDir(m_folder->path()).mkdir(QStringLiteral("Graphics"));
        const QString connect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + catalogue();
        OpenCatalogueConnection(connect);
        AddFixtureAlbums(m_folder->path());
        CloseCatalogue();
        // A later start: the stored connection opens the catalogue.
        QString error;
        QVERIFY2(StoreConnection(m_folder->filePath(QStringLiteral("zorvaks.CFG")), 2, connect, &error),
                 qPrintable(error));
        if (catalogueModes)
            QVERIFY(QFile::setPermissions(catalogue(), catalogueModes));
        ConnectSubsystems();
        OpenCatalogueAndShowMainWindow();
        QVERIFY2(!gDebugMode, "a start-up step failed (see zorvaks.log)");
        QVERIFY(MainWindowLoaded());
        QVERIFY(window().isVisible());
    }

    // Changes the album's title as the user does and saves.
    void changeTitleAndSave(MainMenu &w, const QString &title)
    {
        w.cdPage->txtTitle->setText(title);
        markChanged(w);
        m_messages->clear();
        m_messages->answer(vbNo); // no disc to read now
        w.mnuSave_Click();
    }

private slots:
    void cleanup()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            top->close();
        if (MainWindowLoaded())
            delete MainWindow().widget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetReportMenu({});
        ResetMainMenuWindows();
        ResetUpperLayers();
        ResetCatalogueDatabase();
        gControlDB.reset();
        ResetSqlDialect();
        m_windows.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void readOnlyCatalogueOffersNoEdit()
    {
        start(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        MainMenu &w = window();
        for (const char *command : {"new", "modify", "delete", "save"})
            QVERIFY2(!ToolbarButton(&w, QLatin1String(command))->isEnabled(), command);
        for (const char *item : {"mnuNew", "mnuModify", "mnuDelete"})
            if (auto *action = w.findChild<QAction *>(QLatin1String(item)))
                QVERIFY2(!action->isEnabled(), item);
        // Should an edit begin all the same (a key, a script), its save is a message, not the end.
        showAlbum(w, QStringLiteral("A300"));
        w.mnuModify_Click();
        changeTitleAndSave(w, QStringLiteral("Not stored"));
        QCOMPARE(m_messages->boxes.size(), 2);
        QVERIFY2(m_messages->last().text.startsWith(QStringLiteral("The catalogue '") + catalogue() +
                                                    QStringLiteral("' is read-only")),
                 qPrintable(m_messages->last().text));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
        QCOMPARE(w.cdPage->txtTitle->text(), QStringLiteral("Not stored"));
    }

    void lockedCatalogueSaysItIsInUseAndKeepsTheEdit()
    {
        start();
        MainMenu &w = window();
        showAlbum(w, QStringLiteral("A300"));
        QVERIFY(ToolbarButton(&w, QStringLiteral("modify"))->isEnabled());
        w.mnuModify_Click();
        {
            // Another program writes to the file at this moment.
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            holder.setDatabaseName(catalogue());
            QVERIFY(holder.open());
            QSqlQuery lock(holder);
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            changeTitleAndSave(w, QStringLiteral("Saved later"));
            QCOMPARE(m_messages->boxes.size(), 2);
            QVERIFY2(m_messages->last().text.startsWith(QStringLiteral("The catalogue '") + catalogue() +
                                                        QStringLiteral("' is in use")),
                     qPrintable(m_messages->last().text));
            QVERIFY(m_messages->last().text.contains(QStringLiteral("still on screen")));
            QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
            QCOMPARE(w.cdPage->txtTitle->text(), QStringLiteral("Saved later"));
            QVERIFY(w.isVisible());
            lock.exec(QStringLiteral("ROLLBACK"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QVERIFY(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString() !=
                QStringLiteral("Saved later"));

        // Once the other program is done, the same edit saves.
        m_messages->clear();
        m_messages->answer(vbNo);
        w.mnuSave_Click();
        QCOMPARE(gReturnCode, 0);
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
        QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
                 QStringLiteral("Saved later"));
    }
};

ZV_TEST_MAIN(TestRefusedSave)
#include "tst_refusedsave.moc"
