/*
 * Tests the search dialog as a user would work it. A window fills the option list, the dialog is
 * shown through the program's modal showing, and the test types and clicks inside it. A search
 * hands the chosen option's item code and the typed text, with apostrophes turned into '_', to
 * gSearchOption and gSearchArgument, and unloads the dialog. Cancel only hides the dialog and
 * keeps its text, while the title-bar close deletes it. Empty text or a negative code is refused
 * with a box, a beep and focus back on the field.
 */
#include "core/appglobals.h"
#include "core/corereset.h"
#include "core/sqldialect.h"
#include "framework/frameworkglobals.h"
#include "framework/frmsearch.h"
#include "framework/dialogresults.h"
#include "framework/statusbar.h"
#include "buttonnames.h"
#include "closebox.h"
#include "keyboardtypist.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Fills the dialog with options as a window does before showing it.
frmSearch *prepare(const QList<std::pair<QString, int>> &options)
{
    // frmSearch::instance gives the dialog that all calls share. The option list is cleared first,
    // so repeated calls do not pile up items.
    frmSearch *dialog = frmSearch::instance();
    dialog->cboSearchOption->clear();
    // Each option's code is stored as item data, so the search reports the code rather than the
    // list index.
    for (const auto &[text, code] : options)
        dialog->cboSearchOption->addItem(text, code);
    return dialog;
}

// The codes are 0, 1 and 3, so the third option's index 2 differs from its code.
const QList<std::pair<QString, int>> cdOptions = {
    {QStringLiteral("Search for CD Title"), 0},
    {QStringLiteral("Search for Artist/Composer"), 1},
    {QStringLiteral("Search for UPC Code"), 3},
};

} // namespace

class TestSearch : public QObject {
    Q_OBJECT

    ScriptedMessages *m_messages = nullptr;
    RecordingWindows *m_windows = nullptr;

    // Shows the dialog as the modal showing would and runs what the user does in it.
    void show(frmSearch *dialog, const std::function<void(frmSearch *)> &user)
    {
        // The handler runs inside showModal before show returns, so capturing dialog and user by
        // reference holds. It returns 0 as the modal result.
        m_windows->onShowModal = [&](QWidget *) -> int {
            dialog->show();
            // Waiting for exposure makes geometry and focus real before the user steps run. A
            // failure only warns, and the assertions then report the fault.
            if (!QTest::qWaitForWindowExposed(dialog))
                qWarning("the search dialog was not shown");
            user(dialog);
            return 0;
        };
        windows().showModal(dialog);
        // Runs any pending deferred deletes now, so a dialog unloaded during the showing is
        // already gone when the test checks it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        m_messages = new ScriptedMessages;
        m_windows = new RecordingWindows;
        ResetFrameworkGlobals();
        // The wildcards of the local catalogue, as after start-up.
        SetSQLGlobals(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;"));
        gFrameworkPauses = {0, 0};
        gDefaultStatusText = QStringLiteral("default text");
        gMessageTitle = QStringLiteral("CD Catalogue");
    }
    void cleanup()
    {
        // Deleting the shared dialog makes the next test's prepare work on a new one.
        delete frmSearch::instance();
        ResetCoreGlobals();
        delete m_windows;
        delete m_messages;
    }

    // At its opened size the boxes are as high as their text needs, and each is named by its
    // caption for a screen reader.
    void boxesWholeAndNamed()
    {
        frmSearch *dialog = prepare(cdOptions);
        show(dialog, [](frmSearch *d) {
            // Each box must be at least as tall as its size hint once it is shown. The failure
            // text names the box and both heights.
            for (QWidget *box : {static_cast<QWidget *>(d->cboSearchOption), static_cast<QWidget *>(d->SearchText)})
                QVERIFY2(box->height() >= box->sizeHint().height(),
                         qPrintable(QStringLiteral("%1 is %2 high, needs %3")
                                        .arg(box->objectName())
                                        .arg(box->height())
                                        .arg(box->sizeHint().height())));
            QCOMPARE(d->cboSearchOption->accessibleName(), QStringLiteral("Search Option"));
            QCOMPARE(d->SearchText->accessibleName(), QStringLiteral("Search Text"));
            // BadlyNamedControls lists the problems it finds, so an empty join means it found
            // none.
            QCOMPARE(BadlyNamedControls(d).join(u'\n'), QString());
        });
    }

    void handsOverTheTextWithTheWildcard_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expectedOption");
        QTest::addColumn<QString>("expectedArgument");
        // The typed apostrophe arrives as '_', and option 1 is delivered as its code 1.
        QTest::newRow("apostrophe") << 1 << "O'Brien" << 1 << "O_Brien";
        // Leading and trailing blanks are not trimmed from the argument.
        QTest::newRow("blanks kept") << 0 << "  Abbey Road " << 0 << "  Abbey Road ";
        // Selecting index 2 delivers code 3.
        QTest::newRow("code not position") << 2 << "0724" << 3 << "0724";
    }
    void handsOverTheTextWithTheWildcard()
    {
        QFETCH(int, option);
        QFETCH(QString, typed);
        QFETCH(int, expectedOption);
        QFETCH(QString, expectedArgument);
        frmSearch *dialog = prepare(cdOptions);
        show(dialog, [&](frmSearch *d) {
            // The dialog always opens on the first option.
            QCOMPARE(d->cboSearchOption->currentIndex(), 0);
            d->cboSearchOption->setCurrentIndex(option);
            QTest::keyClicks(d->SearchText, typed);
            // cmdOption[2] is the search button.
            QTest::mouseClick(d->cmdOption[2], Qt::LeftButton);
        });
        QCOMPARE(gSearchOption, expectedOption);
        QCOMPARE(gSearchArgument, expectedArgument);
        QVERIFY(m_messages->boxes.isEmpty());
        // A successful search unloads the dialog, which is recorded by its name.
        QCOMPARE(m_windows->unloaded, QStringList{QStringLiteral("frmSearch")});
        // A search unloads the dialog: the next showing starts empty.
        QCOMPARE(prepare(cdOptions)->SearchText->text(), QString());
    }

