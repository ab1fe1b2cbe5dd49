// The program's own message boxes and modal windows on the real widgets: the window that opened
// one gets the keyboard back when it closes, without a window manager to hand it back.
#include "closebox.h"
#include "modaluser.h"
#include "platform/messages.h"
#include "platform/qtmessages.h"
#include "platform/windowservice.h"
#include "testmain.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <utility>

using namespace zorvaks;
using namespace zorvaks::test;

class TestQtMessages : public QObject {
    Q_OBJECT
private slots:
    void keyboardComesBackAfterAModalWindow_data()
    {
        using Opening = std::function<void()>;
        QTest::addColumn<Opening>("opening");
        QTest::newRow("message box") << Opening([] { QtMessages().msgBox(QStringLiteral("Not found"), vbOKOnly, {}); });
        QTest::newRow("two message boxes in a row") << Opening([] {
            QtMessages().msgBox(QStringLiteral("Saved"), vbOKOnly, {});
            QtMessages().msgBox(QStringLiteral("Add your purchase"), vbOKOnly, {});
        });
        QTest::newRow("input box") << Opening([] { QtMessages().inputBox(QStringLiteral("Value?"), {}, {}); });
        QTest::newRow("dialog") << Opening([] {
            QDialog dialog(QApplication::activeWindow());
            QtWindowService().showModal(&dialog);
        });
        QTest::newRow("file dialog") << Opening([] {
            QFileDialog dialog(QApplication::activeWindow());
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            QtWindowService().showModal(&dialog);
        });
        QTest::newRow("window shown modally") << Opening([] {
            QWidget search;
            search.resize(200, 100);
            QtWindowService().showModal(&search);
        });
    }
    void keyboardComesBackAfterAModalWindow()
    {
        QFETCH(std::function<void()>, opening);
        // No window manager hands the keyboard back here, as on a bare X display.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLineEdit(&window);
        auto *field = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The user closes each modal window as soon as it shows.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, &closer, [] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isActiveWindow())
                modal->close();
        });
        closer.start(20);
        opening();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTRY_VERIFY(field->hasFocus());
    }

    // A box belongs to the window the user works in, never to one on its way out, whose deletion
    // would take the box with it: the window last given the keyboard back, unloaded before the box
    // opens, is passed over, and the user sees the box and answers it; a window unloaded while its
    // box is up takes the box along, and the question counts as not answered.
    void boxesBelongToNoWindowOnItsWay_data()
    {
        QTest::addColumn<bool>("unloadedWhileUp");
        QTest::newRow("window given the keyboard back, then unloaded") << false;
        QTest::newRow("window under the box, unloaded while it is up") << true;
    }
    void boxesBelongToNoWindowOnItsWay()
    {
        QFETCH(bool, unloadedWhileUp);
        QPointer<QWidget> window = ShowWorkingWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        bool seen = false;
        bool ownedByWindow = false;
        bool unloadNow = unloadedWhileUp;
        const ModalUser<QMessageBox> user([&](QMessageBox *box) {
            seen = true;
            ownedByWindow = window && box->parentWidget() == window.data();
            if (std::exchange(unloadNow, false))
                QtWindowService().unload(window);
            else
                box->button(QMessageBox::Ok)->click(); // what a box closed unanswered never answers
            return false;
        });
        if (!unloadedWhileUp) {
            // Answered: the window gets the keyboard back, then goes.
            QtMessages().msgBox(QStringLiteral("Saved"), vbOKOnly, {});
            QTRY_COMPARE(QApplication::activeWindow(), window.data());
            QtWindowService().unload(window);
        }
        const int answer = QtMessages().msgBox(QStringLiteral("Try again?"), vbOKCancel | vbQuestion, {});
        QVERIFY(seen);
        QCOMPARE(ownedByWindow, unloadedWhileUp);
        QCOMPARE(answer, int(unloadedWhileUp ? vbCancel : vbOK));
        QTRY_VERIFY(!window);
    }

    // A box closed without a button answers as its Escape does, however it was closed: never the
    // answer that goes ahead, though that is the default button here (Yes of "delete this record?").
    void boxClosedUnansweredGoesNoFurther_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("way");
        const std::pair<const char *, std::pair<int, int>> boxes[] = {
            {"OK", {vbOKOnly, vbOK}},
            {"OK/Cancel", {vbOKCancel, vbCancel}},
            {"Abort/Retry/Ignore", {vbAbortRetryIgnore, vbAbort}},
            {"Yes/No/Cancel", {vbYesNoCancel, vbCancel}},
            {"Yes/No", {vbYesNo, vbNo}},
            {"Retry/Cancel", {vbRetryCancel, vbCancel}},
        };
        for (const auto &[name, box] : boxes)
            for (const char *way : {"Escape", "close box", "gone with its window"})
                QTest::addRow("%s, %s", name, way) << box.first << box.second << QString::fromLatin1(way);
    }
    void boxClosedUnansweredGoesNoFurther()
    {
        QFETCH(int, style);
        QFETCH(int, answer);
        QFETCH(QString, way);
        QPointer<QWidget> window = ShowWorkingWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const ModalUser<QMessageBox> user([&](QMessageBox *box) {
            if (way == u"Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (way == u"close box")
                ClickCloseBox(box);
            else
                QtWindowService().unload(window);
            return true;
        });
        QCOMPARE(QtMessages().msgBox(QStringLiteral("Delete this record?"), style | vbDefaultButton1, {}), answer);
        QCOMPARE(escapeAnswerOfStyle(style), answer);
        delete window;
    }
};

ZV_TEST_MAIN(TestQtMessages)
#include "tst_qtmessages.moc"
