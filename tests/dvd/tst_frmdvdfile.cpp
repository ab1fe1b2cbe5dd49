// The DVD window on a catalogue of a few DVDs: what it shows, what it saves, its modes and the
// borrowed record slot, and its Find First and Find Next.
#include "buttonnames.h"
#include "core/appglobals.h"
#include "core/sqldialect.h"
#include "dvd/frmdvdfile.h"
#include "dvdfixture.h"
#include "framework/frmsearch.h"
#include "framework/dialogresults.h"
#include "framework/toolbar.h"
#include "framework/windowseams.h"
#include "keyboardtypist.h"
#include "menuglance.h"
#include "menukeys.h"
#include "testmain.h"
#include "userslocale.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QHash>
#include <QMenu>
#include <QToolBar>
#include <QMenuBar>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The box loses the focus: its exit rule runs.
void leave(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
}

} // namespace

class TestFrmDVDFile : public QObject {
    Q_OBJECT

    std::unique_ptr<DvdFixture> f;
    std::unique_ptr<frmDVDFile> w;

    void open()
    {
        w = std::make_unique<frmDVDFile>();
        w->show();
        QCOMPARE(zorvaks::test::UnnamedButtons(w.get()).join(u','), QString());
        QCOMPARE(zorvaks::test::BadlyNamedControls(w.get()).join(u'\n'), QString());
    }
    // A new DVD, "Priced" of the UPC 777, with the price typed and its box left.
    void typeNewPricedDvd(const QString &price)
    {
        open();
        w->mnuNew_Click();
        w->txtUPCCode->setText("777");
        w->txtTitle->setText("Priced");
        w->txtPrice->setText(price);
        leave(w->txtPrice);
    }
    bool enabled(const char *key) { return ToolbarButton(w.get(), QString::fromLatin1(key))->isEnabled(); }
    // The search dialog answers with an option and a text (empty: cancelled).
    void scriptSearches(QList<QPair<int, QString>> answers)
    {
        f->windows.onShowModal = [answers](QWidget *window) mutable {
            if (window->objectName() == QLatin1String("frmSearch") && !answers.isEmpty()) {
                const auto answer = answers.takeFirst();
                gSearchOption = answer.first;
                gSearchArgument = QString(answer.second).replace(u'\'', gWildcardOne);
            }
            return 0;
        };
    }

private slots:
    void init()
    {
        f = std::make_unique<DvdFixture>();
        f->addDvds();
    }
    void cleanup()
    {
        w.reset();
        f.reset();
    }

