// Mail through the desktop's xdg-email, started with an argument list.
#include "platform/mail.h"
#include "platform/vberror.h"
#include "standincommands.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QTest>

using namespace zorvaks;

class TestMail : public QObject {
    Q_OBJECT
private slots:
    void argumentsReachXdgEmailUnchanged_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QStringList>("expected");
        const QString subject = "Unexpected Error - zorvaks";
        const QString address = "help@example.org";
        const QString awkward = "Line 1\r\n\r\n$(rm -rf ~); `id` \"quoted\" 'single' & | > ;";
        // The body holds CR/LF, shell substitutions, quotes and redirection signs, and the path
        // holds a blank. Each still arrives as one unchanged argument, so no shell splits or
        // expands them.
        QTest::newRow("body and attachment")
            << awkward << "/tmp/with blank/zorvaksError.log"
            << QStringList{
                   "--utf8", "--subject", subject, "--body", awkward, "--attach", "/tmp/with blank/zorvaksError.log",
                   address};
        // An empty body and attachment leave out --body and --attach altogether instead of passing
        // empty values.
        QTest::newRow("subject only") << ""
                                      << "" << QStringList{"--utf8", "--subject", subject, address};
    }
    void argumentsReachXdgEmailUnchanged()
    {
        QFETCH(QString, body);
        QFETCH(QString, attachment);
        QFETCH(QStringList, expected);
        test::StandInCommands commands;
        commands.add("xdg-email");
        MailMessage message{"help@example.org", "help@example.org", "Unexpected Error - zorvaks", body, attachment};
        // The argument list is checked on its own first, and then send must pass exactly that list
        // to the program.
        QCOMPARE(XdgEmailArguments(message), expected);
        mailSystem().send(message);
        QCOMPARE(commands.arguments("xdg-email"), std::optional<QStringList>(expected));
    }

    void failureOfTheMailProgramIsAnError()
    {
        test::StandInCommands commands;
        // Here xdg-email exits with status 3, and send must turn that into a VbError numbered
        // MailFailure.
        commands.add("xdg-email", "exit 3");
        try {
            mailSystem().send({"a@b", "a@b", "s", "", ""});
            QFAIL("a failing xdg-email must raise an error");
        } catch (const VbError &error) {
            QCOMPARE(error.number(), VbErr::MailFailure);
        }
    }

    void mailProgramStayingInFrontIsHandedOver()
    {
        // xdg-email that starts the mail program itself returns only when that program ends.
        test::StandInCommands commands;
        // The command stays running for 30 seconds. With handOverSeconds at 1, send must return
        // well inside the 10-second bound while the command is still shown to have started.
        commands.add("xdg-email", "exec sleep 30 >/dev/null 2>&1");
        XdgEmail system;
        system.handOverSeconds = 1;
        QElapsedTimer clock;
        clock.start();
        system.send({"a@b", "a@b", "s", "", ""});
        QVERIFY(clock.elapsed() < 10000);
        // The arguments are present only if the command was run, so their presence alone is
        // checked.
        QVERIFY(commands.arguments("xdg-email"));
    }
};

ZV_TEST_GUILESS_MAIN(TestMail)
#include "tst_mail.moc"
