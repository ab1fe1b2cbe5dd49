// The MP3 folders window: rows per disc, the folder of a chosen cover file relative to the music
// folder, Save with stored and new rows, a duplicate row, Cancel and Return, and its field rules.
#include "buttonnames.h"
#include "cataloguefault.h"
#include "closebox.h"
#include "core/appglobals.h"
#include "datawindowfixture.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "leftdialog.h"
#include "platform/adodb.h"
#include "recordings/frmmp3directories.h"
#include "recordings/mp3directories.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

struct Fixture : DataWindowFixture {
    QTemporaryDir music;

    Fixture()
    {
        rsMP3Directories = std::make_unique<Recordset>();
        gMP3RootDirectory = music.path() + u'/';
    }
    ~Fixture() { rsMP3Directories.reset(); }
    // A cover file in a folder below the music folder.
    QString cover(const QString &relativeFolder)
    {
        QDir(music.path()).mkpath(relativeFolder);
        QFile file(music.filePath(relativeFolder + QStringLiteral("/folder.jpg")));
        file.open(QIODevice::WriteOnly);
        return file.fileName();
    }
    // "disc=folder" of the album's rows, by disc.
    QStringList rows(const QString &cdNumber = QStringLiteral("C1"))
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT DiscNo, MP3Directory FROM MP3Directories WHERE CDNumber = ? ORDER BY DiscNo"),
                *cnZorvaks, adOpenStatic, adLockReadOnly, {cdNumber});
        QStringList result;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant folder = rs.Fields(1);
            result << rs.Fields(0).toString() + u'=' + (folder.isNull() ? QStringLiteral("<null>") : folder.toString());
        }
        return result;
    }
};

} // namespace

