/*
 * Data-driven Qt tests for the framework's value helpers. They cover parsing a date in a given
 * locale, the date-box validation and box reading built on it, fiscal year starts, stripping text
 * to numbers, reading counts and bounded whole numbers, clock text from seconds, manufacturer
 * codes cut from UPC codes, and next record keys. Each _data function lists input rows with their
 * expected results, and the slot of the same name fetches one row and compares. initTestCase fixes
 * the default locale to US English. The tests that switch locale restore it before their
 * comparisons, so a failed row does not leave another locale to later tests.
 */
#include "core/appglobals.h"
#include "core/upperlayers.h"
#include "framework/recordkeys.h"
#include "framework/upccodes.h"
#include "framework/values.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

class TestValues : public QObject {
    Q_OBJECT
private slots:
    // ValidateDate reads the default locale, as validateDateInTheUsersLocale shows. Fixing the
    // locale here keeps the results independent of the settings of the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // parseDates passes a fixed reference date, so the rows do not depend on today. US order is
    // month first and en_GB order is day first. Month names are read in the locale's language.
    // Impossible days, a three-digit year, an unknown month name, a time part, negative parts and
    // an empty part are all refused.
    void parseDates_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("expected");
        const QString us = QStringLiteral("en_US"), uk = QStringLiteral("en_GB"), de = QStringLiteral("de_DE");
        QTest::newRow("us slashes") << "12/25/2012" << us << QDate(2012, 12, 25);
        QTest::newRow("us short") << "1/2/2013" << us << QDate(2013, 1, 2);
        QTest::newRow("us dashes") << "12-25-2012" << us << QDate(2012, 12, 25);
        // Two-digit years pivot between 29 and 30: 29 reads as 2029 and 30 as 1930.
        QTest::newRow("two-digit year 29") << "3/4/29" << us << QDate(2029, 3, 4);
        QTest::newRow("two-digit year 30") << "3/4/30" << us << QDate(1930, 3, 4);
        QTest::newRow("iso") << "2012-12-25" << us << QDate(2012, 12, 25);
        QTest::newRow("month name") << "Dec 25, 2012" << us << QDate(2012, 12, 25);
        QTest::newRow("full month name") << "December 25, 2012" << us << QDate(2012, 12, 25);
        QTest::newRow("day month-name year") << "25-Dec-2012" << us << QDate(2012, 12, 25);
        // Without a day, a month name or number with a year gives the first of that month.
        QTest::newRow("month name and year") << "Dec, 2012" << us << QDate(2012, 12, 1);
        QTest::newRow("month and year") << "12/2012" << us << QDate(2012, 12, 1);
        // With no year, the year of the reference date is taken, so 7/4 becomes July 4, 2026.
        QTest::newRow("no year") << "7/4" << us << QDate(2026, 7, 4);
        // The first part, 25, cannot be a month in month-first US order, so the parts swap and the
        // entry reads as December 25.
        QTest::newRow("day over twelve swaps") << "25/12/2012" << us << QDate(2012, 12, 25);
        QTest::newRow("british order") << "01/02/2013" << uk << QDate(2013, 2, 1);
        QTest::newRow("german month name") << "25-Dezember-2012" << de << QDate(2012, 12, 25);
        QTest::newRow("impossible") << "13/45/2012" << us << QDate();
        QTest::newRow("february 30") << "2/30/2012" << us << QDate();
        QTest::newRow("three-digit year") << "1/2/201" << us << QDate();
        QTest::newRow("no month name") << "Foo 25, 2012" << us << QDate();
        QTest::newRow("time part") << "1/2/2013 10:30" << us << QDate();
        QTest::newRow("empty") << "" << us << QDate();
        QTest::newRow("negative day") << "-1/5/2012" << us << QDate();
        QTest::newRow("negative month") << "1/-5/2012" << us << QDate();
        QTest::newRow("part left out") << "1//2012" << us << QDate();
        // Each locale's short date as it writes it, its own separator and words included.
        QTest::newRow("german points") << "14.03.2021" << de << QDate(2021, 3, 14);
        QTest::newRow("german part left out") << "3..2021" << de << QDate();
        QTest::newRow("german point in front") << ".3.2021" << de << QDate();
        // The year mark that follows a Bulgarian short date is accepted in bg_BG. The same text in
        // German is refused.
        QTest::newRow("bulgarian year mark") << QStringLiteral("14.03.21 \u0433.") << "bg_BG" << QDate(2021, 3, 14);
        QTest::newRow("year mark elsewhere") << QStringLiteral("14.03.21 \u0433.") << de << QDate();
    }
    // ParseUserDate returns an empty optional on refusal. value_or turns that into an invalid
    // QDate, so refused rows compare equal to QDate().
    void parseDates()
    {
        QFETCH(QString, entry);
        QFETCH(QString, locale);
        QFETCH(QDate, expected);
        const std::optional<QDate> date = ParseUserDate(entry, QLocale(locale), QDate(2026, 5, 6));
        QCOMPARE(date.value_or(QDate()), expected);
    }

    // On success, ValidateDate returns the date as zero-padded month/day/year text and leaves the
    // entry as typed, with gReturnCode 0. On failure it returns empty text with gReturnCode -1.
    void validateDate_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("entryAfter");
        QTest::addColumn<int>("returnCode");
        QTest::addColumn<bool>("statusShown");
        QTest::newRow("us date") << "12/25/2012"
                                 << "12/25/2012"
                                 << "12/25/2012" << 0 << false;
        QTest::newRow("month name") << "Dec 25, 2012"
                                    << "12/25/2012"
                                    << "Dec 25, 2012" << 0 << false;
        QTest::newRow("padded") << "1/2/2013"
                                << "01/02/2013"
                                << "1/2/2013" << 0 << false;
        // Text with no separator is emptied, and the status line shows the invalid-date message.
        QTest::newRow("no separator") << "25 December 2012"
                                      << ""
                                      << "" << -1 << true;
        // A box left empty, or holding blanks only, has no separator either.
        QTest::newRow("empty") << ""
                               << ""
                               << "" << -1 << true;
        QTest::newRow("blanks") << "  "
                                << ""
                                << "" << -1 << true;
        // Separators are present but no such day exists. The entry is kept as typed, the return
        // code is -1, and no status text is shown.
        QTest::newRow("no date") << "13/45/2012"
                                 << ""
                                 << "13/45/2012" << -1 << false;
    }
    // The locale's own date separator counts as one: in Germany "14.03.2021" is a date; where "."
    // parts no date, an entry with no other separator is emptied and said to be none.
    void validateDateInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("statusShown");
        QTest::newRow("german") << "de_DE" << "14.03.2021" << "03/14/2021" << false;
        QTest::newRow("german slashes") << "de_DE" << "14/03/2021" << "03/14/2021" << false;
        QTest::newRow("german no separator") << "de_DE" << "14032021" << "" << true;
        // Finnish also writes its short date with points, and a one-digit month is accepted.
        QTest::newRow("finnish") << "fi_FI" << "14.3.2021" << "03/14/2021" << false;
        QTest::newRow("points in the us") << "en_US" << "3.14.2021" << "" << true;
    }
    // A lambda replaces the showStatus callback in upperLayers to collect status texts. The
    // default locale is switched only around the ValidateDate call. Whatever the locale, the
    // result comes back month first, for example 14.03.2021 in German gives 03/14/2021.
    void validateDateInTheUsersLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, entry);
        QFETCH(QString, result);
        QFETCH(bool, statusShown);
        QStringList statusTexts;
        upperLayers().showStatus = [&statusTexts](const QString &text) { statusTexts << text; };
        QLocale::setDefault(QLocale(locale));
        const QString read = ValidateDate(entry);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        upperLayers().showStatus = nullptr;
        QCOMPARE(read, result);
        QCOMPARE(gReturnCode, result.isEmpty() ? -1 : 0);
        QCOMPARE(statusTexts.isEmpty(), !statusShown);
    }

    // A box left twice in a day-first locale keeps its date: the second leave reads the shown form.
    void validateDateTwiceDayFirst()
    {
        // en_GB reads 3/4/2020 day first as 3 April and shows it month first as 04/03/2020.
        // Validating that shown text again must give the same text. So the second call reads the
        // box's own month-first form, not the locale's day-first order, which would turn it into 4
        // March.
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        QString entry = QStringLiteral("3/4/2020");
        const QString shown = ValidateDate(entry);
        // ValidateDate can rewrite its argument, because it empties an entry without a separator,
        // so it gets a modifiable copy of the const result.
        QString again = shown;
        const QString second = ValidateDate(again);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(shown, QStringLiteral("04/03/2020"));
        QCOMPARE(second, shown);
    }
    void validateDate()
    {
        QFETCH(QString, entry);
        QFETCH(QString, result);
        QFETCH(QString, entryAfter);
        QFETCH(int, returnCode);
        QFETCH(bool, statusShown);
        QStringList statusTexts;
        upperLayers().showStatus = [&statusTexts](const QString &text) { statusTexts << text; };
        // Starting from 99 proves that ValidateDate writes gReturnCode on success as well as on
        // failure.
        gReturnCode = 99;
        QCOMPARE(ValidateDate(entry), result);
        upperLayers().showStatus = nullptr;
        QCOMPARE(entry, entryAfter);
        QCOMPARE(gReturnCode, returnCode);
        // The exact status text must appear once on a failure without a separator, and no status
        // text at all otherwise.
        QCOMPARE(statusTexts, statusShown ? QStringList{"Invalid Date Entered.  Please try again."} : QStringList());
    }

    // What a save reads from a date box: the box's own form month first in any locale, else what
    // the user typed.
    void dateOfBoxText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: no date
        QTest::newRow("box form") << "en_US" << "03/04/2020" << QDate(2020, 3, 4);
        // In the box's own form, 03/04/2020 is March 4, even in en_GB, which would read typed text
        // day first.
        QTest::newRow("box form, day-first locale") << "en_GB" << "03/04/2020" << QDate(2020, 3, 4);
        QTest::newRow("typed in words") << "en_GB" << " December 25, 2012 " << QDate(2012, 12, 25);
        // Typed text follows the locale's day-first order, and the two-digit year 12 reads as
        // 2012.
        QTest::newRow("typed day first") << "en_GB" << "25/12/12" << QDate(2012, 12, 25);
        QTest::newRow("no such day") << "en_US" << "13/45/2012" << QDate();
        // Text with a time part gives no date, just as in ParseUserDate.
        QTest::newRow("a time too") << "en_US" << "12/25/2012 10:00" << QDate();
    }
    void dateOfBoxText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QLocale::setDefault(QLocale(locale));
        const std::optional<QDate> read = DateOfBoxText(text);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(read.value_or(QDate()), date);
    }

    // The expected text is the first day of the start month, month/day/year, in the fiscal year
    // containing the date. A date in a month before the start month belongs to the fiscal year
    // that began the previous calendar year. September 30, 2025 with an October start gives
    // 10/01/2024, and October 1, 2025 gives 10/01/2025.
    void fiscalYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("startMonth");
        QTest::addColumn<QString>("expected");
        QTest::newRow("september, october start") << QDate(2025, 9, 30) << 10 << "10/01/2024";
        QTest::newRow("october, october start") << QDate(2025, 10, 1) << 10 << "10/01/2025";
        QTest::newRow("march, july start") << QDate(2025, 3, 15) << 7 << "07/01/2024";
        QTest::newRow("december, july start") << QDate(2025, 12, 31) << 7 << "07/01/2025";
        QTest::newRow("january start") << QDate(2025, 1, 1) << 1 << "01/01/2025";
        // November comes before a December start month, so the start falls in the previous year.
        QTest::newRow("december start") << QDate(2025, 11, 30) << 12 << "12/01/2024";
    }
    void fiscalYear()
    {
        QFETCH(QDate, date);
        QFETCH(int, startMonth);
        QFETCH(QString, expected);
        QCOMPARE(FiscalYearStartText(date, startMonth), expected);
    }

    // NumericOnly keeps digits and points and drops currency signs, commas, blanks and the minus
    // sign, so "  -12.5 " becomes "12.5". Points are not checked, so "1.2.3" stays. A number such
    // as 12.5 comes back as text.
    void numericOnly_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("nullWhenEmpty");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("money") << QVariant(QStringLiteral("$1,234.50")) << false << QVariant(QStringLiteral("1234.50"));
        QTest::newRow("blanks and sign") << QVariant(QStringLiteral("  -12.5 ")) << false
                                         << QVariant(QStringLiteral("12.5"));
        QTest::newRow("points kept") << QVariant(QStringLiteral("1.2.3")) << false << QVariant(QStringLiteral("1.2.3"));
        // Letters only with nullWhenEmpty give an empty string, which is a valid QVariant. Empty
        // input gives an invalid QVariant.
        QTest::newRow("letters only") << QVariant(QStringLiteral("abc")) << true << QVariant(QString());
        // Without nullWhenEmpty, empty and null input both give the integer 0, not text.
        QTest::newRow("empty as zero") << QVariant(QString()) << false << QVariant(0);
        QTest::newRow("empty as null") << QVariant(QString()) << true << QVariant();
        QTest::newRow("null as zero") << QVariant() << false << QVariant(0);
        QTest::newRow("number") << QVariant(12.5) << false << QVariant(QStringLiteral("12.5"));
    }
    // Validity and type id are compared before the values, so a string result cannot pass for an
    // expected integer or null.
    void numericOnly()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, nullWhenEmpty);
        QFETCH(QVariant, expected);
        const QVariant result = NumericOnly(value, nullWhenEmpty);
        QCOMPARE(result.isValid(), expected.isValid());
        QCOMPARE(result.typeId(), expected.typeId());
        QCOMPARE(result, expected);
    }

    // A count is read by its value, however the whole number is written; a release year as digits
    // with a sign at most.
    void countsAndYears_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("count"); // invalid: refused
        QTest::addColumn<QVariant>("year");  // invalid: refused
        const QVariant refused;
        QTest::newRow("digits") << "3" << QVariant(3) << QVariant(3);
        QTest::newRow("blanks around") << " 3 " << QVariant(3) << QVariant(3);
        QTest::newRow("plus sign") << "+3" << QVariant(3) << QVariant(3);
        QTest::newRow("point and zero") << "3.0" << QVariant(3) << refused;
        QTest::newRow("point alone") << "3." << QVariant(3) << refused;
        QTest::newRow("signed with zeros") << " +3.000 " << QVariant(3) << refused;
        QTest::newRow("leading zeros") << "0003" << QVariant(3) << QVariant(3);
        QTest::newRow("zero as a fraction") << ".0" << QVariant(0) << refused;
        // Minus zero has the value zero, so it counts as 0. Every other negative row is refused as
        // a count.
        QTest::newRow("minus zero") << "-0" << QVariant(0) << refused;
        // 32767 is the largest count accepted, and 32768 is refused.
        QTest::newRow("count limit") << "32767" << QVariant(32767) << refused;
        QTest::newRow("past the count limit") << "32768" << refused << refused;
        QTest::newRow("past every int") << "99999999999" << refused << refused;
        QTest::newRow("fraction") << "2.5" << refused << refused;
        QTest::newRow("small fraction") << "3.01" << refused << refused;
        QTest::newRow("decimal comma") << "1,5" << refused << refused;
        QTest::newRow("two numbers") << "1 2" << refused << refused;
        // An exponent is read by its value. 1e1 is 10, 1e-1 is a fraction, and 1e5 is above 32767.
        QTest::newRow("exponent") << "1e1" << QVariant(10) << refused;
        QTest::newRow("exponent of a fraction") << "1e-1" << refused << refused;
        QTest::newRow("exponent past the limit") << "1e5" << refused << refused;
        QTest::newRow("infinity") << "inf" << refused << refused;
        QTest::newRow("negative") << "-1" << refused << refused;
        QTest::newRow("negative whole with a point") << "-2.0" << refused << refused;
        QTest::newRow("empty") << "" << refused << refused;
        QTest::newRow("word") << "two" << refused << refused;
        QTest::newRow("sign alone") << "+" << refused << refused;
        QTest::newRow("point alone, no digit") << "." << refused << refused;
        QTest::newRow("hexadecimal") << "0x10" << refused << refused;
        QTest::newRow("year") << "1999" << QVariant(1999) << QVariant(1999);
        QTest::newRow("year with a sign and blanks") << " +1999 " << QVariant(1999) << QVariant(1999);
        QTest::newRow("year with a point") << "1999.0" << QVariant(1999) << refused;
        QTest::newRow("year limit") << "9999" << QVariant(9999) << QVariant(9999);
        // 10000 is a valid count but lies outside the 1 to 9999 range given to ReadWholeNumber.
        QTest::newRow("past the year limit") << "10000" << QVariant(10000) << refused;
        // Zero is below the year range's lower bound of 1.
        QTest::newRow("year zero") << "0" << QVariant(0) << refused;
    }
    // Each typed text goes through both readers. An invalid QVariant in a column means that reader
    // must return an empty optional.
    void countsAndYears()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, count);
        QFETCH(QVariant, year);
        const std::optional<int> readCount = ReadCount(typed);
        QCOMPARE(readCount.has_value(), count.isValid());
        if (readCount)
            QCOMPARE(*readCount, count.toInt());
        const std::optional<int> readYear = ReadWholeNumber(typed, 1, 9999);
        QCOMPARE(readYear.has_value(), year.isValid());
        if (readYear)
            QCOMPARE(*readYear, year.toInt());
    }

    // Zero seconds give empty text unless zeroText is set, which gives "0:00". A negative count
    // gives that same "0:00". Under an hour the text is two-digit minutes and seconds. From an
    // hour up, the hours are unpadded: 3725 is 1 hour, 2 minutes and 5 seconds, so "1:02:05".
    void formatSeconds_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("zeroText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0 << false << "";
        QTest::newRow("zero with text") << 0 << true << "0:00";
        QTest::newRow("negative") << -5 << true << "0:00";
        QTest::newRow("five seconds") << 5 << true << "00:05";
        QTest::newRow("65") << 65 << false << "01:05";
        QTest::newRow("330") << 330 << false << "05:30";
        QTest::newRow("599") << 599 << false << "09:59";
        QTest::newRow("one hour") << 3600 << false << "1:00:00";
        QTest::newRow("1:02:05") << 3725 << false << "1:02:05";
        QTest::newRow("ten hours") << 36000 << false << "10:00:00";
    }
    void formatSeconds()
    {
        QFETCH(int, seconds);
        QFETCH(bool, zeroText);
        QFETCH(QString, expected);
        QCOMPARE(FormatSeconds(seconds, zeroText), expected);
    }

    // The first digit decides the cut. A 0 takes characters 2 to 6, so 074646938720 gives 74646. A
    // 6, 7 or 8 takes the first six characters. A 3 or a 9 gives nothing. The results are text, so
    // zeros after the first digit stay.
    void manufacturerCodes_data()
    {
        QTest::addColumn<QString>("upcCode");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("lookedUp");
        QTest::newRow("zero: characters 2 to 6") << "074646938720"
                                                 << "74646"
                                                 << "74646";
        QTest::newRow("leading zeros kept") << "000321123456"
                                            << "00321"
                                            << "00321";
        QTest::newRow("six") << "602517448622"
                             << "602517"
                             << "602517";
        QTest::newRow("seven") << "724383035622"
                               << "724383"
                               << "724383";
        QTest::newRow("eight") << "888072303652"
                               << "888072"
                               << "888072";
        QTest::newRow("three") << "312345678901"
                               << ""
                               << "";
        QTest::newRow("nine") << "912345678901"
                              << ""
                              << "";
        // A letter in front gives nothing to store, but a lookup reads it as 0 and takes
        // characters 2 to 6.
        QTest::newRow("letter reads as zero") << "X12345678901"
                                              << ""
                                              << "12345";
        // A code shorter than six characters yields whatever characters follow the first.
        QTest::newRow("short code") << "0123"
                                    << "123"
                                    << "123";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    // Both uses are checked on every row. In these rows they differ only when the first character
    // is not a digit.
    void manufacturerCodes()
    {
        QFETCH(QString, upcCode);
        QFETCH(QString, stored);
        QFETCH(QString, lookedUp);
        QCOMPARE(ManufacturerCode(upcCode, ManufacturerCodeUse::Store), stored);
        QCOMPARE(ManufacturerCode(upcCode, ManufacturerCodeUse::Lookup), lookedUp);
    }

    // A null largest key gives 1, or, for date-based keys, the given date as yyyyMMdd followed by
    // 01. Otherwise the key is the largest plus one, and a largest key held as text is read as a
    // number. December 14, 2026 gives 2026121401, and 2026121405 gives 2026121406, both within the
    // int range.
    void nextKeys_data()
    {
        QTest::addColumn<QVariant>("maxKey");
        QTest::addColumn<bool>("dateBased");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table") << QVariant() << false << 1;
        QTest::newRow("largest 7") << QVariant(7) << false << 8;
        QTest::newRow("largest as text") << QVariant(QStringLiteral("41")) << false << 42;
        QTest::newRow("first of the day") << QVariant() << true << 2026121401;
        QTest::newRow("sixth of the day") << QVariant(2026121405) << true << 2026121406;
    }
    // The date is passed explicitly, so date-based keys do not depend on today.
    void nextKeys()
    {
        QFETCH(QVariant, maxKey);
        QFETCH(bool, dateBased);
        QFETCH(int, expected);
        QCOMPARE(NextKey(maxKey, dateBased, QDate(2026, 12, 14)), expected);
    }
};

ZV_TEST_MAIN(TestValues)
#include "tst_values.moc"
