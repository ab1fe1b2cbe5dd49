/*
 * Tests the Visual Basic-style formatting helpers through data-driven rows. FormatNumber is
 * checked with digit pictures, grouping and a negative section after ';', and FormatDateTime with
 * date and time pictures. Format is checked choosing between the two by the QVariant's type,
 * alongside colour conversion between &HBBGGRR integers and QColor, twips to pixels, and Val
 * reading a number from the front of a text.
 */
#include "platform/vbformat.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

class TestVbFormat : public QObject {
    Q_OBJECT
private slots:
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << 1234.0 << "#,##0" << "1,234";
        QTest::newRow("grouped million") << 1234567.0 << "#,##0" << "1,234,567";
        QTest::newRow("grouped zero") << 0.0 << "#,##0" << "0";
        QTest::newRow("two digits") << 3.0 << "00" << "03";
        QTest::newRow("four digits") << 345.0 << "0000" << "0345";
        QTest::newRow("optional digit") << 10.0 << "#0" << "10";
        QTest::newRow("money") << 1234.5 << "$#,##0.00;($#,##0.00)" << "$1,234.50";
        // With a section after ';', a negative value uses that section without its minus sign, so
        // -12 gives ($12.00).
        QTest::newRow("money negative") << -12.0 << "$#,##0.00;($#,##0.00)" << "($12.00)";
        QTest::newRow("rounds") << 2.345 << "0.00" << "2.35";
        // With no negative section, the minus sign goes before the zero-padded digits.
        QTest::newRow("negative without section") << -5.0 << "00" << "-05";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(FormatNumber(value, format), expected);
    }

    void dates_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        const QDateTime t(QDate(2026, 3, 7), QTime(14, 5, 9));
        QTest::newRow("us date") << t << "MM/DD/YYYY" << "03/07/2026";
        // MM after an hour part means minutes (05), while in MM/DD/YYYY it is the month (03).
        QTest::newRow("time") << t << "HH:MM:SS" << "14:05:09";
        QTest::newRow("minutes n") << t << "hh:nn" << "14:05";
        QTest::newRow("iso") << t << "yyyy-mm-dd" << "2026-03-07";
        QTest::newRow("short") << t << "m/d/yy" << "3/7/26";
        // h with AM/PM gives the 12-hour clock, so 14:05 becomes 2:05 PM.
        QTest::newRow("am/pm") << t << "h:nn AM/PM" << "2:05 PM";
    }
    void dates()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(FormatDateTime(value, format), expected);
    }

    void formatPicksByType()
    {
        // A null value formats to an empty string, and a text holding a number is formatted as
        // that number.
        QCOMPARE(Format(QVariant(), QStringLiteral("#,##0")), QString());
        QCOMPARE(Format(QVariant(QDate(2026, 12, 1)), QStringLiteral("MM/DD/YYYY")), QStringLiteral("12/01/2026"));
        QCOMPARE(Format(QVariant(QStringLiteral("1234")), QStringLiteral("#,##0")), QStringLiteral("1,234"));
        QCOMPARE(Format(QVariant(7), QStringLiteral("00")), QStringLiteral("07"));
    }

    void colours()
    {
        // &HBBGGRR
        QCOMPARE(vbColor(0xE6D8C1), QColor(0xC1, 0xD8, 0xE6));
        QCOMPARE(toVbColor(QColor(0xC1, 0xD8, 0xE6)), 0xE6D8C1u);
        // 9630 twips give 642 pixels, 15 twips to a pixel.
        QCOMPARE(twipsToPixels(9630), 642);
    }

    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << "12" << 12.0;
        QTest::newRow("trailing text") << "12abc" << 12.0;
        // Blanks inside the digits are skipped, so " 1 2 3" reads 123, while the first other
        // character ends the number, as in "12abc".
        QTest::newRow("blanks inside") << " 1 2 3" << 123.0;
        QTest::newRow("decimal") << "2.05" << 2.05;
        QTest::newRow("none") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // &H starts a hexadecimal number, so 1F reads 31.
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("negative") << "-4x" << -4.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Val(text), expected);
    }
};

ZV_TEST_GUILESS_MAIN(TestVbFormat)
#include "tst_vbformat.moc"
