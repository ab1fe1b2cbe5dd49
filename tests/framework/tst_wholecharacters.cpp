// Texts cut to a length keep their characters whole: a character beyond the first 65,536 (an
// emoji, a CJK extension character) is two UTF-16 units, and a cut between them is left out whole.
// The cutting helper, and a limited box as the user types, pastes and as a text is set into it.
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/wholecharacters.h"
#include "keyboardtypist.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace zorvaks;
using test::KeyboardTypist;
using test::TestDataWindow;

namespace {

const QString Emoji = QString::fromUcs4(U"\U0001F600");
const QString Extension = QString::fromUcs4(U"\U00020BB7");

FieldRuleRow limitRow(int size)
{
    return {{QStringLiteral("txtTitle"), 8, 0}, {}, {}, size};
}

enum class Entry { Typed, Pasted, Set, Limited };

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestWholeCharacters : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ResetFrameworkGlobals();
        gFrameworkPauses = {0, 0};
    }

    void leftWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fits whole") << "ab" + Emoji << 4 << "ab" + Emoji;
        QTest::newRow("one unit short") << "abcd" + Emoji << 5 << "abcd";
        QTest::newRow("exactly full") << "abcde" + Emoji << 5 << "abcde";
        QTest::newRow("cut inside a pair") << "ab" + Emoji + "cd" << 3 << "ab";
        QTest::newRow("cut after a pair") << "ab" + Emoji + "cd" << 4 << "ab" + Emoji;
        QTest::newRow("CJK extension") << "abcd" + Extension << 5 << "abcd";
        QTest::newRow("second of two") << Emoji + Emoji << 3 << Emoji;
        QTest::newRow("nothing fits") << Emoji << 1 << "";
        QTest::newRow("shorter than the length") << "ab" << 5 << "ab";
    }
    void leftWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QCOMPARE(LeftWholeCharacters(text, length), expected);
    }

    // A box limited to 5 units, as the field rules limit it. Whatever the edit, the box never holds
    // or shows half a character, and an undo brings none back; what the limit left out beeps and
    // says so, as for any character that does not fit.
    void limitedBoxKeepsCharactersWhole_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCursor");
        QTest::addColumn<bool>("notice");
        QTest::newRow("typed, fits whole") << "abc" << 3 << Entry::Typed << Emoji << "abc" + Emoji << 5 << false;
        QTest::newRow("typed, one unit short") << "abcd" << 4 << Entry::Typed << Emoji << "abcd" << 4 << true;
        QTest::newRow("typed, exactly full") << "abcde" << 5 << Entry::Typed << Emoji << "abcde" << 5 << true;
        QTest::newRow("typed inside, one unit short") << "abcd" << 2 << Entry::Typed << Emoji << "abcd" << 2 << true;
        QTest::newRow("typed CJK extension, one unit short")
            << "abcd" << 4 << Entry::Typed << Extension << "abcd" << 4 << true;
        QTest::newRow("pasted, cut inside a pair")
            << "ab" << 2 << Entry::Pasted << "cd" + Emoji + "ef" << "abcd" << 4 << true;
        QTest::newRow("pasted, cut after a pair")
            << "a" << 1 << Entry::Pasted << "b" + Emoji + "cd" << "ab" + Emoji + "c" << 5 << true;
        QTest::newRow("pasted, fits") << "a" << 1 << Entry::Pasted << Emoji + "bc" << "a" + Emoji + "bc" << 5 << false;
        QTest::newRow("set, cut inside a pair") << "" << 0 << Entry::Set << "abcd" + Emoji + "xyz" << "abcd" << 4 << false;
        QTest::newRow("limit under a text's pair") << "abcd" + Emoji << 0 << Entry::Limited << "" << "abcd" << 4 << false;
    }
    void limitedBoxKeepsCharactersWhole()
    {
        QFETCH(QString, start);
        QFETCH(int, cursor);
        QFETCH(Entry, entry);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        QFETCH(int, keptCursor);
        QFETCH(bool, notice);
        TestDataWindow window;
        test::ScriptedMessages messages;
        QLineEdit *box = window.txtTitle;
        if (entry == Entry::Limited)
            box->setText(start);
        SetFieldRules(&window, {limitRow(5)});
        if (entry != Entry::Limited) {
            box->setText(start);
            box->setCursorPosition(cursor);
        }
        QStringList seen;
        connect(box, &QLineEdit::textChanged, box, [&seen](const QString &text) { seen.append(text); });
        switch (entry) {
        case Entry::Typed: QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, input, Qt::NoModifier); break;
        case Entry::Pasted:
            QGuiApplication::clipboard()->setText(input);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case Entry::Set: box->setText(input); break;
        case Entry::Limited: break;
        }
        QCOMPARE(box->text(), kept);
        QCOMPARE(box->cursorPosition(), keptCursor);
        QCOMPARE(messages.beeps, notice ? 1 : 0);
        QCOMPARE(window.StatusBar1->panelText(1) == TextLengthNotice(5), notice);
        for (const QString &text : std::as_const(seen))
            QVERIFY2(text.isValidUtf16(), qPrintable(text.toUtf8().toPercentEncoding()));
        box->undo();
        QVERIFY(box->text().isValidUtf16());
    }

    // Keys typed as the user types them, through the display: a character that the box has one
    // unit left for is left out, and the next that fits is taken.
    void typedIntoALimitedBox_data()
    {
        QTest::addColumn<QString>("character");
        QTest::newRow("emoji") << Emoji;
        QTest::newRow("CJK extension") << Extension;
    }
    void typedIntoALimitedBox()
    {
        QFETCH(QString, character);
        TestDataWindow window;
        test::ScriptedMessages messages;
        SetFieldRules(&window, {limitRow(5)});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.txtTitle->setFocus();
        KeyboardTypist::type("ab" + character + character + "x", 2, 20);
        QTRY_COMPARE(window.txtTitle->text(), "ab" + character + "x");
        QCOMPARE(messages.beeps, 1);
        QCOMPARE(window.StatusBar1->panelText(1), TextLengthNotice(5));
    }
};

ZV_TEST_MAIN(TestWholeCharacters)
#include "tst_wholecharacters.moc"
