// The main window's save and track list without the window: titles and their articles, track
// times, CD numbers, prices, play-time totals, and the entries a column cannot store.
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/tracklist.h"
#include "framework/values.h"
#include "testmain.h"

#include <QTest>
#include <QTime>

using namespace zorvaks;

namespace {

// Finds the named column among those a row writes. A column the row leaves out comes back as the
// text "<not written>", so the tests can tell it apart from a column written as Null.
QVariant column(const RowValues &row, const QString &name)
{
    for (const auto &[column, value] : row.columns)
        if (column == name)
            return value;
    return QStringLiteral("<not written>");
}

} // namespace

class TestAlbumRows : public QObject {
    Q_OBJECT

private slots:
    // A leading The, An or A in any case, followed by a blank, is split off as 2, 3 or 1, and only
    // that one blank is dropped. A word standing alone is no article, and the article comes back
    // Null when nothing splits.
    void articles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("article");
        QTest::addColumn<QString>("title");
        const QVariant none;
        QTest::newRow("The") << "The Wall" << QVariant(2) << "Wall";
        QTest::newRow("the, lower case") << "the wall" << QVariant(2) << "wall";
        QTest::newRow("An") << "An Anthem" << QVariant(3) << "Anthem";
        QTest::newRow("A") << "A Day" << QVariant(1) << "Day";
        QTest::newRow("no article") << "Anthem" << none << "Anthem";
        QTest::newRow("THE alone") << "THE" << none << "THE";
        QTest::newRow("A alone") << "A" << none << "A";
        // Nothing after the blank still splits, leaving an empty title.
        QTest::newRow("A and a blank") << "A " << QVariant(1) << "";
        QTest::newRow("extra blank kept") << "a  b" << QVariant(1) << " b";
        QTest::newRow("the and two blanks") << "the  Wall" << QVariant(2) << " Wall";
    }
    void articles()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, article);
        QFETCH(QString, title);
        const TitleParts parts = SplitArticle(text);
        QCOMPARE(parts.article, article);
        QCOMPARE(parts.title, title);
    }

    void trackTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storable");
        QTest::addColumn<QVariant>("trackTime");
        QTest::addColumn<QVariant>("newTrackTime");
        const QVariant none;
        // The old column takes the minutes into its hour field, so "3:45" is stored as 3:45:00
        // there and as 0:03:45 in the new column.
        QTest::newRow("3:45") << "3:45" << true << QVariant(QTime(3, 45)) << QVariant(QTime(0, 3, 45));
        QTest::newRow("03:45") << "03:45" << true << QVariant(QTime(3, 45)) << QVariant(QTime(0, 3, 45));
        QTest::newRow("23:59 still a time of day") << "23:59" << true << QVariant(QTime(23, 59))
                                                   << QVariant(QTime(0, 23, 59));
        // Minutes of 24 or more cannot be an hour of the day, so only the new column gets a value;
        // 62 minutes and 3 seconds become 1:02:03.
        QTest::newRow("45:10") << "45:10" << true << none << QVariant(QTime(0, 45, 10));
        QTest::newRow("an hour and more") << "62:03" << true << none << QVariant(QTime(1, 2, 3));
        QTest::newRow("seconds above 59") << "3:75" << false << none << none;
        // 1440 minutes is a full day, which is beyond what a QTime holds.
        QTest::newRow("a day") << "1440:00" << false << none << none;
        QTest::newRow("no colon") << "345" << false << none << none;
        QTest::newRow("text") << "abc" << false << none << none;
        QTest::newRow("hours, minutes and seconds") << "1:02:03" << false << none << none;
    }
    void trackTimes()
    {
        QFETCH(QString, text);
        QFETCH(bool, storable);
        QFETCH(QVariant, trackTime);
        QFETCH(QVariant, newTrackTime);
        const std::optional<TrackTimes> times = TrackTimesFromEntry(text);
        QCOMPARE(bool(times), storable);
        if (!times)
            return;
        QCOMPARE(times->trackTime, trackTime);
        QCOMPARE(times->newTrackTime, newTrackTime);
        // What the box shows for the stored times reads back to the same length.
        const std::optional<TrackTimes> again = TrackTimesFromEntry(TrackTimeEntry(trackTime, newTrackTime));
        QVERIFY(again);
        QCOMPARE(again->newTrackTime, newTrackTime);
    }

    void trackTimeShown()
    {
        QCOMPARE(TrackTimeEntry(QTime(3, 45), QTime(0, 3, 45)), QStringLiteral("03:45"));
        // The new time is shown as total minutes and seconds: 1 hour and 2 minutes shows as 62.
        QCOMPARE(TrackTimeEntry(QVariant(), QTime(1, 2, 3)), QStringLiteral("62:03"));
        // Only the old time column: its hour field holds the minutes.
        QCOMPARE(TrackTimeEntry(QTime(4, 35), QVariant()), QStringLiteral("04:35"));
        // With neither column set, the box shows empty.
        QCOMPARE(TrackTimeEntry(QVariant(), QVariant()), QString());
    }

    void cdNumbers_data()
    {
        QTest::addColumn<QString>("cdNumber");
        QTest::addColumn<bool>("valid");
        // Letters of either case, digits, dashes and blanks pass. Anything else fails, including
        // letters outside A to Z.
        QTest::newRow("lower case, dash and blank") << "ab-12 3" << true;
        QTest::newRow("underscore") << "AB_12" << false;
        QTest::newRow("accented letter") << QStringLiteral("\u00c91") << false;
        QTest::newRow("sharp s") << QStringLiteral("\u00df1") << false;
        QTest::newRow("quote") << "A'1" << false;
        QTest::newRow("digits") << "0123456789" << true;
    }
    void cdNumbers()
    {
        QFETCH(QString, cdNumber);
        QFETCH(bool, valid);
        QCOMPARE(IsValidCDNumber(cdNumber), valid);
    }

    // Typed prices are read in the user's locale; what the money format shows reads back as
    // itself in every locale.
    void prices_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("price");
        // These rows hold in both locales. The money format's dollar sign, thousands commas and
        // bracketed negatives read the same in each, while a comma before two digits after the "$"
        // is refused.
        for (const char *locale : {"C", "de_DE"}) {
            QTest::addRow("%s shown with thousands", locale) << locale << "$1,234.50" << QVariant(1234.5);
            QTest::addRow("%s shown, a whole thousand", locale) << locale << "$1,250.00" << QVariant(1250.0);
            QTest::addRow("%s shown negative", locale) << locale << "($3.00)" << QVariant(-3.0);
            QTest::addRow("%s typed negative", locale) << locale << "-4" << QVariant(-4.0);
            QTest::addRow("%s no amount", locale) << locale << "cheap" << QVariant();
            QTest::addRow("%s two signs", locale) << locale << "--4" << QVariant();
            QTest::addRow("%s exponent", locale) << locale << "1e20" << QVariant();
            QTest::addRow("%s empty", locale) << locale << "" << QVariant();
            QTest::addRow("%s shown with a decimal comma", locale) << locale << "$12,50" << QVariant();
        }
        // Typed without a dollar sign, C takes a point for decimals and commas only between groups
        // of three digits, so "12,50", "1,5" and "1,2345" are refused.
        QTest::newRow("C typed") << "C" << "12.5" << QVariant(12.5);
        QTest::newRow("C thousands and cents") << "C" << "1,234.56" << QVariant(1234.56);
        QTest::newRow("C thousands") << "C" << "1,250" << QVariant(1250.0);
        QTest::newRow("C millions") << "C" << "12,500,000" << QVariant(12500000.0);
        QTest::newRow("C comma before cents") << "C" << "12,50" << QVariant();
        QTest::newRow("C comma before a tenth") << "C" << "1,5" << QVariant();
        QTest::newRow("C comma before four digits") << "C" << "1,2345" << QVariant();
        QTest::newRow("C two decimal points") << "C" << "1.2.3" << QVariant();
        // de_DE swaps the two marks: a comma for decimals and a point between thousands. The C
        // forms, with a point before cents, are refused.
        QTest::newRow("de_DE decimal comma") << "de_DE" << "12,50" << QVariant(12.5);
        QTest::newRow("de_DE a tenth") << "de_DE" << "1,5" << QVariant(1.5);
        QTest::newRow("de_DE negative") << "de_DE" << "-12,5" << QVariant(-12.5);
        QTest::newRow("de_DE thousands and cents") << "de_DE" << "1.234,56" << QVariant(1234.56);
        QTest::newRow("de_DE thousands") << "de_DE" << "1.250" << QVariant(1250.0);
        QTest::newRow("de_DE point before cents") << "de_DE" << "12.50" << QVariant();
        QTest::newRow("de_DE written as in C") << "de_DE" << "1,234.56" << QVariant();
    }
    void prices()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QVariant, price);
        const std::optional<double> read = ReadMoneyText(text, QLocale(locale));
        // A failed read is compared as a Null QVariant, which matches the rows that give no price.
        QCOMPARE(read ? QVariant(*read) : QVariant(), price);
        if (read)
            QCOMPARE(ReadMoneyText(PriceText(*read), QLocale(locale)).value_or(-1), *read);
    }

    void playTimes()
    {
        // 0:03:30 + 0:04:00 + 0:05:15 on disc 1 and 0:58:00 on disc 2.
        PlayTimes times;
        times.addTrack(1, QTime(0, 3, 30));
        times.addTrack(1, QTime(0, 4, 0));
        times.addTrack(1, QTime(0, 5, 15));
        times.addTrack(2, QTime(0, 58, 0));
        // Counted, without a time; discs outside the slots count in the total only.
        times.addTrack(3, QVariant());
        times.addTrack(9, QTime(0, 1, 0));
        times.addTrack(QVariant(), QTime(0, 0, 5));
        // Seven tracks are counted, including the track on disc 3 that has no time.
        QCOMPARE(times.tracks, 7);
        // Disc 1 is 210 + 240 + 315 = 765 s and disc 2 is 3480 s, which is 4245 s (70:45)
        // together. The 60 s on disc 9 and the 5 s with no disc bring the total to 4310 s.
        QCOMPARE(times.total, (70 * 60 + 45) + 60 + 5);
        QCOMPARE(times.discs[1], 12 * 60 + 45);
        QCOMPARE(times.discs[2], 58 * 60);
        // Disc 3's slot stays 0, since its one track has no time.
        QCOMPARE(times.discs[3], 0);
        QCOMPARE(TrackSeconds(QTime(1, 2, 5)), 3725);
        QCOMPARE(TrackSeconds(QVariant()), 0);
        // A time given as text counts as 0 seconds.
        QCOMPARE(TrackSeconds(QStringLiteral("4:35")), 0);
        QCOMPARE(TrackCountText(0), QString());
        QCOMPARE(TrackCountText(4), QStringLiteral("4"));
        // Zero tracks shows empty text, and counts of four digits or more are grouped with commas.
        QCOMPARE(TrackCountText(1234), QStringLiteral("1,234"));
    }

    void missingDiscsQuestion()
    {
        // Only this case asks: 1 disc loaded of 2, with the third value set. With the third value
        // false, or with the two counts equal, nothing is asked.
        const DiscCoverage coverage{1, 2, true};
        QVERIFY(coverage.lacksDiscs());
        QVERIFY(!DiscCoverage({1, 2, false}).lacksDiscs());
        QVERIFY(!DiscCoverage({2, 2, true}).lacksDiscs());
        QCOMPARE(MissingDiscsQuestion(coverage),
                 QStringLiteral("This CD contains 2 disc(s), but only 1 disc(s) have had tracks loaded.\r\n"
                                "Would you like to load the track information from your MP3 Library?"));
    }

    // Entries a column cannot store: the row is refused whole, naming the field.
    void refusals_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        const QString tooLong(256, u'x');
        // Page 0 holds the album fields (title, discs, release date), page 1 the track fields
        // (disc, track, time), and page 2 the purchase fields (price, purchase date).
        QTest::newRow("title too long") << 0 << "title" << tooLong << "txtTitle" << "Title";
        QTest::newRow("discs not a number") << 0 << "discs" << "two" << "txtDiscs" << "Number of Discs";
        QTest::newRow("discs out of range") << 0 << "discs" << "40000" << "txtDiscs" << "Number of Discs";
        QTest::newRow("release date too long") << 0 << "releaseDate" << QString(21, u'1') << "txtReleaseDate"
                                               << "Release Date";
        QTest::newRow("track out of range") << 1 << "track" << "99999" << "txtTrack" << "Track Number";
        QTest::newRow("discs negative") << 0 << "discs" << "-1" << "txtDiscs" << "Number of Discs";
        // The tracks page refuses what the album page refuses.
        for (const char *bad : {"abc", "x9", "-1", "+3", "&H10"}) {
            QTest::addRow("disc %s", bad) << 1 << "disc" << bad << "txtDisc" << "Disc Number";
            QTest::addRow("track %s", bad) << 1 << "track" << bad << "txtTrack" << "Track Number";
        }
        QTest::newRow("track time") << 1 << "time" << "3:75" << "txtTime" << "Time";
        QTest::newRow("price") << 2 << "price" << "cheap" << "txtPrice" << "Purchase Price";
        // A number too large for the price column is refused just like text.
        QTest::newRow("price beyond currency") << 2 << "price" << "99999999999999999" << "txtPrice"
                                               << "Purchase Price";
        // February 30 does not exist, so the date is refused even though its form is right.
        QTest::newRow("impossible date") << 2 << "purchaseDate" << "02/30/2026" << "txtPurchaseDate"
                                         << "Purchase Date";
    }
    void refusals()
    {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, entry);
        QFETCH(QString, control);
        QFETCH(QString, caption);
        // Base entries that must each save as they stand before one field is spoilt.
        AlbumEntry album{"A1", "", "", "", "Title", "1", "2001", "", "", {}, {}, false, {}};
        TrackEntry track{"A1", "", "1", "1", "Song", "3:00", "", ""};
        PurchaseEntry purchase{"A1", "", "12.50", "", "03/15/2024", {}, ""};
        // Maps each field name used by the data rows to the string it spoils in one of the three
        // entries.
        const QHash<QString, QString *> fields{{"title", &album.title},
                                               {"discs", &album.discs},
                                               {"releaseDate", &album.releaseDate},
                                               {"disc", &track.disc},
                                               {"track", &track.track},
                                               {"time", &track.time},
                                               {"price", &purchase.price},
                                               {"purchaseDate", &purchase.purchaseDate}};
        // Each row is written as it stands before the entry is spoilt.
        QVERIFY(!AlbumRow(album, true).refusal);
        QVERIFY(!TrackRow(track, true).refusal);
        QVERIFY(!PurchaseRow(purchase, true).refusal);
        *fields.value(field) = entry;
        const RowValues row = page == 0 ? AlbumRow(album, true) : page == 1 ? TrackRow(track, true)
                                                                            : PurchaseRow(purchase, true);
        QVERIFY(row.refusal);
        // A refused row writes no column at all, not just the bad one.
        QVERIFY(row.columns.isEmpty());
        QCOMPARE(row.refusal->control, control);
        // The message must name the field by the caption the user sees.
        QVERIFY2(row.refusal->message.contains(caption), qPrintable(row.refusal->message));
    }

    void columnRules()
    {
        AlbumEntry album{"A1", "0123", "", "Label", "The Wall", "", "2001", "", "Floyd", {}, 7, true, {}};
        // With false, this is a change to a stored album; with true, as in the refusals, it is a
        // new row.
        RowValues row = AlbumRow(album, false);
        QVERIFY(!row.refusal);
        // A changed album keeps its key; no disc count stores Null; the category only when chosen.
        QCOMPARE(column(row, "CDNumber"), QVariant(QStringLiteral("<not written>")));
        // An empty disc count is written as Null, not as 0.
        QCOMPARE(column(row, "#Disks"), QVariant());
        QCOMPARE(column(row, "ArticleTitle"), QVariant(2));
        QCOMPARE(column(row, "Title"), QVariant(QStringLiteral("Wall")));
        QCOMPARE(column(row, "SPAR"), QVariant(QStringLiteral("<not written>")));
        QCOMPARE(column(row, "Type"), QVariant(7));
        // The true flag is stored as -1, Jet's value for true.
        QCOMPARE(column(row, "MP3File"), QVariant(-1));
        // DiskID is written as an empty string, not as Null.
        QCOMPARE(column(row, "DiskID"), QVariant(QString()));

        // Disc and track numbers: the leading number, 0 for none; a typed 0 (a disc's pre-gap
        // track) is stored as typed.
        TrackEntry track{"A1", "U", "3a", "", "", "", "", ""};
        row = TrackRow(track, true);
        // "3a" gives its leading 3, and an empty track number gives 0.
        QCOMPARE(column(row, "DiscNumber"), QVariant(3));
        QCOMPARE(column(row, "TrackNumber"), QVariant(0));
        // "0", "00" and "0.4" all pass and store 0, so a typed zero is not refused, and the
        // fraction is dropped.
        for (const char *zero : {"0", "00", "0.4"}) {
            track.disc = track.track = QString::fromLatin1(zero);
            row = TrackRow(track, true);
            QVERIFY2(!row.refusal, zero);
            QCOMPARE(column(row, "DiscNumber"), QVariant(0));
            QCOMPARE(column(row, "TrackNumber"), QVariant(0));
        }
        // The empty selection name is written as an empty string, while the empty time writes no
        // TrackTime at all.
        QCOMPARE(column(row, "SelectionName"), QVariant(QString()));
        QCOMPARE(column(row, "TrackTime"), QVariant(QStringLiteral("<not written>")));
        // A changed track whose time box is as Modify showed it keeps both stored times.
        track = {"A1", "U", "1", "2", "S", "03:45", "", "03:45"};
        // The last text is the time as Modify showed it. An unchanged box writes no new time.
        QCOMPARE(column(TrackRow(track, false), "NewTrackTime"), QVariant(QStringLiteral("<not written>")));
        track.time = QStringLiteral("4:00");
        // A changed box writes the typed length.
        QCOMPARE(column(TrackRow(track, false), "NewTrackTime"), QVariant(QTime(0, 4, 0)));

        // A price left as the box showed it keeps the stored one (which may hold fractions of a
        // cent); a changed one, or a new row's, is written.
        PurchaseEntry shown{"A1", "", "$12.35", "", "", {}, "$12.35"};
        QCOMPARE(column(PurchaseRow(shown, false), "Price"), QVariant(QStringLiteral("<not written>")));
        // A new row writes the price even when it matches what the box showed.
        QCOMPARE(column(PurchaseRow(shown, true), "Price"), QVariant(12.35));
        shown.price = QStringLiteral("$12.36");
        QCOMPARE(column(PurchaseRow(shown, false), "Price"), QVariant(12.36));
        // The save takes a date in any form the date box takes, before the box was left too.
        shown.purchaseDate = QStringLiteral("December 25, 2012");
        // A spelled-out date is read as well as the numeric form.
        QCOMPARE(column(PurchaseRow(shown, false), "PurchaseDate"), QVariant(QDate(2012, 12, 25)));

        // An emptied price or date keeps the stored one.
        PurchaseEntry purchase{"A1", "", "", "Fine", "", {}, ""};
        // Empty price and date boxes on a changed row write neither column.
        row = PurchaseRow(purchase, false);
        QCOMPARE(column(row, "Price"), QVariant(QStringLiteral("<not written>")));
        QCOMPARE(column(row, "PurchaseDate"), QVariant(QStringLiteral("<not written>")));
        purchase.purchaseDate = QStringLiteral("03/15/2024");
        QCOMPARE(column(PurchaseRow(purchase, false), "PurchaseDate"), QVariant(QDate(2024, 3, 15)));
    }
};

ZV_TEST_GUILESS_MAIN(TestAlbumRows)
#include "tst_albumrows.moc"
