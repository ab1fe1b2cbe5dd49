// The rules of a DVD record without a window: titles and articles, running times, the UPC entry
// rule, prices, the entries checked before a save and the find criteria.
#include "core/sqldialect.h"
#include "dvd/dvdrecord.h"
#include "platform/vberror.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

class TestDvdRecord : public QObject {
    Q_OBJECT
private slots:
    // Article codes come from the typed prefix: "The" gives 2, "A" gives 1 and "An" gives 3, and
    // the rest becomes the title. "Another", "Theater" and a lone "A" keep no code because no
    // separate word follows the article. A lowercase "a" comes back as "A" when the text is
    // rebuilt.
    void articles_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("article");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("The") << "The Matrix" << QVariant(2) << "Matrix" << "The Matrix";
        QTest::newRow("a lower") << "a beautiful mind" << QVariant(1) << "beautiful mind" << "A beautiful mind";
        QTest::newRow("An") << "An American Tail" << QVariant(3) << "American Tail" << "An American Tail";
        QTest::newRow("Another") << "Another Day" << QVariant() << "Another Day" << "Another Day";
        QTest::newRow("Theater") << "Theater" << QVariant() << "Theater" << "Theater";
        QTest::newRow("lone A") << "A" << QVariant() << "A" << "A";
    }
    void articles()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, article);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        const ArticleSplit split = SplitArticleTitle(typed);
        // Null-ness is compared first because a null article would read as 0 through toInt() and
        // so pass as a code.
        QCOMPARE(split.articleTitle.isNull(), article.isNull());
        if (!article.isNull())
            QCOMPARE(split.articleTitle.toInt(), article.toInt());
        QCOMPARE(split.title, title);
        // The round trip rebuilds the shown text from the two stored parts, so the split and the
        // join must agree row by row.
        QCOMPARE(ArticleTitleText(split.articleTitle, split.title), shown);
    }
    void titleWithoutText()
    {
        // A null title gives an empty text even when an article code is present. A code outside
        // the known three adds nothing, so 9 with "Up" shows just "Up".
        QCOMPARE(ArticleTitleText(2, QVariant()), QString());
        QCOMPARE(ArticleTitleText(9, QStringLiteral("Up")), QStringLiteral("Up"));
    }

    void runningTimes_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // Only hours and minutes are shown: 01:30:59 becomes "01:30". A zero time shows as blank,
        // exactly like a missing one.
        QTest::newRow("2:15") << QVariant(QTime(2, 15)) << "02:15";
        QTest::newRow("seconds dropped") << QVariant(QTime(1, 30, 59)) << "01:30";
        QTest::newRow("minutes") << QVariant(QTime(0, 45)) << "00:45";
        QTest::newRow("zero") << QVariant(QTime(0, 0)) << "";
        QTest::newRow("none") << QVariant() << "";
    }
    void runningTimes()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(RunningTimeText(stored), shown);
    }

    void timeEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("beep");
        // An hour alone becomes hh:00, a leading colon means minutes only, and a third part is
        // dropped, so "1:2:3" gives "01:02". "90" and "1h30" are emptied with a beep. An empty
        // entry stays empty and makes no beep.
        QTest::newRow("2") << "2" << "02:00" << false;
        QTest::newRow("1:30") << "1:30" << "01:30" << false;
        QTest::newRow(":45") << ":45" << "00:45" << false;
        QTest::newRow("2:") << "2:" << "02:00" << false;
        QTest::newRow("1:2:3") << "1:2:3" << "01:02" << false;
        QTest::newRow("90") << "90" << "" << true;
        QTest::newRow("1h30") << "1h30" << "" << true;
        QTest::newRow("empty") << "" << "" << false;
    }
    void timeEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(bool, beep);
        bool beeped = false;
        // The flag starts false, so a call that never sets it counts as no beep.
        QCOMPARE(FormatTimeEntry(typed, &beeped), result);
        QCOMPARE(beeped, beep);
    }

    void prices_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        // A minus sign or brackets both give a negative amount, and it is shown in brackets. An
        // empty entry is a valid 0. Words give no value, so no text is checked for them.
        QTest::newRow("money") << "$1,234.50" << true << 1234.5 << "$1,234.50";
        QTest::newRow("12.5") << "12.5" << true << 12.5 << "$12.50";
        QTest::newRow("minus") << "-3" << true << -3.0 << "($3.00)";
        QTest::newRow("brackets") << "($12.00)" << true << -12.0 << "($12.00)";
        QTest::newRow("empty") << "" << true << 0.0 << "$0.00";
        QTest::newRow("words") << "cheap" << false << 0.0 << "";
    }
    void prices()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(double, amount);
        QFETCH(QString, shown);
        const std::optional<double> price = ParsePrice(typed);
        QCOMPARE(price.has_value(), valid);
        if (valid) {
            QCOMPARE(*price, amount);
            QCOMPARE(PriceText(*price), shown);
        }
    }

    void entriesChecked_data()
    {
        // The six entries are passed in this fixed order. Each failing row spoils exactly one
        // field and expects that field's control name back.
        QTest::addColumn<QStringList>("entries"); // discs, time, year, purchase date, price, view date
        QTest::addColumn<QString>("failing");
        QTest::newRow("all fine") << QStringList{"2", "02:15", "1999", "03/04/2020", "$9.99", "01/02/2021"} << "";
        QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << "";
        QTest::newRow("discs") << QStringList{"two", "", "", "", "", ""} << "txtDiscs";
        QTest::newRow("time") << QStringList{"", "25:00", "", "", "", ""} << "txtTime";
        QTest::newRow("year") << QStringList{"", "", "19x9", "", "", ""} << "txtReleaseYear";
        QTest::newRow("purchase") << QStringList{"", "", "", "13/45/2020", "", ""} << "txtPurchaseDate";
        QTest::newRow("price") << QStringList{"", "", "", "", "lots", ""} << "txtPrice";
        QTest::newRow("viewed") << QStringList{"", "", "", "", "", "#1/1/2020#"} << "txtViewDate";
    }
    void entriesChecked()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, failing);
        DvdValues values;
        // The problem, when present, names the control. The converted values come back through the
        // pointer.
        const auto problem = CheckDvdEntries({entries[0], entries[1], entries[2], entries[3], entries[4], entries[5]},
                                             &values);
        QCOMPARE(problem ? problem->control : QString(), failing);
        // Only the "all fine" row gets here. Dates are read month first: "03/04/2020" becomes 4
        // March 2020, and "01/02/2021" becomes 2 January 2021.
        if (failing.isEmpty() && !entries[0].isEmpty()) {
            QCOMPARE(values.discs.toInt(), 2);
            QCOMPARE(values.time.toTime(), QTime(2, 15));
            QCOMPARE(values.releaseYear.toInt(), 1999);
            QCOMPARE(values.purchaseDate.toDate(), QDate(2020, 3, 4));
            QCOMPARE(values.price, 9.99);
            QCOMPARE(values.viewDate.toDate(), QDate(2021, 1, 2));
        }
        // The "all empty" row leaves nulls, an invalid time and view date, and a price of exactly
        // 0.0.
        if (failing.isEmpty() && entries[0].isEmpty()) {
            QVERIFY(values.discs.isNull());
            QVERIFY(!values.time.isValid()); // the stored time stays
            QVERIFY(values.purchaseDate.isNull());
            QCOMPARE(values.price, 0.0);
            QVERIFY(!values.viewDate.isValid());
        }
    }

    void titleFitsItsColumnAfterTheArticle()
    {
        // The limit applies after the article is split off. 255 characters fit, "The " plus 255
        // still fits because "The " is removed, and 256 characters fail naming txtTitle.
        const QString longest(255, u'x');
        QVERIFY(!CheckDvdTitle(longest));
        QVERIFY(!CheckDvdTitle("The " + longest));
        const auto problem = CheckDvdTitle(longest + u'x');
        QVERIFY(problem);
        QCOMPARE(problem->control, QStringLiteral("txtTitle"));
    }

    void listQueries()
    {
        // Type 0 means no type filter. Both query texts keep the trailing space after ORDER BY
        // Title.
        QCOMPARE(DvdListQuery(0, true), QStringLiteral("SELECT * FROM DVDs ORDER BY Title "));
        QCOMPARE(DvdListQuery(7, true), QStringLiteral("SELECT * FROM DVDs WHERE Type = 7 ORDER BY Title "));
        QCOMPARE(DvdViewCaption(7, QStringLiteral("Family")), QStringLiteral("Viewing All 'Family' DVD's"));
        QCOMPARE(DvdViewCaption(0, QString()), QStringLiteral("Viewing All DVD's"));
    }

    void criteria()
    {
        // The many-character wildcard is set to "%" first, because the criteria are built with it.
        gWildcardMany = QStringLiteral("%");
        QString argument = QStringLiteral("%Mat_ix%");
        // Title and Stars searches use LIKE and leave the argument untouched. The UPC search uses
        // equality and strips the "%" signs from the argument itself, which the check after it
        // shows. An option of 4 gives no criteria.
        QCOMPARE(DvdFindCriteria(DvdSearchTitle, argument), QStringLiteral("Title LIKE '%Mat_ix%'"));
        QCOMPARE(DvdFindCriteria(DvdSearchStars, argument), QStringLiteral("Stars LIKE '%Mat_ix%'"));
        QCOMPARE(DvdFindCriteria(DvdSearchUPC, argument), QStringLiteral("UPCCode = 'Mat_ix'"));
        QCOMPARE(argument, QStringLiteral("Mat_ix"));
        QCOMPARE(DvdFindCriteria(4, argument), QString());
    }

    void storeDuplicates()
    {
        // Two error forms count as a duplicate store, while a third number with a different text
        // does not.
        QVERIFY(IsDuplicateStore(VbError(3022, QStringLiteral("x"))));
        QVERIFY(IsDuplicateStore(VbError(-2147467259, QStringLiteral("Duplicate values in the index"))));
        QVERIFY(!IsDuplicateStore(VbError(3021, QStringLiteral("no current record"))));
    }
};

ZV_TEST_GUILESS_MAIN(TestDvdRecord)
#include "tst_dvdrecord.moc"