    void display_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("purchased");
        QTest::addColumn<QString>("checks"); // wide, b&w, blue ray, mono
        QTest::addColumn<QStringList>("viewed");
        QTest::newRow("Alien") << 0 << "Alien" << "00:45" << "" << "" << "0000" << QStringList();
        QTest::newRow("A beautiful mind") << 1 << "A beautiful mind" << "01:30" << "($12.00)" << "" << "0111"
                                          << QStringList{"07/01/2019"};
        QTest::newRow("The Matrix") << 2 << "The Matrix" << "02:15" << "$1,234.50" << "03/04/2020" << "1000"
                                    << QStringList{"03/04/2021", "01/05/2020"};
        QTest::newRow("An Zulu") << 3 << "An Zulu" << "" << "" << "" << "0000" << QStringList();
    }
    void display()
    {
        QFETCH(int, moves);
        QFETCH(QString, title);
        QFETCH(QString, time);
        QFETCH(QString, price);
        QFETCH(QString, purchased);
        QFETCH(QString, checks);
        QFETCH(QStringList, viewed);
        open();
        for (int i = 0; i < moves; ++i)
            w->RecordData(3);
        QCOMPARE(w->txtTitle->text(), title);
        QCOMPARE(w->txtTime->text(), time);
        QCOMPARE(w->txtPrice->text(), price);
        QCOMPARE(w->txtPurchaseDate->text(), purchased);
        const QString ticked = QString::number(w->chkWideScreen->isChecked()) + QString::number(w->chkBW->isChecked()) +
                               QString::number(w->chkBlueRay->isChecked()) + QString::number(w->chkMono->isChecked());
        QCOMPARE(ticked, checks);
        QCOMPARE(items(w->lstViewDate), viewed);
        QVERIFY(!w->lstViewDate->isHidden());
        QVERIFY(w->txtViewDate->isHidden());
        QCOMPARE(gCurrentUPCCode, w->txtUPCCode->text());
        QCOMPARE(gRecordMode[0], int(RecordModeView));
        QCOMPARE(gRecordPosition[0], moves + 1);
        QCOMPARE(gRecordCount[0], 4);
        QVERIFY(!gDataChanged);
    }

    void lookupsAndView()
    {
        open();
        QCOMPARE(w->lblView->text(), QStringLiteral("Viewing All DVD's"));
        w->RecordData(4);
        QCOMPARE(w->cboType->currentText(), QStringLiteral("War"));
        w->RecordData(2);
        QCOMPARE(w->cboStore->currentText(), QStringLiteral("Corner Video"));
        QCOMPARE(w->cboRating->currentText(), QStringLiteral("R"));
        QCOMPARE(w->windowTitle(), gProgramTitle + QStringLiteral(" - DVD/Blue Ray Library"));
        QVERIFY(w->txtTitle->isReadOnly());
        QVERIFY(enabled("new") && enabled("movenext") && enabled("search") && !enabled("save"));
        // Clicking a check box while browsing marks nothing.
        w->chkBW->setChecked(true);
        QVERIFY(!enabled("save"));
    }

    // View by Type lists the DVD classifications in use; Sort by Title lists all DVDs again.
    void typeFilter()
    {
        open();
        QStringList offered;
        f->windows.onShowModal = [&offered](QWidget *window) {
            if (auto *picker = window->findChild<QComboBox *>(QStringLiteral("cboType"))) {
                for (int i = 0; i < picker->count(); ++i)
                    offered << picker->itemText(i);
                picker->setCurrentIndex(picker->findText(QStringLiteral("Science Fiction")));
                window->findChild<QPushButton *>(QStringLiteral("cmdOkay"))->click();
            }
            return 0;
        };
        w->mnuViewType_Click();
        QCOMPARE(offered, (QStringList{"<All DVD's>", "Drama", "Science Fiction", "War"}));
        QCOMPARE(w->lblView->text(), QStringLiteral("Viewing All 'Science Fiction' DVD's"));
        QCOMPARE(gRecordCount[0], 2);
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Alien"));
        w->mnuView_Click(1);
        QCOMPARE(gRecordCount[0], 4);
        QVERIFY(w->mnuView[1]->isChecked());
        QCOMPARE(w->lblView->text(), QStringLiteral("Viewing All DVD's"));
    }

    void newSaveAndDuplicate()
    {
        open();
        w->RecordData(3); // A beautiful mind
        w->mnuNew_Click();
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QVERIFY(w->chkWideScreen->isChecked());
        QVERIFY(enabled("save") && enabled("cancel") && !enabled("new"));
        QVERIFY(w->txtUPCCode->text().isEmpty() && !w->txtViewDate->isHidden());
        // The running time, locked as designed, opens with the other fields.
        QVERIFY(!w->txtTime->isReadOnly() && !w->txtTitle->isReadOnly());
        w->txtUPCCode->setText("555");
        w->txtTitle->setText("the Great Escape");
        w->txtTime->setText("02:52");
        w->txtPrice->setText("-3");
        w->txtViewDate->setText("05/06/2022");
        w->cboStore->setCurrentIndex(w->cboStore->findText("Mail Order"));
        w->mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 0);
        QCOMPARE(f->value("SELECT ArticleTitle FROM DVDs WHERE UPCCode = '555'").toInt(), 2);
        QCOMPARE(f->value("SELECT Title FROM DVDs WHERE UPCCode = '555'").toString(), QStringLiteral("Great Escape"));
        QCOMPARE(f->value("SELECT Price FROM DVDs WHERE UPCCode = '555'").toDouble(), -3.0);
        QCOMPARE(f->value("SELECT Time FROM DVDs WHERE UPCCode = '555'").toTime(), QTime(2, 52));
        QCOMPARE(f->value("SELECT WideScreen FROM DVDs WHERE UPCCode = '555'").toInt(), -1);
        QCOMPARE(f->value("SELECT StoreID FROM DVDs WHERE UPCCode = '555'").toInt(), 2);
        QCOMPARE(f->value("SELECT COUNT(*) FROM LastViewed WHERE UPCCode = '555'").toInt(), 1);
        QCOMPARE(f->value("SELECT LastViewed FROM LastViewed WHERE UPCCode = '555'").toDate(), QDate(2022, 5, 6));
        // The first DVD of the list is shown, and the slot counts one more.
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Alien"));
        QCOMPARE(gRecordCount[0], 5);
        QCOMPARE(gRecordPosition[0], 1);
        QCOMPARE(gRecordMode[0], int(RecordModeView));

        // A code that exists: the duplicate box, nothing added, the window stays in new mode.
        w->mnuNew_Click();
        w->txtUPCCode->setText("111");
        w->txtTitle->setText("Copy");
        w->txtViewDate->setText("01/01/2023");
        w->mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 1);
        QVERIFY(f->messages.last().text.startsWith("This record already exists in the database.\r\n"));
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Copy"));
        QCOMPARE(w->txtViewDate->text(), QStringLiteral("01/01/2023"));
        QVERIFY(gDataChanged);
        QCOMPARE(f->value("SELECT COUNT(*) FROM DVDs").toInt(), 5);
        QCOMPARE(f->value("SELECT COUNT(*) FROM LastViewed WHERE LastViewed = '2023-01-01'").toInt(), 0);

        // Cancel asks, then shows the DVD shown before New.
        f->messages.answer(vbYes);
        w->mnuCancel_Click();
        QCOMPARE(gRecordMode[0], int(RecordModeView));
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Alien"));
    }

    void keysTypedRightAfterTabLand()
    {
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->mnuModify_Click();
        w->txtTitle->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->txtTitle->hasFocus());
        // The user types on at 60 ms a key through the pause after each prompt.
        f->pauseAsDelivered();
        KeyboardTypist::type(QStringLiteral("\tJohn Wayne, Thomas Mitchell\tRKO"), 0, 60);
        QTRY_COMPARE(w->txtLabel->text(), QStringLiteral("RKO"));
        QCOMPARE(w->txtStars->text(), QStringLiteral("John Wayne, Thomas Mitchell"));
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Alien"));
    }

    void newDvdTypedThroughToSave_data()
    {
        QTest::addColumn<int>("spacing"); // milliseconds between keys; 0: all queued at once
        QTest::newRow("typed 50 ms apart") << 50;
        QTest::newRow("typed faster than the program answers") << 0;
    }
    void newDvdTypedThroughToSave()
    {
        QFETCH(int, spacing);
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        f->pauseAsDelivered();
        w->mnuNew_Click();
        QTRY_VERIFY(w->txtUPCCode->hasFocus());
        // Every field from the code to the price, then Ctrl+S at once.
        const QString keys = QStringLiteral("444455556666\t\tRio Grande\tJohn Wayne, Maureen O'Hara\tRepublic\tw\t1\t"
                                            "1:45\t1950\tg\t\t\t06/13/2020\t12.50\x13");
        KeyboardTypist::type(keys, spacing == 0 ? int(keys.size()) : 0, spacing);
        QTRY_VERIFY(f->value("SELECT Title FROM DVDs WHERE UPCCode = '444455556666'").isValid());
        const QString row = QStringLiteral("SELECT %1 FROM DVDs WHERE UPCCode = '444455556666'");
        QCOMPARE(f->value(row.arg("Title")).toString(), QStringLiteral("Rio Grande"));
        QCOMPARE(f->value(row.arg("Stars")).toString(), QStringLiteral("John Wayne, Maureen O'Hara"));
        QCOMPARE(f->value(row.arg("Label")).toString(), QStringLiteral("Republic"));
        QCOMPARE(f->value(row.arg("ReleaseYear")).toInt(), 1950);
        QCOMPARE(f->value(row.arg("PurchaseDate")).toDate(), QDate(2020, 6, 13));
        QCOMPARE(f->value(row.arg("Price")).toDouble(), 12.5);
    }

    // An entry typed in two halves around a look at a menu (Alt and the heading's letter, Escape,
    // Escape), then left with Tab and saved, is stored as typed: the box is not left while the
    // menu has the keyboard, so its leave does not tidy the first half alone.
    void entryTypedAroundAMenuStoredAsTyped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("heading");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        const int view = Qt::Key_V;
        QTest::newRow("Total Time") << "txtTime" << "2" << ":30" << view << "Time" << QVariant(QTime(2, 30));
        QTest::newRow("Purchase Date") << "txtPurchaseDate" << "12/25" << "/2012" << view << "PurchaseDate"
                                       << QVariant(QDate(2012, 12, 25));
        QTest::newRow("Purchase Price") << "txtPrice" << "12" << ".50" << view << "Price" << QVariant(12.5);
        QTest::newRow("Purchase Price, File menu") << "txtPrice" << "12" << ".50" << int(Qt::Key_F) << "Price"
                                                   << QVariant(12.5);
        QTest::newRow("UPC Code") << "txtUPCCode" << "0012345" << "678905" << view << "Label"
                                  << QVariant(QStringLiteral("Criterion"));
    }
    void entryTypedAroundAMenuStoredAsTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, heading);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        // The first half alone would name another label.
        f->exec("INSERT INTO UPCCodes (MFGCode, Manufacturer) VALUES ('12345', 'Criterion'), ('01234', 'Early')");
        open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->mnuNew_Click();
        w->txtTitle->setText("Around");
        auto *field = w->findChild<QLineEdit *>(box);
        if (field != w->txtUPCCode)
            w->txtUPCCode->setText("012345678905");
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, first);
        GlanceAtMenu(w.get(), Qt::Key(heading));
        QTest::keyClicks(field, second);
        QTest::keyClick(field, Qt::Key_Tab);
        w->mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 0);
        QCOMPARE(f->value(QStringLiteral("SELECT %1 FROM DVDs WHERE UPCCode = '012345678905'").arg(column)), stored);
    }

    // The price holds what the main window's price holds, on a file as on a server: an amount
    // beyond it is refused with the range, the DVD kept on screen in New, nothing stored.
    void priceKeepsTheMainWindowsLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // Null: refused
        QTest::newRow("at the limit") << "922337203685477" << QVariant(922337203685477.0);
        QTest::newRow("at the limit below zero") << "-922337203685477" << QVariant(-922337203685477.0);
        QTest::newRow("above the limit") << "922337203685478" << QVariant();
        QTest::newRow("16 digits") << "1000000000000000" << QVariant();
        QTest::newRow("20 digits") << "100000000000000000000" << QVariant();
    }
    void priceKeepsTheMainWindowsLimit()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        typeNewPricedDvd(typed);
        f->messages.clear();
        w->mnuSave_Click();
        const QVariant price = f->value("SELECT Price FROM DVDs WHERE UPCCode = '777'");
        if (stored.isNull()) {
            QCOMPARE(f->messages.boxes.size(), 1);
            QCOMPARE(f->messages.last().text, QStringLiteral("The Purchase Price must lie between "
                                                             "($922,337,203,685,477.00) and $922,337,203,685,477.00."));
            QCOMPARE(w->focusWidget(), w->txtPrice);
            QCOMPARE(gRecordMode[0], int(RecordModeNew));
            QCOMPARE(w->txtTitle->text(), QStringLiteral("Priced"));
            QVERIFY(!price.isValid());
            return;
        }
        QVERIFY2(f->messages.boxes.isEmpty(), qPrintable(f->messages.boxes.value(0).text));
        QCOMPARE(price.toDouble(), stored.toDouble());
    }

    // The number of discs follows the main window's rule: a whole number from 0 to 32767, however
    // it is written; anything else is refused with the range, the DVD kept on screen in New.
    void discsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        QTest::newRow("whole") << "3" << QVariant(3);
        QTest::newRow("blanks around") << " 3 " << QVariant(3);
        QTest::newRow("at the limit") << "32767" << QVariant(32767);
        QTest::newRow("beyond the limit") << "32768" << QVariant();
        QTest::newRow("exponent") << "1e1" << QVariant(10);
        QTest::newRow("plus sign") << "+3" << QVariant(3);
        QTest::newRow("minus zero") << "-0" << QVariant(0);
        QTest::newRow("with a point") << "3.0" << QVariant(3);
        QTest::newRow("fraction") << "2.5" << QVariant();
        QTest::newRow("negative") << "-1" << QVariant();
        QTest::newRow("blank inside") << "1 0" << QVariant();
    }
    void discsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        typeNewPricedDvd(QString());
        w->txtDiscs->setText(typed);
        f->messages.clear();
        w->mnuSave_Click();
        const QVariant discs = f->value("SELECT Discs FROM DVDs WHERE UPCCode = '777'");
        if (!stored.isValid()) {
            QCOMPARE(f->messages.boxes.size(), 1);
            QCOMPARE(f->messages.last().text, QStringLiteral("The Number of Discs must be a whole number from 0 to 32767."));
            QCOMPARE(w->focusWidget(), w->txtDiscs);
            QCOMPARE(gRecordMode[0], int(RecordModeNew));
            QVERIFY(!f->value("SELECT UPCCode FROM DVDs WHERE UPCCode = '777'").isValid());
            return;
        }
        QVERIFY2(f->messages.boxes.isEmpty(), qPrintable(f->messages.boxes.value(0).text));
        QCOMPARE(discs.toInt(), stored.toInt());
    }

    // A price beyond the limit stored before is kept by a save that leaves it as shown.
    void priceBeyondTheLimitStoredBeforeIsKept()
    {
        f->exec("UPDATE DVDs SET Price = 1e20 WHERE UPCCode = '333'");
        open();
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Alien"));
        QCOMPARE(w->txtPrice->text(), QStringLiteral("$100,000,000,000,000,000,000.00"));
        w->mnuModify_Click();
        w->txtStars->setText("Sigourney Weaver, Tom Skerritt");
        f->messages.clear();
        w->mnuSave_Click();
        QVERIFY2(f->messages.boxes.isEmpty(), qPrintable(f->messages.boxes.value(0).text));
        QCOMPARE(f->value("SELECT Stars FROM DVDs WHERE UPCCode = '333'").toString(),
                 QStringLiteral("Sigourney Weaver, Tom Skerritt"));
        QCOMPARE(f->value("SELECT Price FROM DVDs WHERE UPCCode = '333'").toDouble(), 1e20);
    }

    // A price typed in the user's locale, shown in the money format as the box is left: a decimal
    // comma in Germany; where the decimal sign is ".", a comma that does not stand between
    // thousands is refused, not dropped. A shown price left again keeps its value.
    void priceTypedInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("stored"); // Null: refused
        QTest::newRow("de_DE decimal comma") << "de_DE" << "12,50" << "$12.50" << QVariant(12.5);
        QTest::newRow("de_DE thousands") << "de_DE" << "1.250" << "$1,250.00" << QVariant(1250.0);
        QTest::newRow("de_DE shown") << "de_DE" << "$1,250.00" << "$1,250.00" << QVariant(1250.0);
        QTest::newRow("C decimal comma") << "C" << "12,50" << "12,50" << QVariant();
        QTest::newRow("C a tenth") << "C" << "1,5" << "1,5" << QVariant();
        QTest::newRow("C thousands") << "C" << "1,234.56" << "$1,234.56" << QVariant(1234.56);
        QTest::newRow("C shown") << "C" << "$1,250.00" << "$1,250.00" << QVariant(1250.0);
    }
    void priceTypedInTheUsersLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, stored);
        const UsersLocale usersLocale(locale);
        typeNewPricedDvd(typed);
        QCOMPARE(w->txtPrice->text(), shown);
        leave(w->txtPrice);
        QCOMPARE(w->txtPrice->text(), shown);
        w->mnuSave_Click();
        const QVariant price = f->value("SELECT Price FROM DVDs WHERE UPCCode = '777'");
        if (stored.isNull()) {
            QCOMPARE(f->messages.boxes.size(), 1);
            QCOMPARE(f->messages.last().text, QStringLiteral("The Purchase Price must be an amount."));
            QCOMPARE(gRecordMode[0], int(RecordModeNew));
            QVERIFY(!price.isValid());
            return;
        }
        QCOMPARE(f->messages.boxes.size(), 0);
        QCOMPARE(price.toDouble(), stored.toDouble());
    }

    void modifyKeepsTimeAndChecksEntries()
    {
        // A price to a fraction of a cent: the box shows it to the cent, the save keeps it whole.
        f->exec("UPDATE DVDs SET Price = 1234.5678 WHERE UPCCode = '111'");
        open();
        w->RecordData(4); // Zulu: no time stored
        w->RecordData(2); // The Matrix
        w->mnuModify_Click();
        QCOMPARE(gRecordMode[0], int(RecordModeModify));
        w->txtTime->clear();
        w->txtDiscs->setText("two");
        w->mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 1);
        QCOMPARE(gRecordMode[0], int(RecordModeModify));
        QCOMPARE(f->value("SELECT Discs FROM DVDs WHERE UPCCode = '111'").toInt(), 1);
        w->txtDiscs->setText("3");
        w->txtViewDate->setText("12/24/2022");
        w->mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 1);
        QCOMPARE(f->value("SELECT Discs FROM DVDs WHERE UPCCode = '111'").toInt(), 3);
        QCOMPARE(f->value("SELECT Time FROM DVDs WHERE UPCCode = '111'").toTime(), QTime(2, 15));
        QCOMPARE(f->value("SELECT Price FROM DVDs WHERE UPCCode = '111'").toDouble(), 1234.5678);
        QCOMPARE(w->txtTitle->text(), QStringLiteral("The Matrix"));
        QCOMPARE(items(w->lstViewDate), (QStringList{"12/24/2022", "03/04/2021", "01/05/2020"}));
    }

    // What another user or program did meanwhile refuses the save in words; the edit stays.
    void saveRefused_data()
    {
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("changed, edit kept") << "UPDATE DVDs SET Stars = 'Theirs' WHERE UPCCode = '111'"
                                            << "Another user has changed this record" << int(vbNo) << "Mine";
        QTest::newRow("changed, stored shown") << "UPDATE DVDs SET Stars = 'Theirs' WHERE UPCCode = '111'"
                                               << "Another user has changed this record" << int(vbYes) << "Theirs";
        QTest::newRow("deleted, the rest shown") << "DELETE FROM DVDs WHERE UPCCode = '111'"
                                                 << "Another user has deleted this record" << int(vbYes)
                                                 << "Michael Caine";
        QTest::newRow("locked by another program") << "BEGIN EXCLUSIVE" << "The catalogue '" << int(vbOK) << "Mine";
    }
    void saveRefused()
    {
        QFETCH(QString, otherUser);
        QFETCH(QString, said);
        QFETCH(int, answer);
        QFETCH(QString, shownAfter);
        open();
        w->RecordData(4);
        w->RecordData(2); // The Matrix
        w->mnuModify_Click();
        w->txtStars->setText(QStringLiteral("Mine"));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(f->folder.filePath(QStringLiteral("ZorvaksDB.mdb")));
            QVERIFY(other.open());
            QSqlQuery query(other);
            QVERIFY(query.exec(otherUser));
            f->messages.clear();
            f->messages.answer(answer);
            w->mnuSave_Click();
            query.exec(QStringLiteral("ROLLBACK"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(f->messages.boxes.size(), 1);
        QVERIFY2(f->messages.last().text.startsWith(said), qPrintable(f->messages.last().text));
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtStars->text(), shownAfter);
        QCOMPARE(gRecordMode[0], int(shownAfter == u"Mine" ? RecordModeModify : RecordModeView));
        QVERIFY(f->value("SELECT Stars FROM DVDs WHERE Stars = 'Mine'").isNull());
        if (said.startsWith(u"Another user has deleted"))
            QCOMPARE(gRecordCount[0], 3);
    }

    // A Modify adds no row: without a row to return to, the save shows the first DVD and the
    // count stays.
    void modifyWithoutBookmarkKeepsCount()
    {
        open();
        w->RecordData(3);
        w->mnuModify_Click();
        gRecordBookmark[0] = QVariant();
        w->txtStars->setText("Changed");
        w->mnuSave_Click();
        QCOMPARE(f->value("SELECT COUNT(*) FROM DVDs WHERE Stars = 'Changed'").toInt(), 1);
        QCOMPARE(gRecordMode[0], int(RecordModeView));
        QCOMPARE(gRecordCount[0], 4);
        QCOMPARE(gRecordPosition[0], 1);
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Alien"));
    }

    void deleteLowersCount()
    {
        open();
        f->messages.answer(vbYes);
        w->mnuDelete_Click();
        QCOMPARE(f->value("SELECT COUNT(*) FROM DVDs").toInt(), 3);
        QCOMPARE(gRecordCount[0], 3);
        QCOMPARE(w->txtTitle->text(), QStringLiteral("A beautiful mind"));
    }

    void emptyTable()
    {
        f->exec("DELETE FROM DVDs");
        open();
        QCOMPARE(gRecordMode[0], int(RecordModeEmpty));
        QCOMPARE(f->messages.boxes.size(), 1);
        QVERIFY(f->messages.last().text.startsWith("There are no matching records in the Database"));
        QVERIFY(enabled("new") && !enabled("modify") && !enabled("delete") && !enabled("print"));
        w->mnuNew_Click();
        QCOMPARE(gRecordCount[0], 0);
        w->txtUPCCode->setText("999");
        w->txtTitle->setText("First");
        w->mnuSave_Click();
        QCOMPARE(gRecordCount[0], 1);
        QCOMPARE(gRecordMode[0], int(RecordModeView));
        QCOMPARE(w->txtTitle->text(), QStringLiteral("First"));
    }

    // The window works in the main window's page slot and leaves it as it found it.
    void slotSnapshot()
    {
        gFormIndex = FormIndexTracks;
        gRecordMode[1] = RecordModeModify;
        gRecordCount[1] = 17;
        gRecordPosition[1] = 9;
        gRecordBookmark[1] = QStringLiteral("album");
        gDataChanged = true;
        open();
        QCOMPARE(w->recordSlot(), int(FormIndexTracks));
        QCOMPARE(gRecordCount[1], 4);
        QVERIFY(!gDataChanged);
        // The page-0 rules follow the window into slot 1.
        w->mnuModify_Click();
        QVERIFY(!w->txtTitle->isReadOnly());
        f->messages.answer(vbYes);
        w->mnuCancel_Click();
        w->Return();
        QCOMPARE(gFormIndex, int(FormIndexTracks));
        QCOMPARE(gRecordMode[1], int(RecordModeModify));
        QCOMPARE(gRecordCount[1], 17);
        QCOMPARE(gRecordPosition[1], 9);
        QCOMPARE(gRecordBookmark[1], QVariant(QStringLiteral("album")));
        QVERIFY(gDataChanged);
    }

    // Return with unsaved changes asks; No keeps the window and the typed values.
    void returnAsks()
    {
        open();
        w->mnuModify_Click();
        w->txtStars->setText("Nobody");
        f->messages.answer(vbNo);
        w->Return();
        QVERIFY(f->windows.unloaded.isEmpty());
        QCOMPARE(w->txtStars->text(), QStringLiteral("Nobody"));
        // A window opened over it (the about box) keeps the edits.
        w->Form_Activate();
        QCOMPARE(w->txtStars->text(), QStringLiteral("Nobody"));
        QCOMPARE(gRecordMode[0], int(RecordModeModify));
        f->messages.answer(vbYes);
        w->Return();
        QCOMPARE(f->windows.unloaded, QStringList{"frmDVDFile"});
    }

    // Each command item of the menus shows the key its toolbar button answers to, with its caption
    // left as the item's name; the key runs the command once, and nothing while the record mode
    // disables the command (the menu item with it).
    void menuItemsShowTheirKeys()
    {
        open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QHash<QString, QKeySequence::StandardKey> keyed{
            {"mnuNew", QKeySequence::New},         {"mnuSave", QKeySequence::Save},
            {"mnuPrint", QKeySequence::Print},     {"mnuFindFirst", QKeySequence::Find},
            {"mnuFindNext", QKeySequence::FindNext}, {"mnuExit", QKeySequence::Quit},
            {"mnuReturn", QKeySequence::Close}};
        const MenuKeys shown = MenuKeysOf(w.get());
        QCOMPARE(shown.misnamed, QStringList());
        QHash<QString, QKeySequence> expected;
        // A command the desktop gives no key (Quit on some desktops) shows none.
        for (auto it = keyed.cbegin(); it != keyed.cend(); ++it)
            if (const QKeySequence key(it.value()); !key.isEmpty())
                expected.insert(it.key(), key);
        QCOMPARE(shown.keys, expected);

        int runs = 0;
        connect(WindowToolbar(w.get()), &QToolBar::actionTriggered, w.get(), [&runs] { ++runs; });
        QAction *mnuNew = w->findChild<QAction *>("mnuNew");
        QVERIFY(mnuNew->isEnabled());
        QTest::keyClick(w->txtTitle, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(runs, 1);
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QVERIFY(!mnuNew->isEnabled());
        QTest::keyClick(w->txtTitle, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(runs, 1);
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QCOMPARE(f->messages.boxes.size(), 0);
    }

    // Leaving the UPC box: only an EAN that holds a UPC-A (it begins with "00") gives that UPC; a
    // European EAN is kept as typed, and so is it when saved.
    void upcCodeEntryForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("EAN holding a UPC-A") << "0012345678905" << "012345678905";
        QTest::newRow("European EAN") << "4006381333931" << "4006381333931";
        QTest::newRow("EAN, second digit 0") << "1012345678901" << "1012345678901";
        QTest::newRow("EAN") << "1212345678905" << "1212345678905";
        QTest::newRow("UPC-A") << "012345678901" << "012345678901";
    }
    void upcCodeEntryForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        open();
        w->mnuNew_Click();
        w->txtUPCCode->setText(typed);
        leave(w->txtUPCCode);
        QCOMPARE(w->txtUPCCode->text(), kept);
        w->txtTitle->setText(QStringLiteral("Barcode"));
        w->mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 0);
        QCOMPARE(f->value(QStringLiteral("SELECT UPCCode FROM DVDs WHERE Title = 'Barcode'")).toString(), kept);
    }

    // The UPC exit rule: an EAN that holds a UPC-A gives it; in new mode an empty label is
    // taken from the manufacturer table, in modify mode it is not.
    void upcCodeExitRule()
    {
        f->exec("INSERT INTO UPCCodes (MFGCode, Manufacturer) VALUES ('12345', 'Criterion')");
        open();
        w->mnuNew_Click();
        w->txtUPCCode->setText("0012345678905");
        leave(w->txtUPCCode);
        QCOMPARE(w->txtUPCCode->text(), QStringLiteral("012345678905"));
        QCOMPARE(w->txtLabel->text(), QStringLiteral("Criterion"));
        f->messages.answer(vbYes);
        w->mnuCancel_Click();
        w->mnuModify_Click();
        w->txtLabel->clear();
        w->txtUPCCode->setText("1212345678905");
        leave(w->txtUPCCode);
        QCOMPARE(w->txtUPCCode->text(), QStringLiteral("1212345678905"));
        QVERIFY(w->txtLabel->text().isEmpty());
    }

    // A scanner's 48 characters typed into the box, which holds 20: the entry is emptied with a
    // beep when the box is left, not kept cut. A code that fits stays.
    void upcScanEmptied()
    {
        open();
        w->mnuNew_Click();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->txtUPCCode->setFocus();
        QTRY_VERIFY(w->txtUPCCode->hasFocus());
        QTest::keyClicks(w->txtUPCCode, QString(48, u'7'));
        QCOMPARE(w->txtUPCCode->text().size(), w->txtUPCCode->maxLength());
        f->messages.beeps = 0;
        w->txtTitle->setFocus();
        QTRY_VERIFY(w->txtTitle->hasFocus());
        QVERIFY(w->txtUPCCode->text().isEmpty());
        QCOMPARE(f->messages.beeps, 1);

        w->txtUPCCode->setFocus();
        QTRY_VERIFY(w->txtUPCCode->hasFocus());
        QTest::keyClicks(w->txtUPCCode, QStringLiteral("012345678905"));
        w->txtTitle->setFocus();
        QTRY_VERIFY(w->txtTitle->hasFocus());
        QCOMPARE(w->txtUPCCode->text(), QStringLiteral("012345678905"));
        QCOMPARE(f->messages.beeps, 1);
    }

    // A changed code is the DVD's new key; its viewing dates stay under the old code.
    void changedCodeKeepsViewingDates()
    {
        open();
        w->RecordData(3);
        w->RecordData(3); // The Matrix
        w->mnuModify_Click();
        w->txtUPCCode->setText("119");
        w->mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 0);
        QCOMPARE(w->txtTitle->text(), QStringLiteral("The Matrix"));
        QCOMPARE(w->txtUPCCode->text(), QStringLiteral("119"));
        QVERIFY(items(w->lstViewDate).isEmpty());
        QCOMPARE(f->value("SELECT COUNT(*) FROM DVDs WHERE UPCCode = '111'").toInt(), 0);
        QCOMPARE(f->value("SELECT COUNT(*) FROM LastViewed WHERE UPCCode = '111'").toInt(), 2);
    }

    // The cover is the picture named by the UPC code, fitted into the designed box; no file, no picture.
    void coverPicture()
    {
        QVERIFY(QDir(f->folder.path()).mkpath(QStringLiteral("Graphics")));
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(f->folder.filePath(QStringLiteral("Graphics/111.jpg"))));
        open();
        QVERIFY(w->imgFrontCover->isHidden()); // Alien has none
        w->RecordData(3);
        w->RecordData(3); // The Matrix
        QVERIFY(!w->imgFrontCover->isHidden());
        QVERIFY(!w->imgFrontCover->pixmap().isNull());
        const QWidget *box = w->imgFrontCover->parentWidget();
        QVERIFY(box->rect().contains(w->imgFrontCover->geometry()));
        QVERIFY(w->imgFrontCover->width() > w->imgFrontCover->height());
        QVERIFY(w->lblMore[1]->isHidden());
        w->mnuNew_Click();
        QVERIFY(w->imgFrontCover->isHidden());
    }

    // Print opens the report menu for this window, with no tape chosen; the window is back on the
    // first DVD of the full list afterwards.
    void printThroughReportMenu()
    {
        open();
        w->RecordData(4);
        gCurrentTapeNumber = QStringLiteral("T7");
        QString form;
        QString tape = QStringLiteral("unchanged");
        windowSeams().reportMenu = [&form, &tape] {
            form = gReportForm;
            tape = gCurrentTapeNumber;
        };
        w->mnuPrint_Click();
        windowSeams().reportMenu = nullptr;
        QCOMPARE(form, QStringLiteral("frmDVDFile"));
        QVERIFY(tape.isEmpty());
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Alien"));
        QCOMPARE(gRecordMode[0], int(RecordModeView));
    }

    void findFirst_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        QTest::newRow("title part") << 0 << "ien" << "Alien";
        QTest::newRow("title apostrophe") << 0 << "Ma'rix" << "The Matrix";
        QTest::newRow("title article") << 0 << "The Matrix" << "";
        QTest::newRow("stars") << 1 << "crowe" << "A beautiful mind";
        QTest::newRow("upc") << 3 << "111" << "The Matrix";
        QTest::newRow("upc percent") << 3 << "1%11" << "The Matrix";
        QTest::newRow("upc part") << 3 << "11" << "";
        QTest::newRow("upc apostrophe") << 3 << "1'1" << "";
        // A character beyond the first 65,536 is one character, found whole.
        QTest::newRow("title emoji") << 0 << "🎸" << "Rock 🎸 On";
        QTest::newRow("title text and emoji") << 0 << "rock 🎸" << "Rock 🎸 On";
        QTest::newRow("title apostrophe for an emoji") << 0 << "Rock ' On" << "Rock 🎸 On";
        QTest::newRow("title another emoji") << 0 << "🎹" << "";
        QTest::newRow("stars CJK extension B") << 1 << "𠮷" << "Rock 🎸 On";
    }
    void findFirst()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QString, found);
        f->exec("INSERT INTO DVDs (UPCCode, Title, Stars, Type, WideScreen, [B&W], BlueRay, Mono) "
                "VALUES ('555', 'Rock 🎸 On', 'Ann 𠮷 Lee', 14, 0, 0, 0, 0)");
        open();
        w->RecordData(4);
        // A miss opens the dialog again; cancelling it ends on the first DVD of the full list.
        scriptSearches({{option, text}, {0, QString()}});
        w->mnuFindFirst_Click();
        if (found.isEmpty()) {
            QCOMPARE(f->messages.boxes.size(), 1);
            QString bare = QString(text).replace(u'\'', u'_');
            if (option == 3)
                bare.remove(u'%');
            QCOMPARE(f->messages.last().text,
                     "No information found for '" + bare + "'\r\nBe sure the correct key and search function were specified");
            QCOMPARE(w->txtTitle->text(), QStringLiteral("Alien"));
        } else {
            QCOMPARE(f->messages.boxes.size(), 0);
            QCOMPARE(w->txtTitle->text(), found);
        }
    }

    void findNext()
    {
        f->exec("UPDATE DVDs SET Stars = 'Ann Smith' WHERE UPCCode IN ('333', '444')");
        open();
        // Before a search of its own: the next DVD, whatever the main window left.
        gSearchCriteria = QStringLiteral("CDNumber='X1'");
        w->mnuFindNext_Click();
        QCOMPARE(w->txtTitle->text(), QStringLiteral("A beautiful mind"));
        scriptSearches({{1, "smith"}});
        w->mnuFindFirst_Click();
        QCOMPARE(w->txtTitle->text(), QStringLiteral("Alien"));
        w->mnuFindNext_Click();
        QCOMPARE(w->txtTitle->text(), QStringLiteral("An Zulu"));
        const int beeps = f->messages.beeps;
        w->mnuFindNext_Click();
        QCOMPARE(w->txtTitle->text(), QStringLiteral("An Zulu"));
        QCOMPARE(f->messages.beeps, beeps + 1);
    }
};

ZV_TEST_MAIN(TestFrmDVDFile)
#include "tst_frmdvdfile.moc"
