// The main window's fields, pages, toolbar and menus on the real widgets: what marks the record
// changed, the type-ahead, prompts, Enter, the boxes tidied when left, the track artist box that
// saves and starts the next track, the page switch refused while a page is edited, and the menu
// commands that open other windows and documents.
#include "browsechecks.h"
#include "buttonnames.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "cdcatalogue/typeaheadlists.h"
#include "core/appglobals.h"
#include "editchecks.h"
#include "framework/dialogresults.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "framework/windowseams.h"
#include "framework/windowsetup.h"
#include "keyboardtypist.h"
#include "menuglance.h"
#include "standincommands.h"
#include "testmain.h"
#include "windowcontrols.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QCheckBox>
#include <QTableView>
#include <QLabel>
#include <QSignalBlocker>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

bool saveOffered(MainMenu &w)
{
    return ToolbarButton(&w, QStringLiteral("save"))->isEnabled() && MainAction(w, "mnuSave")->isEnabled();
}

// Puts a page into a record mode with its fields opened as New and Modify open them.
void editPage(MainMenu &w, int page, int mode)
{
    if (PageTabs(w)->currentIndex() != page)
        PageTabs(w)->setCurrentIndex(page);
    RecordModeOf(page) = mode;
    EnableDisableFormFields(&w, true, page);
    if (page == PageTracks)
        for (QLineEdit *box : {NamedChild<QLineEdit>(w, "txtDisc"), NamedChild<QLineEdit>(w, "txtTrack"),
                               NamedChild<QLineEdit>(w, "txtSelection"), NamedChild<QLineEdit>(w, "txtTime"),
                               NamedChild<QLineEdit>(w, "txtArtist")})
            box->show();
}

void focusOn(QWidget *field)
{
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
}

void tabOut(QWidget *field)
{
    QTest::keyClick(field, Qt::Key_Tab);
}

} // namespace

class TestMainMenuFields : public QObject {
    Q_OBJECT

    std::unique_ptr<MainMenuFixture> m_fixture;

