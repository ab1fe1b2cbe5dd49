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
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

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

};

ZV_TEST_MAIN(TestQtMessages)
#include "tst_qtmessages.moc"