    void refusesWhatCannotBeSearched_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // Text made only of blanks is refused just like no text.
        QTest::newRow("blank text") << 0 << "   "
                                    << "You must specify a search argument"
                                    << "SearchText";
        QTest::newRow("no text") << 0 << ""
                                 << "You must specify a search argument"
                                 << "SearchText";
        // The single option's code of -1 triggers the option check.
        QTest::newRow("negative option") << -1 << "Abba"
                                         << "You must specify a search option"
                                         << "cboSearchOption";
    }
    void refusesWhatCannotBeSearched()
    {
        QFETCH(int, code);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        frmSearch *dialog = prepare({{QStringLiteral("Search somewhere"), code}});
        show(dialog, [&](frmSearch *d) {
            QTest::keyClicks(d->SearchText, typed);
            QTest::mouseClick(d->cmdOption[2], Qt::LeftButton);
            // The refused dialog stays open, and focus goes back to the field named by focused.
            // QTRY waits because the focus change may only arrive through the event loop.
            QVERIFY(d->isVisible());
            QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focused);
        });
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text, message);
        QCOMPARE(m_messages->last().title, QStringLiteral("CD Catalogue"));
        QCOMPARE(m_messages->last().icon(), int(vbExclamation));
        QCOMPARE(m_messages->beeps, 1);
        QCOMPARE(gSearchArgument, QString());
        // The code still reaches gSearchOption when the search is refused, while the argument
        // stays empty.
        QCOMPARE(gSearchOption, code);
        QVERIFY(m_windows->unloaded.isEmpty());
    }

    void cancelKeepsTheTextForTheNextShowing()
    {
        frmSearch *dialog = prepare(cdOptions);
        show(dialog, [](frmSearch *d) {
            d->cboSearchOption->setCurrentIndex(2);
            QTest::keyClicks(d->SearchText, QStringLiteral("Beatles"));
            // cmdReturn hides the dialog without unloading it, so the same instance keeps the
            // typed text.
            QTest::mouseClick(d->cmdReturn, Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(gSearchArgument, QString());
        QCOMPARE(frmSearch::instance(), dialog);
        // Seeding a left-over argument shows that the next showing clears it.
        gSearchArgument = QStringLiteral("left over");
        show(dialog, [](frmSearch *d) {
            QCOMPARE(d->SearchText->text(), QStringLiteral("Beatles"));
            // The option goes back to the first entry, while the text is kept.
            QCOMPARE(d->cboSearchOption->currentIndex(), 0);
            QCOMPARE(gSearchArgument, QString());
            d->hide();
        });
    }

    void closingFromTheTitleBarCancels()
    {
        frmSearch *dialog = prepare(cdOptions);
        // The QPointer turns null once the dialog is deleted, showing that the close box unloaded
        // it completely.
        QPointer<frmSearch> guard(dialog);
        show(dialog, [](frmSearch *d) {
            QTest::keyClicks(d->SearchText, QStringLiteral("Abba"));
            ClickCloseBox(d);
        });
        QCOMPARE(gSearchArgument, QString());
        QVERIFY(!guard);
    }

    // Its picture buttons carry their tool tips as names, and it opens in the middle of the window
    // that called it.
    void namedButtonsCentredOnTheCaller()
    {
        QWidget caller;
        // The caller gets a known geometry, so the dialog's centre can be checked against the
        // caller's centre below.
        caller.setGeometry(100, 80, 700, 500);
        caller.show();
        QApplication::setActiveWindow(&caller);
        QVERIFY(QTest::qWaitForWindowActive(&caller));
        frmSearch *dialog = prepare(cdOptions);
        show(dialog, [&](frmSearch *d) {
            // UnnamedButtons lists the buttons that have no accessible name, so an empty join
            // means every button has one.
            QCOMPARE(UnnamedButtons(d).join(u','), QString());
            QCOMPARE(d->cmdReturn->accessibleName(), QStringLiteral("Cancel Search"));
            const QPoint offset = d->frameGeometry().center() - caller.frameGeometry().center();
            // Up to 4 pixels of Manhattan distance between the two frame centres is allowed.
            QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
            d->hide();
        });
    }

    void enterMovesToTheNextField()
    {
        frmSearch *dialog = prepare(cdOptions);
        show(dialog, [](frmSearch *d) {
            d->SearchText->setFocus();
            // Panel 1 of the status bar shows the help text of the focused control.
            QCOMPARE(d->StatusBar1->panelText(1),
                     QStringLiteral("Enter search argument described under 'Search Option'"));
            QTest::keyClicks(d->SearchText, QStringLiteral("Abba"));
            // Return in the text box only moves focus on: the dialog stays visible and no argument
            // is handed over.
            QTest::keyClick(d->SearchText, Qt::Key_Return);
            QVERIFY(d->isVisible());
            QVERIFY(!d->SearchText->hasFocus());
            // Enter moved on to the search button, which shows its own text.
            QVERIFY(d->cmdOption[2]->hasFocus());
            QCOMPARE(d->StatusBar1->panelText(1), QStringLiteral("Locate the specified record"));
            d->hide();
        });
        QCOMPARE(gSearchArgument, QString());
    }

    // An option is chosen by typing its text, blanks and all; its list stays closed.
    void optionChosenByItsText()
    {
        frmSearch *dialog = prepare(cdOptions);
        show(dialog, [](frmSearch *d) {
            d->cboSearchOption->setFocus();
            // The combo matches the typed prefix with its blanks and picks "Search for UPC Code"
            // without opening its list.
            QTest::keyClicks(d->cboSearchOption, QStringLiteral("Search for U"));
            QVERIFY(!d->cboSearchOption->view()->isVisible());
            QCOMPARE(d->cboSearchOption->currentText(), QStringLiteral("Search for UPC Code"));
            d->hide();
        });
    }

    // By keyboard alone: the text typed, Enter to the search button and Enter again searches;
    // Enter on the focused cancel button cancels.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("argument");
        // "\r" is Enter and "\t" is Tab. In the cancel row, Tab moves from the search button to
        // the cancel button, and Enter then presses it.
        QTest::newRow("search") << "Abba\r\r" << "Abba";
        QTest::newRow("cancel") << "Abba\r\t\r" << "";
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, keys);
        QFETCH(QString, argument);
        frmSearch *dialog = prepare(cdOptions);
        QPointer<frmSearch> guard(dialog);
        show(dialog, [&](frmSearch *d) {
            QApplication::setActiveWindow(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            d->SearchText->setFocus();
            KeyboardTypist::type(keys, 0, 30);
            // Waits until a search has deleted the dialog or a cancel has hidden it.
            QTRY_VERIFY(!guard || !d->isVisible());
        });
        QCOMPARE(gSearchArgument, argument);
        // A keyboard-only search stays on the first option, so the code is 0.
        if (!argument.isEmpty())
            QCOMPARE(gSearchOption, 0);
        // Only the search row unloads the dialog. Cancel leaves the unload list empty.
        QCOMPARE(m_windows->unloaded.isEmpty(), argument.isEmpty());
        QVERIFY(m_messages->boxes.isEmpty());
    }
};

ZV_TEST_MAIN(TestSearch)
#include "tst_search.moc"
