// The program's own message boxes and modal windows on the real widgets: the window that opened
// one gets the keyboard back when it closes, without a window manager to hand it back.
#include "platform/messages.h"
#include "platform/qtmessages.h"
#include "platform/windowservice.h"
#include "testmain.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <utility>

using namespace zorvaks;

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
    // opens, is passed over; a window unloaded while its box is up takes the box along, and the
    // question counts as not answered.
    void boxesBelongToNoWindowOnItsWay_data()
    {
        QTest::addColumn<bool>("unloadedWhileUp");
        QTest::newRow("window given the keyboard back, then unloaded") << false;
        QTest::newRow("window under the box, unloaded while it is up") << true;
    }
    void boxesBelongToNoWindowOnItsWay()
    {
        QFETCH(bool, unloadedWhileUp);
        QPointer<QWidget> window = new QWidget;
        window->resize(200, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QPointer<QWidget> owner;
        bool unloadNow = unloadedWhileUp;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, &user, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->isVisible())
                return;
            owner = box->parentWidget();
            if (std::exchange(unloadNow, false))
                QtWindowService().unload(window);
            else
                box->close();
        });
        user.start(20);
        if (!unloadedWhileUp) {
            // Answered: the window gets the keyboard back, then goes.
            QtMessages().msgBox(QStringLiteral("Saved"), vbOKOnly, {});
            QTRY_COMPARE(QApplication::activeWindow(), window.data());
            QtWindowService().unload(window);
        }
        const int answer = QtMessages().msgBox(QStringLiteral("Try again?"), vbOKCancel | vbQuestion, {});
        QCOMPARE(answer, int(vbCancel));
        QCOMPARE(owner.data(), unloadedWhileUp ? window.data() : nullptr);
        QTRY_VERIFY(!window);
    }

};

ZV_TEST_MAIN(TestQtMessages)
#include "tst_qtmessages.moc"
