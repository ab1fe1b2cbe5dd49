// Support mail and the trouble report after a fatal error, through a stand-in xdg-email.
#include "core/appglobals.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/supportmail.h"
#include "platform/mail.h"
#include "platform/vberror.h"
#include "scriptedmessages.h"
#include "standincommands.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QTest>
#include <memory>

using namespace zorvaks;

namespace {
// The expected texts of the boxes the support mail and the trouble report show.
const QString Address = QStringLiteral("support@example.org");
const QString Question = QStringLiteral("An error was detected the last time this application was run.\r\n"
                                        "Would you like to submit a trouble report "
                                        "(an active internet connection is required)");
const QString PressOk = QStringLiteral("Please press 'OK' after the message has been sent successfully.");
const QString ContactSupport =
    QStringLiteral("To Contact Technical Support, please send an email message to ") + Address;

// A mail system that refuses the logon, and counts sign-ons and messages.
class RefusingMail : public MailSystem {
public:
    bool refuseLogon = false;
    int signOns = 0;
    QList<MailMessage> sent;
    // Registered as the global mail system for as long as the object lives, and unregistered by
    // the destructor.
    RefusingMail() { setMailSystem(this); }
    ~RefusingMail() override { setMailSystem(nullptr); }
    // Counts every sign-on, including a refused one, and throws a VbError with MailLogonFailed
    // when refuseLogon is set.
    void signOn() override
    {
        ++signOns;
        if (refuseLogon)
            throw VbError(VbErr::MailLogonFailed, QStringLiteral("Login has failed"));
    }
    void send(const MailMessage &message) override { sent << message; }
};
} // namespace

class TestSupportMail : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestProgramFolder> folder;
    std::unique_ptr<test::ScriptedMessages> boxes;

    // Returns the texts of the boxes shown so far, in the order they were shown.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const test::ShownBox &box : boxes->boxes)
            texts << box.text;
        return texts;
    }

    // Writes a two-line error log to the program folder and sets gErrorLogText to the same lines
    // joined without their CRLFs; the report body carries that text in upper case.
    void writeErrorLog()
    {
        gErrorLogFile = folder->filePath("zorvaksError.log");
        QFile log(gErrorLogFile);
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("Unexpected Error in MAIN\r\nError:  91;  Object variable not set\r\n");
        gErrorLogText = "Unexpected Error in MAINError:  91;  Object variable not set";
    }

