/*
 * Tests MsgBox, InputBox, Beep and DoEvents against a ScriptedMessages object made in each slot.
 * The object hands out queued answers and records the boxes, input boxes, beeps and yields for the
 * checks. With no answer queued, a box returns its default button.
 */
#include "platform/messages.h"
#include "scriptedmessages.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswerReachesCaller()
    {
        test::ScriptedMessages script;
        script.answer(vbNo);
        // The style is a sum of flags, and buttons() and icon() must split out vbYesNo and
        // vbQuestion again.
        const int answer = MsgBox(QStringLiteral("Abandon changes?\nReally"), vbYesNo + vbQuestion + vbDefaultButton2,
                                  QStringLiteral("Title"));
        QCOMPARE(answer, int(vbNo));
        QCOMPARE(script.boxes.size(), 1);
        QCOMPARE(script.last().text, QStringLiteral("Abandon changes?\nReally"));
        QCOMPARE(script.last().title, QStringLiteral("Title"));
        QCOMPARE(script.last().buttons(), int(vbYesNo));
        QCOMPARE(script.last().icon(), int(vbQuestion));
    }

    void unscriptedBoxTakesDefaultButton_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("expected");
        // With no answer queued, the default flag picks the result. On Yes/No, vbDefaultButton2
        // gives No; on OK/Cancel it gives Cancel; on Yes/No/Cancel, vbDefaultButton3 gives Cancel.
        // With no flag, the first button is taken, and vbCritical does not change the choice.
        QTest::newRow("ok only") << int(vbOKOnly) << int(vbOK);
        QTest::newRow("yes/no default 2") << int(vbYesNo + vbDefaultButton2) << int(vbNo);
        QTest::newRow("ok/cancel default 2") << int(vbOKCancel + vbCritical + vbDefaultButton2) << int(vbCancel);
        QTest::newRow("yes/no/cancel default 3") << int(vbYesNoCancel + vbDefaultButton3) << int(vbCancel);
        QTest::newRow("abort/retry/ignore") << int(vbAbortRetryIgnore) << int(vbAbort);
    }
    void unscriptedBoxTakesDefaultButton()
    {
        QFETCH(int, style);
        QFETCH(int, expected);
        test::ScriptedMessages script;
        QCOMPARE(MsgBox(QStringLiteral("x"), style, QString()), expected);
    }

    void inputBoxCancelGivesEmptyText()
    {
        test::ScriptedMessages script;
        script.answerInput(QStringLiteral("typed"));
        // Answers are used in order, and a nullopt answer makes InputBox return an empty text
        // rather than the default d.
        script.answerInput(std::nullopt);
        QCOMPARE(InputBox(QStringLiteral("Value?"), QStringLiteral("T"), QStringLiteral("d")), QStringLiteral("typed"));
        QCOMPARE(InputBox(QStringLiteral("Value?"), QStringLiteral("T"), QStringLiteral("d")), QString());
        QCOMPARE(script.inputBoxes.size(), 2);
    }

    void beepsAndYieldsAreCounted()
    {
        test::ScriptedMessages script;
        Beep();
        Beep();
        DoEvents();
        // Each Beep and each DoEvents call is counted on its own.
        QCOMPARE(script.beeps, 2);
        QCOMPARE(script.yields, 1);
    }
};

ZV_TEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