    MainMenu &loadShown()
    {
        m_fixture->addAlbums();
        m_fixture->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], [#Disks], MP3File, "
                                       "HasArtwork) VALUES (?, ?, ?, 1, 0, 0)"),
                        {"A500", "Evening Songs", "Ives"});
        MainMenu &w = m_fixture->load();
        w.show();
        QApplication::setActiveWindow(&w);
        [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        return w;
    }

    // The album page in Modify, "ev" typed into its title box, which proposes the rest of
    // "Evening Songs", selected.
    QLineEdit *titleProposingEveningSongs(MainMenu &w)
    {
        [&] { QTRY_COMPARE(NamedChild<QListWidget>(w, "lstTitle")->count(), 4); }();
        editPage(w, PageCD, RecordModeModify);
        QLineEdit *title = NamedChild<QLineEdit>(w, "txtTitle");
        focusOn(title);
        QTest::keyClicks(title, QStringLiteral("ev"));
        [&] { QCOMPARE(title->selectedText(), QStringLiteral("ening Songs")); }();
        return title;
    }

    // The album A100 on a page: a new track on the tracks page (its title given), else the page in
    // Modify; the box the test types into, emptied and entered.
    QLineEdit *enterOnA100(MainMenu &w, int page, const QString &box)
    {
        showAlbum(w, QStringLiteral("A100"));
        showPage(w, page);
        if (page == PageTracks) {
            w.mnuNew_Click();
            NamedChild<QLineEdit>(w, "txtSelection")->setText(QStringLiteral("Owl's Song"));
        } else {
            w.mnuModify_Click();
        }
        QLineEdit *field = NamedChild<QLineEdit>(w, box);
        field->clear();
        focusOn(field);
        return field;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainMenuFixture>();
    }
    void cleanup()
    {
        m_fixture.reset();
        ResetWindowSeams();
    }

    // At the opened size: showing the MP3 folder row squeezes no other row of the album page,
    // the track grid's title column is wider than its heading, and a tracks page without its grid
    // keeps the edit row's headings on their boxes.
    void pagesShowTheirTextsWhole()
    {
        MainMenu &w = loadShown();
        const QList<QWidget *> rows{NamedChild<QLineEdit>(w, "txtTitle"), NamedChild<QLineEdit>(w, "txtCompSort"),
                                    NamedChild<QLineEdit>(w, "txtConductor"), NamedChild<QLineEdit>(w, "txtDiscs")};
        auto places = [&] {
            QCoreApplication::processEvents();
            QList<QRect> rects;
            for (QWidget *row : rows)
                rects << row->geometry();
            return rects;
        };
        const bool ripped = NamedChild<QCheckBox>(w, "chkMP3")->isChecked();
        const QList<QRect> before = places();
        {
            const QSignalBlocker quiet(NamedChild<QCheckBox>(w, "chkMP3"));
            NamedChild<QCheckBox>(w, "chkMP3")->setChecked(!ripped);
        }
        NamedChild<CDPage>(w, "PageCD")->SetMP3DirectoryFields();
        QCOMPARE(places(), before);
        for (QWidget *row : rows)
            QVERIFY2(row->height() >= row->minimumSizeHint().height(), qPrintable(row->objectName()));

        PageTabs(w)->setCurrentIndex(PageTracks);
        QCoreApplication::processEvents();
        QHeaderView *header = NamedChild<QTableView>(w, "grdTracks")->horizontalHeader();
        QVERIFY2(header->sectionSize(3) >= header->fontMetrics().horizontalAdvance(QStringLiteral("Selection Name")),
                 qPrintable(QString::number(header->sectionSize(3))));
        QVERIFY(header->sectionSize(3) > header->sectionSize(1));
        NamedChild<QTableView>(w, "grdTracks")->hide();
        for (int i = 0; i < 5; ++i)
            NamedChild<QLabel>(w, QStringLiteral("lblTab1_%1").arg(i))->show();
        editPage(w, PageTracks, RecordModeNew);
        QCoreApplication::processEvents();
        const int gap =
            NamedChild<QLineEdit>(w, "txtSelection")->y() - NamedChild<QLabel>(w, "lblTab1_2")->geometry().bottom();
        QVERIFY2(gap >= 0 && gap < 12, qPrintable(QString::number(gap)));
    }

    // "(see tracks...)" is reached by Tab and opens the tracks as a click does.
    void seeTracksByKeyboard()
    {
        MainMenu &w = loadShown();
        QLabel *more = NamedChild<QLabel>(w, "lblMore_0");
        QVERIFY(more->focusPolicy() & Qt::TabFocus);
        QCOMPARE(PageTabs(w)->currentIndex(), int(PageCD));
        QTest::keyClick(more, Qt::Key_Return);
        QCOMPARE(PageTabs(w)->currentIndex(), int(PageTracks));
    }

    void viewModeMarksNothing()
    {
        MainMenu &w = loadShown();
        QLineEdit *title = NamedChild<QLineEdit>(w, "txtTitle");
        focusOn(title);
        QTest::keyClicks(title, QStringLiteral("xy"));
        QCOMPARE(title->text(), QString()); // A400 has no title; browsing locks the box
        // A display writes the boxes in view mode.
        w.RecordData(3);
        QCOMPARE(title->text(), QStringLiteral("A Apple Orchard"));
        QVERIFY(!gDataChanged);
        QVERIFY(!saveOffered(w));
        // While the window is hidden (being loaded) nothing counts either, in any mode.
        editPage(w, PageCD, RecordModeModify);
        w.hide();
        NamedChild<QLineEdit>(w, "txtConductor")->setText(QStringLiteral("Hidden"));
        QVERIFY(!gDataChanged);
        w.show();
        RecordModeOf(PageCD) = RecordModeEmpty;
        NamedChild<QLineEdit>(w, "txtConductor")->setText(QStringLiteral("Empty"));
        QVERIFY(!gDataChanged);
    }

    void firstKeyInModifyEnablesSave()
    {
        MainMenu &w = loadShown();
        w.RecordData(3);
        editPage(w, PageCD, RecordModeModify);
        QVERIFY(!saveOffered(w));
        QLineEdit *conductor = NamedChild<QLineEdit>(w, "txtConductor");
        conductor->setText(QStringLiteral("Solti"));
        gDataChanged = false;
        SetToolbarState(&w, false, PageCD);
        focusOn(conductor);
        // Entering selects the whole text and shows the prompt.
        QCOMPARE(conductor->selectedText(), QStringLiteral("Solti"));
        QCOMPARE(StatusText(w), QStringLiteral("Please enter the Conductor"));
        QTest::keyClick(conductor, Qt::Key_X); // no conductor begins with it
        QCOMPARE(conductor->text(), QStringLiteral("x"));
        QVERIFY(gDataChanged);
        QVERIFY(saveOffered(w));
    }

    void choicesMark()
    {
        MainMenu &w = loadShown();
        editPage(w, PageMyCDs, RecordModeModify);
        QVERIFY(!gDataChanged);
        NamedChild<QComboBox>(w, "cboStore")->setCurrentIndex(1);
        QVERIFY(gDataChanged);
        SetToolbarState(&w, false, PageMyCDs);
        QTest::keyClicks(NamedChild<QPlainTextEdit>(w, "txtReview"), QStringLiteral("ok"));
        QVERIFY(gDataChanged);
    }

    // A store is chosen by typing its name, blanks and all: the list never opens, and Tab moves on.
    void storeChosenByItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("first of two") << "Harbour Records";
        QTest::newRow("second of two") << "Harbour Sounds";
    }
    void storeChosenByItsName()
    {
        QFETCH(QString, name);
        m_fixture->exec(QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (10, 'Harbour Records'), "
                                       "(11, 'Harbour Sounds'), (12, 'Harbourside')"));
        MainMenu &w = loadShown();
        editPage(w, PageMyCDs, RecordModeModify);
        auto *store = NamedChild<QComboBox>(w, "cboStore");
        focusOn(store);
        QTest::keyClicks(store, name);
        QVERIFY(!store->view()->isVisible());
        QTest::keyClick(store, Qt::Key_Tab);
        QCOMPARE(store->currentText(), name);
        QVERIFY(!store->view()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtReview"));
        QVERIFY(gDataChanged);
    }

    void typeAheadListsFillInSlices()
    {
        // Large lists go in a slice at a time, so that the window answers between slices; a list
        // without texts keeps what it holds.
        std::array<std::unique_ptr<QListWidget>, 5> lists;
        for (auto &list : lists)
            list = std::make_unique<QListWidget>();
        lists[3]->addItem(QStringLiteral("kept"));
        TypeAheadRows rows;
        for (int i = 0; i < 5000; ++i)
            rows.lists[0].texts << QStringLiteral("Title %1").arg(i, 4, 10, QLatin1Char('0'));
        rows.lists[1].texts = QStringList{QStringLiteral("one"), QStringLiteral("two")};
        FillTypeAheadLists({lists[0].get(), lists[1].get(), lists[2].get(), lists[3].get(), lists[4].get()}, rows);
        QVERIFY(lists[0]->count() < 5000);
        QCOMPARE(lists[1]->count(), 2);
        QTRY_COMPARE(lists[0]->count(), 5000);
        for (int i : {0, 1999, 2000, 4999})
            QCOMPARE(lists[0]->item(i)->text(), rows.lists[0].texts.at(i));
        QCOMPARE(lists[3]->count(), 1);
        QCOMPARE(lists[2]->count(), 0);
    }

    void typeAhead()
    {
        MainMenu &w = loadShown();
        QLineEdit *title = titleProposingEveningSongs(w);
        QCOMPARE(title->text(), QStringLiteral("Evening Songs"));
        QVERIFY(gDataChanged);
        // Backspace deletes the proposed rest, which is not proposed again at once.
        QTest::keyClick(title, Qt::Key_Backspace);
        QCOMPARE(title->text(), QStringLiteral("Ev"));
        // Typing on replaces the proposed rest.
        QTest::keyClick(title, Qt::Key_X);
        QCOMPARE(title->text(), QStringLiteral("Evx"));
        // A text the program writes is left as written, yet counts as a change.
        SetToolbarState(&w, false, PageCD);
        title->setText(QStringLiteral("ev"));
        QCOMPARE(title->text(), QStringLiteral("ev"));
        QVERIFY(gDataChanged);
        // The label box completes from the labels.
        QTRY_COMPARE(NamedChild<QListWidget>(w, "lstLabelName")->count(), 3);
        focusOn(NamedChild<QLineEdit>(w, "txtLabelName"));
        QTest::keyClicks(NamedChild<QLineEdit>(w, "txtLabelName"), QStringLiteral("t"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtLabelName")->text(), QStringLiteral("Tin Roof"));
        // In view mode nothing is completed.
        RecordModeOf(PageCD) = RecordModeView;
        NamedChild<QLineEdit>(w, "txtLabelName")->setReadOnly(false);
        NamedChild<QLineEdit>(w, "txtCompSort")->setReadOnly(false);
        focusOn(NamedChild<QLineEdit>(w, "txtCompSort"));
        QTest::keyClicks(NamedChild<QLineEdit>(w, "txtCompSort"), QStringLiteral("m"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtCompSort")->text(), QStringLiteral("m"));
    }

    // A proposal of the type-ahead, a look at a menu, and typing on: what the user types replaces
    // the proposed rest, as without the menu.
    void proposalReplacedAfterAMenu_data()
    {
        QTest::addColumn<int>("heading"); // 0: no menu
        QTest::newRow("no menu") << 0;
        QTest::newRow("Tools") << int(Qt::Key_T);
        QTest::newRow("File") << int(Qt::Key_F);
        QTest::newRow("Help") << int(Qt::Key_H);
    }
    void proposalReplacedAfterAMenu()
    {
        QFETCH(int, heading);
        MainMenu &w = loadShown();
        QLineEdit *title = titleProposingEveningSongs(w);
        if (heading)
            GlanceAtMenu(&w, Qt::Key(heading));
        QCOMPARE(title->selectedText(), QStringLiteral("ening Songs"));
        QTest::keyClicks(title, QStringLiteral("il Twin"));
        QCOMPARE(title->text(), QStringLiteral("Evil Twin"));
    }

    // An entry typed in two halves around a look at a menu, then left with Tab and saved, is
    // stored as typed: the box is not left while the menu has the keyboard. The track artist's
    // Tab saves the new track itself.
    void entryTypedAroundAMenuStoredAsTyped_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("heading");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        const QString purchase = QStringLiteral("SELECT %1 FROM MyCDs WHERE CDNumber = 'A100'");
        const QString track = QStringLiteral("SELECT %1 FROM CDTitles WHERE CDNumber = 'A100' AND TrackNumber = 3");
        QTest::newRow("purchase date, View") << int(PageMyCDs) << "txtPurchaseDate" << "12/25" << "/2012"
                                             << int(Qt::Key_V) << purchase.arg("PurchaseDate")
                                             << QVariant(QDate(2012, 12, 25));
        QTest::newRow("purchase date, File") << int(PageMyCDs) << "txtPurchaseDate" << "12/25" << "/2012"
                                             << int(Qt::Key_F) << purchase.arg("PurchaseDate")
                                             << QVariant(QDate(2012, 12, 25));
        QTest::newRow("track time") << int(PageTracks) << "txtTime" << "3" << ":45" << int(Qt::Key_V)
                                    << track.arg("TrackTime") << QVariant(QTime(3, 45));
        QTest::newRow("track artist") << int(PageTracks) << "txtArtist" << "Nat" << "alie" << int(Qt::Key_T)
                                      << track.arg("SelectionArtist") << QVariant(QStringLiteral("Natalie"));
    }
    void entryTypedAroundAMenuStoredAsTyped()
    {
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, heading);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MainMenu &w = loadShown();
        QLineEdit *field = enterOnA100(w, page, box);
        QTest::keyClicks(field, first);
        GlanceAtMenu(&w, Qt::Key(heading));
        QTest::keyClicks(field, second);
        tabOut(field);
        if (RecordModeOf(page) != RecordModeNew || box != QLatin1String("txtArtist"))
            w.mnuSave_Click();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(m_fixture->messages.boxes.size(), 0);
        QCOMPARE(queryValue(column), stored);
    }

    // The menu bar given the keyboard by a tap on Alt, then the keyboard taken to another field
    // by a click or by that field's caption key: the field the user was in is left then, once.
    // Leaving the track artist box of a new track saves it and starts the next.
    void leftByWayOfTheMenuBar_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("captionKey"); // 0: a click into the next box
        QTest::addColumn<QString>("left");   // the box's text once left, or the stored track's artist
        const auto rows = {std::pair{"a click", 0}, std::pair{"the caption's Alt+letter", 1}};
        for (const auto &[how, key] : rows) {
            QTest::addRow("purchase date, %s", how) << int(PageMyCDs) << "txtPurchaseDate" << "2012-12-25"
                                                    << "txtPrice" << (key ? int(Qt::Key_P) : 0) << "12/25/2012";
            QTest::addRow("track artist, %s", how) << int(PageTracks) << "txtArtist" << "Natalie"
                                                   << "txtSelection" << (key ? int(Qt::Key_S) : 0) << "Natalie";
        }
    }
    void leftByWayOfTheMenuBar()
    {
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, next);
        QFETCH(int, captionKey);
        QFETCH(QString, left);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MainMenu &w = loadShown();
        QLineEdit *field = enterOnA100(w, page, box);
        const bool track = page == PageTracks;
        QTest::keyClicks(field, typed);
        TapAlt(&w);
        QCOMPARE(field->text(), typed);
        if (captionKey)
            QTest::keyClick(KeyboardHolder(&w), Qt::Key(captionKey), Qt::AltModifier);
        else
            QTest::mouseClick(NamedChild<QLineEdit>(w, next), Qt::LeftButton);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(m_fixture->messages.boxes.size(), 0);
        if (!track) {
            QTRY_VERIFY(NamedChild<QLineEdit>(w, next)->hasFocus());
            QCOMPARE(field->text(), left);
            return;
        }
        // Saved once, and the next track started in its first field.
        QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM CDTitles WHERE CDNumber = 'A100'")).toInt(), 3);
        QCOMPARE(queryValue(QStringLiteral("SELECT SelectionArtist FROM CDTitles WHERE CDNumber = 'A100' AND "
                                           "TrackNumber = 3"))
                     .toString(),
                 left);
        QCOMPARE(RecordModeOf(PageTracks), int(RecordModeNew));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTrack")->text(), QStringLiteral("4"));
    }

    void enterMovesOn_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The CD number is locked while an album is changed.
        QTest::newRow("UPC") << "txtUPCCode"
                             << "txtTitle";
        QTest::newRow("label") << "txtLabelName"
                               << "cboType";
        QTest::newRow("category") << "cboType"
                                  << "txtDiscs";
        QTest::newRow("price") << "txtPrice"
                               << "cboStore";
    }
    void enterMovesOn()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        MainMenu &w = loadShown();
        QWidget *field = w.findChild<QWidget *>(from);
        const int page = NamedChild<QWidget>(w, "PageMyCDs")->isAncestorOf(field) ? PageMyCDs : PageCD;
        editPage(w, page, RecordModeModify);
        focusOn(field);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), to);
    }

    void leavingTidies()
    {
        MainMenu &w = loadShown();
        editPage(w, PageCD, RecordModeModify);
        QLineEdit *number = NamedChild<QLineEdit>(w, "txtCDNumber");
        number->setText(QStringLiteral("  A600 "));
        focusOn(number);
        tabOut(number);
        QCOMPARE(number->text(), QStringLiteral("A600"));

        RecordModeOf(PageCD) = RecordModeView;
        editPage(w, PageMyCDs, RecordModeModify);
        QLineEdit *date = NamedChild<QLineEdit>(w, "txtPurchaseDate");
        date->setText(QStringLiteral("2024-3-15"));
        focusOn(date);
        tabOut(date);
        QCOMPARE(date->text(), QStringLiteral("03/15/2024"));
    }

    // The purchase date box takes every form of a date that the README promises, typed key by
    // key, and leaving it leaves the date text, or empties a bad entry.
    void typedDateLeftAsDateText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("told"); // the status line says the entry is no date
        QTest::newRow("numbers") << "12/25/2012" << "12/25/2012" << false;
        QTest::newRow("short year") << "12-25-12" << "12/25/2012" << false;
        QTest::newRow("year first") << "2012-12-25" << "12/25/2012" << false;
        QTest::newRow("month abbreviated") << "Dec 25, 2012" << "12/25/2012" << false;
        QTest::newRow("month in full") << "December 25, 2012" << "12/25/2012" << false;
        QTest::newRow("longest month") << "September 30, 2012" << "09/30/2012" << false;
        QTest::newRow("day first with name") << "25-Dec-2012" << "12/25/2012" << false;
        QTest::newRow("no such day") << "13/45/2012" << "" << false;
        QTest::newRow("no separator") << "25 December 2012" << "" << true;
    }
    void typedDateLeftAsDateText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, told);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MainMenu &w = loadShown();
        editPage(w, PageMyCDs, RecordModeModify);
        QLineEdit *date = NamedChild<QLineEdit>(w, "txtPurchaseDate");
        date->clear();
        focusOn(date);
        QTest::keyClicks(date, typed);
        QCOMPARE(date->text(), typed);
        // Left for a control without a prompt, so that the date box's message stays in sight.
        NamedChild<QGroupBox>(w, "fraMyList")->setFocusPolicy(Qt::StrongFocus);
        NamedChild<QGroupBox>(w, "fraMyList")->setFocus(Qt::TabFocusReason);
        QCOMPARE(date->text(), kept);
        QCOMPARE(StatusText(w).startsWith(QStringLiteral("Invalid Date Entered.")), told);
        QLocale::setDefault(QLocale::c());
    }

    // An entry without a separator, an empty box among them, is no date: the box is emptied and
    // the message stays in sight in the next field.
    void invalidDateStaysInSightAsTheUserMovesOn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("digits only") << "20211205";
        QTest::newRow("empty box") << "";
    }
    void invalidDateStaysInSightAsTheUserMovesOn()
    {
        QFETCH(QString, typed);
        MainMenu &w = loadShown();
        editPage(w, PageMyCDs, RecordModeModify);
        QLineEdit *date = NamedChild<QLineEdit>(w, "txtPurchaseDate");
        date->clear();
        focusOn(date);
        QTest::keyClicks(date, typed);
        tabOut(date);
        QVERIFY(NamedChild<QLineEdit>(w, "txtPrice")->hasFocus());
        QVERIFY(date->text().isEmpty());
        QCOMPARE(StatusText(w), QStringLiteral("Invalid Date Entered. Please try again."));
        // The next field left shows the prompts again.
        tabOut(NamedChild<QLineEdit>(w, "txtPrice"));
        QCOMPARE(StatusText(w), QStringLiteral("Please select a Store Purchased"));
    }

    void keysTypedRightAfterTabLand()
    {
        MainMenu &w = loadShown();
        w.RecordData(3);
        editPage(w, PageCD, RecordModeModify);
        NamedChild<QLineEdit>(w, "txtLabelName")->setText(QStringLiteral("Old Label"));
        focusOn(NamedChild<QLineEdit>(w, "txtConductor"));
        // The delivered pause after each prompt, which then lets waiting events run, while the
        // user types on at 60 ms a key.
        gFrameworkPauses.statusText = 150;
        m_fixture->messages.yieldsRunEvents = true;
        KeyboardTypist::type(QStringLiteral("\tLena Okafor"), 0, 60);
        QTRY_COMPARE(NamedChild<QLineEdit>(w, "txtLabelName")->text(), QStringLiteral("Lena Okafor"));
        QVERIFY(NamedChild<QLineEdit>(w, "txtLabelName")->hasFocus());
    }

    void trackTime_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("beeps");
        QTest::newRow("m:ss") << "3:45"
                              << "03:45" << 0;
        QTest::newRow(":ss") << ":45"
                             << "00:45" << 0;
        QTest::newRow("minutes") << "7"
                                 << "07:00" << 0;
        QTest::newRow("minutes:") << "7:"
                                  << "07:00" << 0;
        QTest::newRow("seconds dropped") << "3:45:30"
                                         << "03:45" << 0;
        QTest::newRow("24 minutes and more") << "45:10"
                                             << "45:10" << 0;
        QTest::newRow("no hour") << "345"
                                 << "" << 1;
        QTest::newRow("75 seconds") << "3:75"
                                    << "" << 1;
        QTest::newRow("point") << "3.45"
                               << "" << 1;
        QTest::newRow("three minutes digits") << "100:00"
                                              << "" << 1;
        QTest::newRow("empty") << ""
                               << "" << 0;
    }
    void trackTime()
    {
        QFETCH(QString, typed);
        MainMenu &w = loadShown();
        w.RecordData(4);
        editPage(w, PageTracks, RecordModeModify);
        QLineEdit *time = NamedChild<QLineEdit>(w, "txtTime");
        time->clear();
        focusOn(time);
        QTest::keyClicks(time, typed);
        m_fixture->messages.beeps = 0;
        tabOut(time);
        QTEST(time->text(), "kept");
        QTEST(m_fixture->messages.beeps, "beeps");
    }

    void artistBoxSavesAndStartsNext()
    {
        MainMenu &w = loadShown();
        // The Save and New commands stand in here for the window's own.
        QObject::disconnect(MainAction(w, "mnuSave"), &QAction::triggered, &w, nullptr);
        QObject::disconnect(MainAction(w, "mnuNew"), &QAction::triggered, &w, nullptr);
        int saves = 0, news = 0, saveAnswer = 0;
        QObject::connect(MainAction(w, "mnuSave"), &QAction::triggered, &w, [&] {
            ++saves;
            gReturnCode = saveAnswer;
        });
        QObject::connect(MainAction(w, "mnuNew"), &QAction::triggered, &w, [&] { ++news; });
        editPage(w, PageTracks, RecordModeNew);
        QLineEdit *artist = NamedChild<QLineEdit>(w, "txtArtist");
        focusOn(artist);
        tabOut(artist);
        QCOMPARE(saves, 1);
        QCOMPARE(news, 1);
        // A refused save starts no new track.
        saveAnswer = -1;
        focusOn(artist);
        tabOut(artist);
        QCOMPARE(saves, 2);
        QCOMPARE(news, 1);
        // Going to another program, a menu or the menu bar is no leaving of the box.
        focusOn(artist);
        for (const Qt::FocusReason reason :
             {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
            QFocusEvent away(QEvent::FocusOut, reason);
            QApplication::sendEvent(artist, &away);
        }
        QCOMPARE(saves, 2);
        // In modify mode leaving the box saves nothing.
        RecordModeOf(PageTracks) = RecordModeModify;
        focusOn(artist);
        tabOut(artist);
        QCOMPARE(saves, 2);
    }

    void purchaseTypedRightAfterThePageSwitchLandsInItsBoxes()
    {
        // The user switches to My CD's and types on at once: Ctrl+N and a date, while the page
        // switch still reads its row and shows its status texts. Nothing typed runs inside the
        // switch: New runs after it, and the date lands whole in its box.
        MainMenu &w = loadShown();
        showAlbum(w, QStringLiteral("A500")); // no purchase row
        gFrameworkPauses.statusText = 150;
        m_fixture->messages.yieldsRunEvents = true;
        QMetaObject::invokeMethod(
            &w,
            [&w] {
                KeyboardTypist::typeWhileBusy(QStringLiteral("\x0e" "2021-03-05"));
                PageTabs(w)->setCurrentIndex(PageMyCDs);
            },
            Qt::QueuedConnection);
        QLineEdit *date = NamedChild<QLineEdit>(w, "txtPurchaseDate");
        QTRY_COMPARE(date->text(), QStringLiteral("2021-03-05"));
        QVERIFY(date->hasFocus());
        QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeNew));
    }

    void newTrackRightAfterASaveTakesTheKeys()
    {
        // The user types a track, saves it with Ctrl+S and starts the next with Ctrl+N, the
        // cursor still in the artist box, typing on at once: New gives a fresh track whose first
        // field gets the keys, and saves no empty track on the way.
        MainMenu &w = loadShown();
        showAlbum(w, QStringLiteral("A100")); // two tracks
        PageTabs(w)->setCurrentIndex(PageTracks);
        gFrameworkPauses.statusText = 150;
        m_fixture->messages.yieldsRunEvents = true;
        KeyboardTypist::type(QStringLiteral("\x0e"), 1, 0);
        QTRY_VERIFY(NamedChild<QLineEdit>(w, "txtSelection")->hasFocus());
        KeyboardTypist::type(QStringLiteral("Lanterns\t4:05\tIda\x13\x0eThe "), 0, 100);
        // Typed at 100 ms a key, the last key may come a few seconds late on a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(NamedChild<QLineEdit>(w, "txtSelection")->text(), QStringLiteral("The "), 20000);
        QVERIFY(NamedChild<QLineEdit>(w, "txtSelection")->hasFocus());
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTrack")->text(), QStringLiteral("4"));
        QCOMPARE(RecordModeOf(PageTracks), int(RecordModeNew));
        QStringList shown;
        for (const ShownBox &box : m_fixture->messages.boxes)
            shown << box.text;
        QCOMPARE(shown, QStringList());
        QCOMPARE(RecordCountOf(PageTracks), 3);
    }

    void pageSwitchRefusedWhileEditing()
    {
        MainMenu &w = loadShown();
        QTabBar *tabs = PageTabs(w)->tabBar();
        editPage(w, PageCD, RecordModeModify);
        SetToolbarState(&w, true, PageCD);
        m_fixture->messages.beeps = 0;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PageTracks).center());
        QCOMPARE(PageTabs(w)->currentIndex(), int(PageCD));
        QCOMPARE(gFormIndex, int(PageCD));
        QCOMPARE(m_fixture->messages.beeps, 1);
        // The tab of the page being edited: nothing happens.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PageCD).center());
        QCOMPARE(m_fixture->messages.beeps, 1);
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
        // Once the edit is over the tabs switch freely again.
        RecordModeOf(PageCD) = RecordModeView;
        SetToolbarState(&w, false, PageCD);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PageTracks).center());
        QCOMPARE(PageTabs(w)->currentIndex(), int(PageTracks));
        QCOMPARE(m_fixture->messages.beeps, 1);
    }

    void pageItems()
    {
        MainMenu &w = loadShown();
        QAction *remove = ToolbarButton(&w, QStringLiteral("delete"));
        QAction *add = ToolbarButton(&w, QStringLiteral("new"));
        QAction *next = ToolbarButton(&w, QStringLiteral("movenext"));
        PageTabs(w)->setCurrentIndex(PageTracks);
        QVERIFY(remove->isVisible() && MainAction(w, "mnuDelete")->isVisible());
        QVERIFY(!next->isVisible());
        // Back on the albums, Delete is the album's again.
        PageTabs(w)->setCurrentIndex(PageCD);
        QVERIFY(remove->isVisible() && MainAction(w, "mnuDelete")->isVisible());
        QVERIFY(remove->isEnabled() && MainAction(w, "mnuDelete")->isEnabled());
        QVERIFY(next->isVisible());
        // My CD's: no Delete; New only for an album without its purchase row.
        PageTabs(w)->setCurrentIndex(PageMyCDs);
        QVERIFY(!remove->isVisible() && !MainAction(w, "mnuDelete")->isVisible());
        QVERIFY(!next->isVisible());
        QVERIFY(add->isEnabled() && MainAction(w, "mnuNew")->isEnabled()); // A400 has none
        PageTabs(w)->setCurrentIndex(PageCD);
        for (int i = 0; i < 3; ++i) // A200, A500, A100
            w.RecordData(3);
        QCOMPARE(shownAlbum(w), QStringLiteral("A100"));
        PageTabs(w)->setCurrentIndex(PageMyCDs);
        QVERIFY(!add->isEnabled() && !MainAction(w, "mnuNew")->isEnabled());
    }

    void toolbarWhileHidden()
    {
        MainMenu &w = loadShown();
        QAction *next = ToolbarButton(&w, QStringLiteral("movenext"));
        w.hide();
        w.Toolbar1_ButtonClick(next);
        QCOMPARE(shownAlbum(w), QStringLiteral("A400"));
        w.show();
        w.Toolbar1_ButtonClick(next);
        QCOMPARE(shownAlbum(w), QStringLiteral("A200"));
    }

    void windowsNotAvailableYet()
    {
        MainMenu &w = loadShown();
        ResetWindowSeams();
        MainMenuFixture &f = *m_fixture;
        for (QAction *item : {MainAction(w, "mnuDVDs"), MainAction(w, "mnuVendors")}) {
            f.messages.clear();
            item->trigger();
            QCOMPARE(f.messages.boxes.size(), 1);
            QVERIFY2(f.messages.last().text.contains(QStringLiteral("not available")), qPrintable(item->text()));
        }
        f.messages.clear();
        MainAction(w, "mnuPrint")->trigger();
        QCOMPARE(f.messages.boxes.size(), 1);
        QCOMPARE(gReportForm, QStringLiteral("MainMenu"));
    }

    void windowsOpened()
    {
        MainMenu &w = loadShown();
        QStringList opened;
        WindowSeams &windows = windowSeams();
        windows.dvdFile = [&] { opened << QStringLiteral("dvd"); };
        // The stores window adds a store; the store combo is filled again afterwards.
        windows.vendors = [&] {
            opened << QStringLiteral("vendors");
            m_fixture->exec(QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (3, 'Attic Sale')"));
        };
        gCurrentTapeNumber = QStringLiteral("T1");
        windowSeams().reportMenu = [&] { opened << QStringLiteral("reports ") + gReportForm + u'/' + gCurrentTapeNumber; };
        w.RecordData(3);
        for (QAction *item : {MainAction(w, "mnuDVDs"), MainAction(w, "mnuVendors"), MainAction(w, "mnuPrint")})
            item->trigger();
        QCOMPARE(opened, QStringList({"dvd", "vendors", "reports MainMenu/"}));
        QCOMPARE(NamedChild<QComboBox>(w, "cboStore")->count(), 3);
        QCOMPARE(NamedChild<QComboBox>(w, "cboStore")->itemText(0), QStringLiteral("Attic Sale"));
        QVERIFY(m_fixture->messages.boxes.isEmpty());
        // The toolbar's print button is the menu item's.
        opened.clear();
        w.Toolbar1_ButtonClick(ToolbarButton(&w, QStringLiteral("print")));
        QCOMPARE(opened.size(), 1);
    }

    // Back from each window it opens, the main window is activated again: the albums are read anew
    // and its messages carry its own title, not the other window's.
    void activationAfterEachWindow()
    {
        MainMenu &w = loadShown();
        // Its toolbar shows whole (no extension arrow) and every button has a name.
        QCOMPARE(UnnamedButtons(&w).join(u','), QString());
        QCOMPARE(BadlyNamedControls(&w).join(u'\n'), QString());
        int added = 0;
        const auto otherWindow = [&] {
            gMessageTitle = QStringLiteral("DVD/Blue Ray Library");
            m_fixture->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, MP3File, HasArtwork) VALUES (?, ?, 0, 0)"),
                            {QStringLiteral("B%1").arg(++added), QStringLiteral("Added Elsewhere")});
        };
        WindowSeams &windows = windowSeams();
        windows.dvdFile = otherWindow;
        windows.vendors = otherWindow;
        windowSeams().reportMenu = [&] { otherWindow(); };
        m_fixture->windows.onShowModal = [&](QWidget *) {
            otherWindow();
            return 0;
        };
        for (QAction *item : {MainAction(w, "mnuDVDs"), MainAction(w, "mnuVendors"), MainAction(w, "mnuPrint"),
                              MainAction(w, "mnuAbout")}) {
            const int before = gRecordCount[FormIndexCD];
            item->trigger();
            QCOMPARE(gMessageTitle, QStringLiteral("Zorvak"));
            QVERIFY2(gRecordCount[FormIndexCD] == before + 1, qPrintable(item->objectName()));
        }
        QVERIFY(m_fixture->messages.boxes.isEmpty());
    }

    void documents()
    {
        StandInCommands commands;
        // No program on this machine opens PDF files.
        commands.add(QStringLiteral("xdg-mime"));
        commands.add(QStringLiteral("xdg-open"));
        for (const char *name : {"RELEASE.PDF", "zorvaks.PDF"}) {
            QFile file(m_fixture->folder().filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        MainMenu &w = loadShown();
        QVERIFY(MainAction(w, "mnuReleaseContents")->isVisible());
        QVERIFY(MainAction(w, "mnuDocument")->isVisible());
        MainAction(w, "mnuDocument")->trigger();
        QCOMPARE(m_fixture->messages.boxes.size(), 1);
        QCOMPARE(m_fixture->messages.last().text,
                 QStringLiteral("Adobe Acrobat Reader (r) is required to view these document files\r\n"
                                "The latest version may be downloaded from the Adobe web site\r\n"));
        QVERIFY(!commands.arguments(QStringLiteral("xdg-open")));
    }
};

ZV_TEST_MAIN(TestMainMenuFields)
#include "tst_mainmenufields.moc"