class TestFrmMP3Directories : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    std::unique_ptr<frmMP3Directories> w;

    // The window as the main window opens it: the three values written, then shown.
    frmMP3Directories &open(const QString &discs, const QString &cdNumber = QStringLiteral("C1"))
    {
        f->mainWindow.window().widget()->show();
        w = std::make_unique<frmMP3Directories>();
        w->txtCDNumber->setText(cdNumber);
        w->txtTitle->setText(QStringLiteral("Harbour Lights"));
        w->txtDiscs->setText(discs);
        w->show();
        return *w;
    }
    bool enabled(const char *key) { return ToolbarButton(w.get(), QString::fromLatin1(key))->isEnabled(); }
    int shownRows()
    {
        int rows = 0;
        for (QLineEdit *box : w->txtMP3Directory)
            rows += box->isHidden() ? 0 : 1;
        return rows;
    }
    // Browse on a row with the dialog answered by a file (empty: cancelled).
    void browse(int row, const QString &file)
    {
        f->windows.onShowModal = [file](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files || file.isEmpty())
                return int(QDialog::Rejected);
            [&] {
                QCOMPARE(files->windowTitle(), QStringLiteral("Open a Ripped MP3 Graphics File"));
                QCOMPARE(files->directory().absolutePath() + u'/', gMP3RootDirectory);
            }();
            files->selectFile(file);
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(w->cmdBrowse[std::size_t(row)], Qt::LeftButton);
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        w.reset();
        f.reset();
    }

    void relativeFolders_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("folder"); // "<refused>" when refused
        QTest::newRow("below the root") << "/music/"
                                        << "/music/Artist/Album/Folder.jpg"
                                        << "Artist/Album/";
        QTest::newRow("root without slash") << "/music"
                                            << "/music/Artist/folder.jpg"
                                            << "Artist/";
        QTest::newRow("empty root") << ""
                                    << "/music/Artist/Album/Folder.jpg"
                                    << "/music/Artist/Album/";
        QTest::newRow("elsewhere") << "/music/"
                                   << "/srv/rips/Album/Folder.jpg"
                                   << "<refused>";
        QTest::newRow("a longer name") << "/music/"
                                       << "/music2/Album/Folder.jpg"
                                       << "<refused>";
        QTest::newRow("the root itself") << "/music/"
                                         << "/music/Folder.jpg"
                                         << "<refused>";
        QTest::newRow("above the root") << "/music/Artist/"
                                        << "/music/Folder.jpg"
                                        << "<refused>";
        QTest::newRow("dot dot") << "/music/"
                                 << "/music/../etc/Folder.jpg"
                                 << "<refused>";
    }
    void relativeFolders()
    {
        QFETCH(QString, root);
        QFETCH(QString, file);
        QFETCH(QString, folder);
        const std::optional<QString> relative = RelativeMP3Folder(root, file);
        QCOMPARE(relative.value_or(QStringLiteral("<refused>")), folder);
    }

    void discCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "two" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("leading number") << "2 CDs" << 2;
        QTest::newRow("half to even down") << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << 4;
        QTest::newRow("twelve") << "12" << 12;
        QTest::newRow("huge") << "99999999999" << std::numeric_limits<int>::max();
    }
    void discCounts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(DiscCountOf(text), count);
    }

    void makeUp()
    {
        open(QStringLiteral("2"));
        QCOMPARE(zorvaks::test::UnnamedButtons(w.get()).join(u','), QString());
        QCOMPARE(zorvaks::test::BadlyNamedControls(w.get()).join(u'\n'), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("Zorvaks Test - Enter CD MP3 Directory Locations"));
        QCOMPARE(gMessageTitle, QStringLiteral("Enter CD MP3 Directory Locations"));
        QCOMPARE(w->lblMP3Directory[1]->text().remove(u'&'), QStringLiteral("Disc 2 MP3 Dir:"));
        QCOMPARE(w->lblMP3Directory[1]->buddy(), w->txtMP3Directory[1]);
        for (const char *key : {"save", "cancel", "return"})
            QVERIFY2(ToolbarButton(w.get(), QString::fromLatin1(key)), key);
        for (const char *key : {"new", "modify", "delete", "print"})
            QVERIFY2(!ToolbarButton(w.get(), QString::fromLatin1(key)), key);
        // New mode, unchanged: only Cancel and Return; the folders are editable, the album is not.
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QVERIFY(!enabled("save") && enabled("cancel") && enabled("return"));
        QVERIFY(!w->txtMP3Directory[0]->isReadOnly());
        QVERIFY(w->cmdBrowse[0]->isEnabled());
        QVERIFY(w->txtCDNumber->isReadOnly() && w->txtTitle->isReadOnly() && w->txtDiscs->isReadOnly());
        // The main window stays hidden while the window is open.
        QVERIFY(f->mainWindow.window().widget()->isHidden());
        // Tab order: album boxes, then each row's box and its Browse button.
        const auto nextTabStop = [](QWidget *widget) {
            do
                widget = widget->nextInFocusChain();
            while (!(widget->focusPolicy() & Qt::TabFocus));
            return widget;
        };
        QCOMPARE(nextTabStop(w->txtDiscs), w->txtMP3Directory[0]);
        QCOMPARE(nextTabStop(w->txtMP3Directory[0]), w->cmdBrowse[0]);
        QCOMPARE(nextTabStop(w->cmdBrowse[0]), w->txtMP3Directory[1]);
        // The status line shows a box's text when it gets the focus.
        w->txtMP3Directory[1]->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Enter Full Path to MP3 Files"));
    }

    void rowsPerDisc_data()
    {
        QTest::addColumn<QString>("discs");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("clamped");
        QTest::newRow("none") << "" << 0 << false;
        QTest::newRow("zero") << "0" << 0 << false;
        QTest::newRow("text") << "many" << 0 << false;
        QTest::newRow("three") << "3" << 3 << false;
        QTest::newRow("eight") << "8" << 8 << false;
        QTest::newRow("twelve") << "12" << 8 << true;
    }
    void rowsPerDisc()
    {
        QFETCH(QString, discs);
        QFETCH(int, rows);
        QFETCH(bool, clamped);
        open(discs);
        QCOMPARE(shownRows(), rows);
        QCOMPARE(w->StatusBar1->panelText(1).contains(QStringLiteral("first 8")), clamped);
        // Save with no row writes nothing and goes back.
        w->mnuSave_Click();
        QCOMPARE(f->windows.unloaded, QStringList{QStringLiteral("frmMP3Directories")});
        QCOMPARE(f->rows().size(), rows);
    }

    // Disc count 3 with rows for discs 1 and 3 (and 4, beyond the count): rows 1 and 3 show their
    // folders; Save changes them, adds disc 2 with what row 2 holds and leaves disc 4 alone.
    void saveStoredAndNewRows()
    {
        f->exec(QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES "
                               "('C1', 1, 'Old\\One\\'), ('C1', 3, NULL), ('C1', 4, 'Four/'), ('C2', 2, 'Other/')"));
        open(QStringLiteral("3"));
        QCOMPARE(w->txtMP3Directory[0]->text(), QStringLiteral("Old\\One\\"));
        QCOMPARE(w->txtMP3Directory[1]->text(), QString());
        QCOMPARE(w->txtMP3Directory[2]->text(), QString());
        browse(0, f->cover(QStringLiteral("Harbour/Lights")));
        QCOMPARE(w->txtMP3Directory[0]->text(), QStringLiteral("Harbour/Lights/"));
        QVERIFY(enabled("save"));
        w->txtMP3Directory[2]->setText(QStringLiteral("Harbour/Lights 3/"));
        w->mnuSave_Click();
        QCOMPARE(f->rows(), QStringList({"1=Harbour/Lights/", "2=", "3=Harbour/Lights 3/", "4=Four/"}));
        QCOMPARE(f->rows(QStringLiteral("C2")), QStringList({"2=Other/"}));
        QCOMPARE(f->windows.unloaded, QStringList{QStringLiteral("frmMP3Directories")});
        QCOMPARE(f->mainWindow.window().widget()->isHidden(), false);
    }

    // Browse: a file outside the music folder is refused with the root named and the row kept; so
    // is it by a cancelled dialog, which changes nothing.
    void browseRefusedAndCancelled()
    {
        f->exec(QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('C1', 1, 'A/')"));
        open(QStringLiteral("1"));
        QTemporaryDir elsewhere;
        QFile outside(elsewhere.filePath(QStringLiteral("folder.jpg")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        browse(0, outside.fileName());
        QCOMPARE(w->txtMP3Directory[0]->text(), QStringLiteral("A/"));
        QVERIFY(f->messages.last().text.contains(u'\'' + gMP3RootDirectory + u'\''));
        QVERIFY(!enabled("save"));
        browse(0, QString());
        QCOMPARE(w->txtMP3Directory[0]->text(), QStringLiteral("A/"));
        QVERIFY(!enabled("save"));
    }

    // Browse left without a choice, by the dialog's Cancel button or Escape: the row keeps its
    // folder, stored or typed, and the window its changed state; Ctrl+S then stores what the row
    // shows (a stored folder, unchanged, is not written at all).
    void browseLeftWithoutAChoice_data()
    {
        QTest::addColumn<QString>("typed"); // "": the stored folder as it shows
        QTest::addColumn<DialogLeft>("how");
        QTest::newRow("stored, Cancel") << "" << DialogLeft::CancelButton;
        QTest::newRow("stored, Escape") << "" << DialogLeft::Escape;
        QTest::newRow("typed, Cancel") << "Typed/" << DialogLeft::CancelButton;
        QTest::newRow("typed, Escape") << "Typed/" << DialogLeft::Escape;
    }
    void browseLeftWithoutAChoice()
    {
        QFETCH(QString, typed);
        QFETCH(DialogLeft, how);
        f->exec(QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('C1', 1, 'Stored/')"));
        open(QStringLiteral("1"));
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QLineEdit *row = w->txtMP3Directory[0];
        if (!typed.isEmpty()) {
            row->setFocus();
            row->selectAll();
            QTest::keyClicks(row, typed);
        }
        const QString shown = typed.isEmpty() ? QStringLiteral("Stored/") : typed;
        QCOMPARE(row->text(), shown);
        const bool changed = !typed.isEmpty();
        QCOMPARE(gDataChanged, changed);
        QCOMPARE(enabled("save"), changed);

        LeftDialog user{how};
        f->windows.onShowModal = [&user](QWidget *dialog) { return user(dialog); };
        QTest::mouseClick(w->cmdBrowse[0], Qt::LeftButton);
        QVERIFY(user.left);
        QCOMPARE(f->windows.shownModal, QStringList{QStringLiteral("CommonDialog1")});
        QCOMPARE(row->text(), shown);
        QCOMPARE(gDataChanged, changed);
        QCOMPARE(enabled("save"), changed);
        QCOMPARE(gRecordMode[0], int(RecordModeNew));

        QTRY_COMPARE(QApplication::activeWindow(), w.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f->rows(), QStringList{QStringLiteral("1=") + shown});
        QCOMPARE(f->windows.unloaded.size(), changed ? 1 : 0);
    }

    // A cover file's name typed into Browse's dialog and Return pressed at once, as a user does who
    // knows it, on two rows one after the other: each row gets the folder typed, and the dialog
    // leaves nothing behind that keeps the keyboard (its completion list), so that the Ctrl+S typed
    // next saves.
    void browseByTypedName()
    {
        f->cover(QStringLiteral("Harbour/Lights"));
        f->cover(QStringLiteral("Harbour/Tides"));
        open(QStringLiteral("2"));
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QStringList folders{QStringLiteral("Harbour/Lights/"), QStringLiteral("Harbour/Tides/")};
        for (std::size_t row = 0; row < 2; ++row) {
            TypedFileName user{folders.at(qsizetype(row)) + QStringLiteral("folder.jpg")};
            f->windows.onShowModal = [&user](QWidget *dialog) { return user(dialog); };
            QTest::mouseClick(w->cmdBrowse[row], Qt::LeftButton);
            QVERIFY(user.chosen);
            QCOMPARE(w->txtMP3Directory[row]->text(), folders.at(qsizetype(row)));
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
        }
        QTRY_COMPARE(QApplication::activeWindow(), w.get());
        // Saved, the window unloads, and goes at the typing's next wait.
        const QPointer<frmMP3Directories> window = w.release();
        KeyboardTypist::type(QStringLiteral("\x13"), 0, 150); // Ctrl+S
        QTRY_COMPARE(f->rows(), (QStringList{QStringLiteral("1=Harbour/Lights/"), QStringLiteral("2=Harbour/Tides/")}));
        QCOMPARE(f->windows.unloaded.size(), 1);
        QTRY_VERIFY(!window);
    }

    // A row added behind the window's back makes Save's add a duplicate: the message, nothing of
    // the save stays, and the window stays open with the edits.
    void duplicateKeepsWindowOpen()
    {
        f->exec(QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('C1', 1, 'A/')"));
        open(QStringLiteral("2"));
        f->exec(QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('C1', 2, 'B/')"));
        w->txtMP3Directory[0]->setText(QStringLiteral("A2/"));
        w->txtMP3Directory[1]->setText(QStringLiteral("B2/"));
        w->mnuSave_Click();
        QCOMPARE(f->messages.last().text, QStringLiteral("This record already exists in the database.\r\n"
                                                         "Either use another Name for your entry -or-\r\n"
                                                         "Cancel this ADD And modify The original record"));
        QCOMPARE(f->rows(), QStringList({"1=A/", "2=B/"}));
        QVERIFY(f->windows.unloaded.isEmpty());
        QCOMPARE(w->txtMP3Directory[0]->text(), QStringLiteral("A2/"));
        QVERIFY(gDataChanged);
        // Saved again, the rows read since are changed.
        w->mnuSave_Click();
        QCOMPARE(f->rows(), QStringList({"1=A2/", "2=B2/"}));
    }

    // What the catalogue refuses is said, naming it; the window stays with the folders as typed, and
    // once the catalogue can be written again the same save stores them.
    void refusedSaveKeepsFolders_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("locked by another program") << "locked" << "is in use by another program";
        QTest::newRow("another program writing") << "writing" << "is in use by another program";
        QTest::newRow("file moved away") << "moved" << "is no longer there";
        QTest::newRow("folder not writable") << "read-only folder" << "is read-only";
    }
    void refusedSaveKeepsFolders()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        f->exec(QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('C1', 1, 'A/')"));
        open(QStringLiteral("2"));
        w->txtMP3Directory[0]->setText(QStringLiteral("A2/"));
        w->txtMP3Directory[1]->setText(QStringLiteral("B2/"));
        {
            const CatalogueFault other(fault, f->folder.filePath(QStringLiteral("ZorvaksDB.mdb")));
            QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
            w->mnuSave_Click();
        }
        QCOMPARE(f->messages.boxes.size(), 1);
        const QString text = f->messages.last().text;
        QVERIFY2(text.startsWith(QStringLiteral("The catalogue")) && text.contains(said), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("ZorvaksDB.mdb")));
        QVERIFY(text.contains(QStringLiteral("still on screen")));
        QVERIFY(f->windows.unloaded.isEmpty());
        QCOMPARE(w->txtMP3Directory[0]->text(), QStringLiteral("A2/"));
        QCOMPARE(w->txtMP3Directory[1]->text(), QStringLiteral("B2/"));
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QCOMPARE(f->rows(), QStringList({"1=A/"}));
        w->mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 1);
        QCOMPARE(f->rows(), QStringList({"1=A2/", "2=B2/"}));
        QCOMPARE(f->windows.unloaded, QStringList{QStringLiteral("frmMP3Directories")});
    }

    // Cancel asks about the edits; Yes reads the stored folders again (typed text in rows without a
    // stored folder stays) and leaves only Return.
    void cancel()
    {
        f->exec(QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('C1', 1, 'A/')"));
        open(QStringLiteral("2"));
        w->txtMP3Directory[0]->setText(QStringLiteral("Changed/"));
        w->txtMP3Directory[1]->setText(QStringLiteral("Typed/"));
        f->messages.answer(vbNo);
        w->mnuCancel_Click();
        QCOMPARE(w->txtMP3Directory[0]->text(), QStringLiteral("Changed/"));
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        f->messages.answer(vbYes);
        w->mnuCancel_Click();
        QCOMPARE(w->txtMP3Directory[0]->text(), QStringLiteral("A/"));
        QCOMPARE(w->txtMP3Directory[1]->text(), QStringLiteral("Typed/"));
        QCOMPARE(gRecordMode[0], int(RecordModeView));
        QVERIFY(!enabled("save") && !enabled("cancel") && enabled("return"));
        QVERIFY(w->txtMP3Directory[0]->isReadOnly());
        QVERIFY(!w->cmdBrowse[0]->isEnabled());
    }

    // A click into a box marks a change; the close box with changes asks, No keeps the window,
    // Yes closes it, shows the main window and puts slot 0's mode back.
    void closeBox()
    {
        gRecordMode[0] = RecordModeEmpty;
        open(QStringLiteral("1"));
        QTest::mouseClick(w->txtMP3Directory[0], Qt::LeftButton);
        QVERIFY(gDataChanged);
        f->messages.answer(vbNo);
        ClickCloseBox(w.get());
        QVERIFY(w->isVisible());
        QVERIFY(f->windows.unloaded.isEmpty());
        f->messages.answer(vbYes);
        ClickCloseBox(w.get());
        QCOMPARE(f->windows.unloaded, QStringList{QStringLiteral("frmMP3Directories")});
        QCOMPARE(gRecordMode[0], int(RecordModeEmpty));
        QVERIFY(!f->mainWindow.window().widget()->isHidden());
    }
};

ZV_TEST_MAIN(TestFrmMP3Directories)
#include "tst_frmmp3directories.moc"
