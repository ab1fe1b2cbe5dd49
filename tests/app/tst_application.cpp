// Errors that escape an event handler reach the fatal-error path with the handler's location.
#include "app/application.h"
#include "core/appglobals.h"
#include "platform/vberror.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testprogramfolder.h"

#include <QPushButton>
#include <QTest>

using namespace zorvaks;

namespace {
// An event type of the test's own, so that only the event sent below makes the button's handler
// fail.
const QEvent::Type Throwing = QEvent::Type(QEvent::User + 1);

// A button whose handler fails as the given code says.
class FailingButton : public QPushButton {
public:
    std::function<void()> fail;
    using QPushButton::QPushButton;

protected:
    // The failure throws before QPushButton::event runs, so the error leaves the widget's handler
    // the way an escaping error would.
    bool event(QEvent *e) override
    {
        if (e->type() == Throwing)
            fail();
        return QPushButton::event(e);
    }
};
} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void escapedErrorsAreReportedWithTheirLocation_data()
    {
        QTest::addColumn<bool>("vbError");
        QTest::addColumn<QString>("errorLine");
        // Each row gives how the handler fails and the error line expected: a run-time error keeps
        // its number and text, while any other C++ exception is reported as error 51 with its
        // what() text.
        QTest::newRow("run-time error") << true << "Error:  3022;  The changes were not successful";
        QTest::newRow("C++ exception") << false << "Error:  51;  map::at";
    }
    void escapedErrorsAreReportedWithTheirLocation()
    {
        QFETCH(bool, vbError);
        QFETCH(QString, errorLine);
        test::TestProgramFolder folder;
        test::ScriptedMessages messages;
        test::RecordingWindows windows;
        QWidget window;
        // The window's and the button's object names make up the location "frmDVD:cmdSave" that
        // the message must name.
        window.setObjectName("frmDVD");
        FailingButton button("Save", &window);
        button.setObjectName("cmdSave");
        button.fail = [vbError] {
            if (vbError)
                throw VbError(VbErr::DuplicateKey, "The changes were not successful");
            throw std::out_of_range("map::at");
        };

        QEvent event(Throwing);
        std::optional<int> ended;
        try {
            // The fatal-error path ends the program by throwing ProgramEnded, which carries the
            // exit code checked below.
            QCoreApplication::sendEvent(&button, &event);
        } catch (const ProgramEnded &e) {
            ended = e.exitCode;
        }
        QCOMPARE(ended, std::optional<int>(1));
        QCOMPARE(messages.boxes.size(), 1);
        QVERIFY2(messages.last().text.startsWith("Unexpected Error in frmDVD:cmdSave\r\n" + errorLine + "\r\n"),
                 qPrintable(messages.last().text));
    }
};

int main(int argc, char **argv)
{
    // The program's application object, not a plain QApplication, so that errors escaping the
    // event go through the handling under test.
    ZorvaksApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