private slots:
    void init()
    {
        folder = std::make_unique<test::TestProgramFolder>();
        boxes = std::make_unique<test::ScriptedMessages>();
        gSupportEMail = Address;
        gMessageTitle = "Zorvaks Test";
    }
    void cleanup()
    {
        boxes.reset();
        folder.reset();
    }

    // An empty subject gives "Technical Support Inquiry: zorvaks", and any other is followed by "
    // - zorvaks". --body and --attach appear only when their values are non-empty, and the address
    // always comes last; a path with a blank is passed as one argument.
    void supportMailArguments_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("Help menu") << ""
                                   << ""
                                   << ""
                                   << QStringList{"--utf8", "--subject", "Technical Support Inquiry: zorvaks", Address};
        QTest::newRow("subject and body")
            << "Question"
            << "Hello\r\nthere"
            << "" << QStringList{"--utf8", "--subject", "Question - zorvaks", "--body", "Hello\r\nthere", Address};
        QTest::newRow("attachment with a blank")
            << "Log"
            << ""
            << "/tmp/my logs/x.log"
            << QStringList{"--utf8", "--subject", "Log - zorvaks", "--attach", "/tmp/my logs/x.log", Address};
    }
    void supportMailArguments()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, attachment);
        QFETCH(QStringList, arguments);
        test::StandInCommands commands;
        commands.add("xdg-email");
        // A successful send returns 0 with no box shown and the hourglass left off.
        QCOMPARE(SendSupportEMail(subject, body, attachment), 0);
        QCOMPARE(commands.arguments("xdg-email"), std::optional<QStringList>(arguments));
        QVERIFY(boxes->boxes.isEmpty());
        QVERIFY(!boxes->hourglass);
    }

    void noSupportAddressComposesNothing()
    {
        test::StandInCommands commands;
        commands.add("xdg-email");
        gSupportEMail.clear();
        writeErrorLog();
        // With no support address, the send returns -1, the report is never offered, no command
        // runs and the error log stays.
        QCOMPARE(SendSupportEMail("", "", ""), -1);
        QVERIFY(!OfferTroubleReport());
        QVERIFY(!commands.arguments("xdg-email"));
        QVERIFY(boxes->boxes.isEmpty());
        QVERIFY(QFile::exists(gErrorLogFile));
    }

    void failedMailTellsTheAddress()
    {
        test::StandInCommands commands;
        // A nonzero exit of the command counts as a failed send: -1 and one information box
        // telling the address.
        commands.add("xdg-email", "exit 3");
        QCOMPARE(SendSupportEMail("", "", ""), -1);
        QCOMPARE(boxTexts(), QStringList{ContactSupport});
        QCOMPARE(boxes->last().icon(), int(vbInformation));
        QCOMPARE(boxes->last().title, gMessageTitle);
    }

    void troubleReportSent()
    {
        test::StandInCommands commands;
        commands.add("xdg-email");
        writeErrorLog();
        boxes->answer(vbYes);
        QVERIFY(OfferTroubleReport());
        // A Yes to the question leads to the "press OK" box once the mail is composed.
        QCOMPARE(boxTexts(), (QStringList{Question, PressOk}));
        QCOMPARE(boxes->boxes.first().buttons(), int(vbYesNo));
        QCOMPARE(boxes->boxes.first().icon(), int(vbQuestion));
        const QStringList args = commands.arguments("xdg-email").value_or(QStringList());
        QCOMPARE(args.mid(0, 3), (QStringList{"--utf8", "--subject", "Unexpected Error - zorvaks"}));
        QCOMPARE(args.at(3), "--body");
        const QString body = args.at(4);
        QVERIFY(body.startsWith("NOTE: THIS REPORT SHOULD ALSO BE FORWARDED TO APPROPRIATE SUPPORT PERSONNEL\r\n\r\n"
                                "PLEASE FILL IN THE REQUESTED INFORMATION, BELOW\r\n\r\n"));
        QVERIFY(body.endsWith("Add any additional comments here: <ADDITIONAL COMMENTS>\r\n\r\n"
                              "Error Message: UNEXPECTED ERROR IN MAINERROR:  91;  OBJECT VARIABLE NOT SET"));
        // The error log is attached before the address; after the send the file is deleted and
        // gErrorLogText cleared.
        QCOMPARE(args.mid(5), (QStringList{"--attach", gErrorLogFile, Address}));
        QVERIFY(!QFile::exists(gErrorLogFile));
        QVERIFY(gErrorLogText.isEmpty());
    }

    void troubleReportDeclined()
    {
        test::StandInCommands commands;
        commands.add("xdg-email");
        writeErrorLog();
        boxes->answer(vbNo);
        QVERIFY(!OfferTroubleReport());
        QCOMPARE(boxTexts(), QStringList{Question});
        QVERIFY(!commands.arguments("xdg-email"));
        // Declining still deletes the error log, so the next start has nothing to offer.
        QVERIFY(!QFile::exists(gErrorLogFile));
        // The next start asks nothing.
        boxes->clear();
        QVERIFY(!OfferTroubleReport());
        QVERIFY(boxes->boxes.isEmpty());
    }

    void troubleReportThatFailsKeepsTheLog()
    {
        test::StandInCommands commands;
        commands.add("xdg-email", "exit 4");
        writeErrorLog();
        boxes->answer(vbYes);
        QVERIFY(!OfferTroubleReport());
        QCOMPARE(boxTexts(), (QStringList{Question, ContactSupport}));
        // A failed send keeps the error log, so the next start asks again.
        QVERIFY(QFile::exists(gErrorLogFile));
        // Offered again at the next start.
        boxes->clear();
        boxes->answer(vbNo);
        OfferTroubleReport();
        QCOMPARE(boxTexts(), QStringList{Question});
    }

    void refusedLogonKeepsTheLog()
    {
        RefusingMail mail;
        mail.refuseLogon = true;
        writeErrorLog();
        boxes->answer(vbYes);
        QVERIFY(!OfferTroubleReport());
        // The refused logon brings a "Canceled Login" box under the program title, then the
        // support address, and nothing is sent.
        QCOMPARE(boxTexts(), (QStringList{Question, "Canceled Login", ContactSupport}));
        QCOMPARE(boxes->boxes.at(1).title, gProgramTitle);
        QVERIFY(mail.sent.isEmpty());
        QVERIFY(QFile::exists(gErrorLogFile));
    }

    void secondMailReusesTheSession()
    {
        RefusingMail mail;
        QCOMPARE(SendSupportEMail("", "", ""), 0);
        QCOMPARE(SendSupportEMail("Again", "", ""), 0);
        // The second send reuses the session opened by the first, so there is only one sign-on.
        QCOMPARE(mail.signOns, 1);
        QCOMPARE(mail.sent.size(), 2);
    }

    void earlierErrorLogWithoutErrorLines()
    {
        test::StandInCommands commands;
        commands.add("xdg-email");
        writeErrorLog();
        gErrorLogText.clear();
        boxes->answer(vbYes);
        QVERIFY(OfferTroubleReport());
        // The five-empty-string fallback keeps at(4) valid when the command did not run, so the
        // check fails instead of indexing past the end; with gErrorLogText empty the body ends on
        // an empty "Error Message: ".
        QVERIFY(commands.arguments("xdg-email")
                    .value_or(QStringList{"", "", "", "", ""})
                    .at(4)
                    .endsWith("\r\n\r\nError Message: "));
    }
};

ZV_TEST_GUILESS_MAIN(TestSupportMail)
#include "tst_supportmail.moc"
