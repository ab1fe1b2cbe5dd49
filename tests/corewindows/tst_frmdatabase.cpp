// The database window on its real widgets: the provider list from the control database, the
// fields each provider type shows, its three refusals, Browse, Make Connection and the way back
// to the previous database after a failed attempt.
#include "buttonnames.h"
#include "cataloguefault.h"
#include "controltables.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/corereset.h"
#include "core/mainwindow.h"
#include "core/settingsrow.h"
#include "corewindows/frmdatabase.h"
#include "fakemainwindow.h"
#include "framework/controls.h"
#include "framework/frameworkglobals.h"
#include "keyboardtypist.h"
#include "leftdialog.h"
#include "menuglance.h"
#include "platform/adodb.h"
#include "closebox.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

const QList<DataProvider> kProviders{
    {1, "Access 97 Database", false},
    {2, "Local Database File", true},
    {3, "SQL Server", true},
    {4, "Oracle Server", false},
    {5, "MariaDB Server", true, "MariaDB Unicode"},
};

} // namespace

class TestFrmDatabase : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<RecordingWindows> m_windows;
    std::unique_ptr<FakeMainWindowFactory> m_mainWindow;
    QPointer<frmDatabase> m_window;

    // The control database's provider table as a test needs it.
    void setProviders(const QList<DataProvider> &providers)
    {
        QString error;
        QVERIFY2(WriteDataProviders(m_folder->filePath("zorvaks.CFG"), providers, &error), qPrintable(error));
        gControlDB.reset();
        QCOMPARE(OpenControlDatabase(), 0);
    }

    // The connection string the settings row holds.
    QString storedConnection() const { return StoredSetting(m_folder->filePath("zorvaks.CFG"), "dbConnect"); }

    // The previous catalogue: the delivered one, open.
    void openPrevious()
    {
        gConnectString = LocalFileConnectString(ProviderJet40, m_folder->filePath("ZorvaksDB.mdb"));
        gDatabaseLocation = m_folder->path();
        gProviderID = 2;
        QCOMPARE(rtnOpenDatabase(), 0);
    }

    frmDatabase *load()
    {
        m_window = new frmDatabase;
        m_window->show();
        return m_window;
    }

    void select(frmDatabase *w, int providerId)
    {
        w->cboDataProvider->setCurrentIndex(w->cboDataProvider->findData(providerId));
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_messages = std::make_unique<ScriptedMessages>();
        m_windows = std::make_unique<RecordingWindows>();
        ResetFrameworkGlobals();
        gFrameworkPauses = {0, 0};
        SetFieldColors();
        m_mainWindow = std::make_unique<FakeMainWindowFactory>();
        // A choice of back ends: no default catalogue is opened, the catalogue is each test's business.
        setProviders(kProviders);
        gConnectString.clear();
        gDatabaseLocation.clear();
        gProviderID = -1;
    }
    void cleanup()
    {
        delete m_window;
        m_mainWindow.reset();
        ResetCoreGlobals();
        m_windows.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void loadsSupportedProviders()
    {
        QList<DataProvider> providers = kProviders;
        providers << DataProvider{6, "", true}; // no description: not listed
        setProviders(providers);
        gConnectString = "DRIVER=MariaDB Unicode;SERVER=db.example;DATABASE=music;UID=me;PWD=pw;OPTION=165932";
        gDatabaseLocation = "music";
        gProviderID = 5;
        frmDatabase *w = load();
        QCOMPARE(zorvaks::test::UnnamedButtons(w).join(u','), QString());
        // Every box is named by its caption, apart from the others and from its value.
        QCOMPARE(zorvaks::test::BadlyNamedControls(w).join(u'\n'), QString());

        QCOMPARE(w->windowTitle(), gProgramTitle + " - Select Database");
        QCOMPARE(gMessageTitle, QString("Select Database"));
        QStringList items;
        for (int i = 0; i < w->cboDataProvider->count(); ++i)
            items << w->cboDataProvider->itemText(i) + "=" + w->cboDataProvider->itemData(i).toString();
        QCOMPARE(items, (QStringList{"Local Database File=2", "MariaDB Server=5", "SQL Server=3"}));
        QCOMPARE(w->cboDataProvider->currentData().toInt(), 5);
        QVERIFY(!w->cboDataProvider->isHidden());
        QVERIFY(!w->lblDataProvider->isHidden());
        QCOMPARE(w->txtDataSource->text(), QString("music"));
        QCOMPARE(w->txtServer->text(), QString("db.example"));
        QCOMPARE(w->txtLoginID->text(), QString("me"));
        QCOMPARE(w->txtPassword->text(), QString());
        QCOMPARE(w->txtPassword->echoMode(), QLineEdit::Password);
        QVERIFY(m_messages->boxes.isEmpty());
    }

    // A driver is chosen by typing its name, blanks and all; its list stays closed.
    void driverChosenByItsName()
    {
        frmDatabase *w = load();
        w->cboDataProvider->setFocus();
        QTest::keyClicks(w->cboDataProvider, "SQL Server");
        QVERIFY(!w->cboDataProvider->view()->isVisible());
        QCOMPARE(w->cboDataProvider->currentData().toInt(), 3);
    }

    // With one supported provider the list is not offered; choosing it for the user clears the
    // boxes unless it is the provider of the stored connection.
    void singleProviderIsChosenForTheUser_data()
    {
        QTest::addColumn<int>("storedProvider");
        QTest::addColumn<QString>("dataSource");
        QTest::newRow("the stored provider") << 2 << "/data/";
        QTest::newRow("another provider") << 5 << "";
    }
    void singleProviderIsChosenForTheUser()
    {
        QFETCH(int, storedProvider);
        QFETCH(QString, dataSource);
        setProviders({{2, "Local Database File", true}, {5, "MariaDB Server", false, "MariaDB Unicode"}});
        gProviderID = storedProvider;
        gDatabaseLocation = "/data/";
        frmDatabase *w = load();
        QCOMPARE(w->cboDataProvider->currentData().toInt(), 2);
        QVERIFY(w->cboDataProvider->isHidden());
        QVERIFY(w->lblDataProvider->isHidden());
        QCOMPARE(w->txtDataSource->text(), dataSource);
        QVERIFY(!w->cmdBrowse->isHidden());
    }

    void fieldsFollowTheProviderType_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<bool>("dataSource");
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("browse");
        QTest::addColumn<quint32>("loginColour");
        QTest::newRow("jet") << 2 << true << false << true << quint32(0xC0FFFF);
        QTest::newRow("sql server") << 3 << true << true << false << quint32(0xFFFFFF);
        QTest::newRow("odbc") << 5 << true << true << false << quint32(0xFFFFFF);
    }
    void fieldsFollowTheProviderType()
    {
        QFETCH(int, provider);
        QFETCH(bool, dataSource);
        QFETCH(bool, server);
        QFETCH(bool, browse);
        QFETCH(quint32, loginColour);
        frmDatabase *w = load();
        select(w, provider);
        QCOMPARE(!w->txtDataSource->isHidden(), dataSource);
        QCOMPARE(!w->lblDataSource->isHidden(), dataSource);
        QCOMPARE(!w->txtServer->isHidden(), server);
        QCOMPARE(!w->lblServer->isHidden(), server);
        QCOMPARE(!w->cmdBrowse->isHidden(), browse);
        QVERIFY(!w->txtLoginID->isHidden());
        QVERIFY(!w->txtPassword->isHidden());
        QCOMPARE(BackColor(w->txtLoginID), loginColour);
        QCOMPARE(BackColor(w->txtPassword), quint32(0xC0FFFF));
    }

    void anotherProviderEmptiesTheBoxes()
    {
        frmDatabase *w = load();
        select(w, 3);
        for (QLineEdit *box : {w->txtDataSource, w->txtLoginID, w->txtPassword, w->txtServer})
            QTest::keyClicks(box, "x");
        w->cboDataProvider_Click(); // the same type again keeps them
        QCOMPARE(w->txtServer->text(), QString("x"));
        select(w, 5);
        for (QLineEdit *box : {w->txtDataSource, w->txtLoginID, w->txtPassword, w->txtServer})
            QVERIFY(box->text().isEmpty());
    }

    // A box entered anew (its text selected), typed in two halves around a look at the menus:
    // Alt and a heading's letter, Escape, Escape; Alt alone, then Escape; F10. It reads as typed,
    // and a key typed after the look replaces the text selected on entry, as it does without it.
    void typedAroundAMenuReadsAsTyped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("held"); // the text the box holds when entered
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("look"); // "", "File", "Help", "Alt" or "F10"
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("read");
        for (const char *look : {"File", "Help", "Alt", "F10"})
            QTest::addRow("location, %s", look)
                << "txtDataSource" << "" << "/tmp/abc" << look << "def" << "/tmp/abcdef";
        QTest::newRow("server, File") << "txtServer" << "" << "db" << "File" << ".example" << "db.example";
        QTest::newRow("login, Alt") << "txtLoginID" << "" << "jo" << "Alt" << "hn" << "john";
        QTest::newRow("password, Help") << "txtPassword" << "" << "se" << "Help" << "cret" << "secret";
        for (const char *look : {"", "File", "Alt", "F10"})
            QTest::addRow("location selected, %s", *look ? look : "no menu")
                << "txtDataSource" << "/data/" << "" << look << "x" << "x";
        QTest::newRow("login selected, Help") << "txtLoginID" << "me" << "" << "Help" << "you" << "you";
    }
    void typedAroundAMenuReadsAsTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, held);
        QFETCH(QString, first);
        QFETCH(QString, look);
        QFETCH(QString, second);
        QFETCH(QString, read);
        frmDatabase *w = load();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        select(w, 3); // SQL Server: every box shown
        auto *field = w->findChild<QLineEdit *>(box);
        field->setText(held);
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->selectedText(), held);
        KeyboardTypist::type(first, 0, 20);
        QTRY_COMPARE(field->text(), first.isEmpty() ? held : first);
        if (look == "File" || look == "Help") {
            GlanceAtMenu(w, look == "File" ? Qt::Key_F : Qt::Key_H);
        } else if (look == "Alt") {
            TapAlt(w);
            QTest::keyClick(KeyboardHolder(w), Qt::Key_Escape);
            QApplication::setActiveWindow(w);
            QTRY_COMPARE(QApplication::focusWidget(), field);
        } else if (look == "F10") {
            QTest::keyClick(KeyboardHolder(w), Qt::Key_F10);
            QTRY_COMPARE(QApplication::focusWidget(), field);
        }
        // The display's keyboard goes to the window again, as a desktop's does once a menu closes.
        w->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), w->windowHandle());
        KeyboardTypist::type(second, 0, 20);
        QTRY_COMPARE(field->text(), read);
        QVERIFY(w->isVisible());
        QVERIFY(m_messages->boxes.isEmpty());
    }

    // Oracle's provider does not exist on this platform; an unknown type is no better.
    void unavailableProviderIsRefused_data()
    {
        QTest::addColumn<int>("provider");
        QTest::newRow("oracle") << 4;
        QTest::newRow("unknown type") << 9;
    }
    void unavailableProviderIsRefused()
    {
        QFETCH(int, provider);
        QList<DataProvider> providers = kProviders;
        providers[3].supported = true;
        providers << DataProvider{9, "Something Else", true};
        setProviders(providers);
        frmDatabase *w = load();
        select(w, provider);
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text,
                 QString("The selected Database Type is not currently supported\r\nPlease make another selection"));
        QCOMPARE(m_messages->last().style, vbOKOnly | vbInformation);
        QCOMPARE(w->cboDataProvider->currentIndex(), -1);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no provider") << -1 << ""
                                     << "You must select a Provider Name"
                                     << "cboDataProvider";
        QTest::newRow("sql server without server") << 3 << ""
                                                   << "You must enter a SQL Server Name"
                                                   << "txtServer";
        QTest::newRow("jet without data source") << 2 << ""
                                                 << "You must enter a Datasource"
                                                 << "txtDataSource";
        QTest::newRow("odbc without data source") << 5 << "srv"
                                                  << "You must enter a Datasource"
                                                  << "txtDataSource";
    }
    void refusals()
    {
        QFETCH(int, provider);
        QFETCH(QString, server);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmDatabase *w = load();
        QApplication::setActiveWindow(w);
        w->cboDataProvider->setCurrentIndex(-1);
        if (provider > 0)
            select(w, provider);
        w->txtServer->setText(server);
        QTest::mouseClick(w->cmdBuildConnection, Qt::LeftButton);
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text, message);
        QCOMPARE(m_messages->last().style, vbOKOnly | vbExclamation);
        QCOMPARE(m_messages->last().title, QString("Select Database"));
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QVERIFY(m_windows->unloaded.isEmpty());
        QVERIFY(!cnZorvaks);
    }

    void browseChoosesTheCatalogueFile_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void browseChoosesTheCatalogueFile()
    {
        QFETCH(bool, accept);
        const QString chosen = m_folder->filePath("ZorvaksDB.mdb");
        gDatabaseLocation = m_folder->path();
        frmDatabase *w = load();
        select(w, 2);
        w->txtDataSource->setText("typed before");
        m_windows->onShowModal = [&](QWidget *shown) {
            auto *dialog = qobject_cast<QFileDialog *>(shown);
            if (!dialog)
                return 0;
            [&] {
                QCOMPARE(dialog->windowTitle(), QString("Open a Database"));
                QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
                QCOMPARE(dialog->directory().absolutePath() + "/", m_folder->path());
                QVERIFY(dialog->nameFilters().first().startsWith("Access Files (*.mdb"));
            }();
            dialog->selectFile(chosen);
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        QTest::mouseClick(w->cmdBrowse, Qt::LeftButton);
        QCOMPARE(m_windows->shownModal, QStringList{"CommonDialog1"});
        QCOMPARE(w->txtDataSource->text(), accept ? chosen : QString("typed before"));
    }

    // BROWSE left without a choice, by the dialog's Cancel button or Escape: the box keeps the
    // location, the one in use or one typed, and Make Connection opens and stores that catalogue.
    void browseLeftWithoutAChoiceKeepsTheLocation_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<DialogLeft>("how");
        QTest::newRow("in use, Cancel") << false << DialogLeft::CancelButton;
        QTest::newRow("in use, Escape") << false << DialogLeft::Escape;
        QTest::newRow("typed, Cancel") << true << DialogLeft::CancelButton;
        QTest::newRow("typed, Escape") << true << DialogLeft::Escape;
    }
    void browseLeftWithoutAChoiceKeepsTheLocation()
    {
        QFETCH(bool, typed);
        QFETCH(DialogLeft, how);
        const QString location = m_folder->filePath("Other/ZorvaksDB.mdb");
        QVERIFY(QDir().mkpath(m_folder->filePath("Other")));
        QVERIFY(QFile::copy(m_folder->filePath("ZorvaksDB.mdb"), location));
        if (!typed) {
            gConnectString = LocalFileConnectString(ProviderJet40, location);
            gDatabaseLocation = location;
            gProviderID = 2;
        }
        frmDatabase *w = load();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (typed) {
            select(w, 2);
            w->txtDataSource->setFocus();
            QTest::keyClicks(w->txtDataSource, location);
        }
        QCOMPARE(w->txtDataSource->text(), location);

        LeftDialog user{how};
        m_windows->onShowModal = [&user](QWidget *dialog) { return user(dialog); };
        QTest::mouseClick(w->cmdBrowse, Qt::LeftButton);
        QVERIFY(user.left);
        QCOMPARE(m_windows->shownModal, QStringList{"CommonDialog1"});
        QCOMPARE(w->txtDataSource->text(), location);

        QTest::mouseClick(w->cmdBuildConnection, Qt::LeftButton);
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        QCOMPARE(gDatabaseLocation, location);
        QCOMPARE(storedConnection(), LocalFileConnectString(ProviderJet40, location));
        QCOMPARE(m_windows->unloaded, QStringList{"frmDatabase"});
    }

    // BROWSE answered by a path typed into the dialog and Return pressed at once: the box gets the
    // file, and the keyboard comes back to the window, not to the dialog's completion list left
    // on screen: the Tab typed next moves on from the box.
    void browseByTypedName()
    {
        const QString location = m_folder->filePath("Other/ZorvaksDB.mdb");
        QVERIFY(QDir().mkpath(m_folder->filePath("Other")));
        QVERIFY(QFile::copy(m_folder->filePath("ZorvaksDB.mdb"), location));
        gDatabaseLocation = m_folder->path();
        frmDatabase *w = load();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        select(w, 2);
        TypedFileName user{location};
        m_windows->onShowModal = [&user](QWidget *dialog) { return user(dialog); };
        QTest::mouseClick(w->cmdBrowse, Qt::LeftButton);
        QVERIFY(user.chosen);
        QCOMPARE(w->txtDataSource->text(), location);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QCOMPARE(QApplication::focusWidget(), w->txtDataSource);
        KeyboardTypist::type(QStringLiteral("\t"), 0, 150);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != w->txtDataSource);
        QCOMPARE(QApplication::focusWidget()->window(), w);
        QCOMPARE(w->txtDataSource->text(), location);
    }

    // A connection that opens: the values go back to the start-up and the window unloads.
    void connectionThatOpens()
    {
        const QString other = m_folder->filePath("Other/ZorvaksDB.mdb");
        QVERIFY(QDir().mkpath(m_folder->filePath("Other")));
        QVERIFY(QFile::copy(m_folder->filePath("ZorvaksDB.mdb"), other));
        frmDatabase *w = load();
        select(w, 2);
        w->txtDataSource->setText(other);
        QTest::mouseClick(w->cmdBuildConnection, Qt::LeftButton);
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        QCOMPARE(gConnectString, LocalFileConnectString(ProviderJet40, other));
        QCOMPARE(gDatabaseLocation, other);
        QCOMPARE(gProviderID, 2);
        QCOMPARE(storedConnection(), LocalFileConnectString(ProviderJet40, other));
        QCOMPARE(m_windows->unloaded, QStringList{"frmDatabase"});
        QVERIFY(cnZorvaks && cnZorvaks->State() == adStateOpen);
    }

    // A failed attempt answered OK keeps the window with the previous connection in force (and
    // unsaved); CANCEL then opens the previous catalogue again and leaves.
    void failedAttemptGoesBackToThePreviousCatalogue()
    {
        openPrevious();
        const QString previous = gConnectString;
        frmDatabase *w = load();
        select(w, 2);
        w->txtDataSource->setText(m_folder->filePath("Nowhere/ZorvaksDB.mdb"));
        m_messages->answer(vbOK);
        QTest::mouseClick(w->cmdBuildConnection, Qt::LeftButton);
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY(m_messages->last().text.endsWith("Respond 'OK' to try again, or 'CANCEL' to exit program"));
        QCOMPARE(gConnectString, previous);
        QCOMPARE(storedConnection(), QString()); // the failed attempt is not what the next start tries
        QVERIFY(m_windows->unloaded.isEmpty());
        QVERIFY(!QFile::exists(m_folder->filePath("Nowhere/ZorvaksDB.mdb")));

        QTest::mouseClick(w->cmdReturn, Qt::LeftButton);
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_windows->unloaded, QStringList{"frmDatabase"});
        QVERIFY(cnZorvaks && cnZorvaks->State() == adStateOpen);
        QCOMPARE(gConnectString, previous);
        QCOMPARE(gProviderID, 2);
    }

    // When the previous catalogue cannot be opened either, the window says so and stays; closing
    // it from its title bar runs the same step and closes it all the same.
    void previousCatalogueGoneToo()
    {
        openPrevious();
        QVERIFY(QFile::rename(m_folder->filePath("ZorvaksDB.mdb"), m_folder->filePath("moved.mdb")));
        frmDatabase *w = load();
        select(w, 2);
        w->txtDataSource->setText(m_folder->filePath("Nowhere/ZorvaksDB.mdb"));
        m_messages->answer(vbOK);
        QTest::mouseClick(w->cmdBuildConnection, Qt::LeftButton);

        m_messages->answer(vbOK); // the reopening's own question
        QTest::mouseClick(w->cmdReturn, Qt::LeftButton);
        QCOMPARE(m_messages->boxes.size(), 3);
        QCOMPARE(m_messages->last().text, QString("You must specify a valid database location"));
        QCOMPARE(m_messages->last().style, vbOKOnly | vbExclamation);
        QCOMPARE(m_messages->last().title, gProgramTitle);
        QVERIFY(m_windows->unloaded.isEmpty());
        QVERIFY(w->isVisible());

        m_messages->answer(vbOK);
        ClickCloseBox(w);
        QCOMPARE(m_messages->boxes.size(), 5);
        QVERIFY(!w->isVisible());
    }

    // A control file held by another program, or damaged, when Make Connection reads the ODBC
    // driver of the type chosen: said, naming the file; nothing is tried or stored, and the window
    // stays for another try.
    void driverNameRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("locked") << "locked";
        QTest::newRow("damaged") << "damaged";
    }
    void driverNameRefused()
    {
        QFETCH(QString, fault);
        openPrevious();
        const QString previous = gConnectString;
        frmDatabase *w = load();
        select(w, 5);
        w->txtDataSource->setText("music");
        w->txtServer->setText("db.example");
        {
            CatalogueFault held(fault, m_folder->filePath("zorvaks.CFG"));
            QTest::mouseClick(w->cmdBuildConnection, Qt::LeftButton);
        }
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY2(m_messages->last().text.startsWith("The name of the chosen database driver could not be read from "
                                                    "the control file '" +
                                                    m_folder->filePath("zorvaks.CFG") + "'."),
                 qPrintable(m_messages->last().text));
        QCOMPARE(gConnectString, previous);
        QCOMPARE(storedConnection(), QString());
        QVERIFY(m_windows->unloaded.isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(GetProviderName(5), QString("MariaDB Unicode"));
    }

    // Shown and left without an attempt: nothing is opened, saved or changed.
    void leavingWithoutAnAttemptChangesNothing()
    {
        gConnectString = "kept";
        gDatabaseLocation = "/kept/";
        gProviderID = 3;
        m_windows->onShowModal = [](QWidget *shown) {
            auto *w = qobject_cast<frmDatabase *>(shown);
            w->show();
            QTest::mouseClick(w->cmdReturn, Qt::LeftButton);
            return 0;
        };
        ShowDatabaseWindow();
        QCOMPARE(m_windows->shownModal, QStringList{"frmDatabase"});
        QCOMPARE(m_windows->unloaded, QStringList{"frmDatabase"});
        QCOMPARE(gConnectString, QString("kept"));
        QCOMPARE(gDatabaseLocation, QString("/kept/"));
        QCOMPARE(gProviderID, 3);
        QVERIFY(!cnZorvaks);
        QVERIFY(m_messages->boxes.isEmpty());
    }
};

ZV_TEST_MAIN(TestFrmDatabase)
#include "tst_frmdatabase.moc"
