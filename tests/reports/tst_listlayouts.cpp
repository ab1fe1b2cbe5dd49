// The list layouts on one fixture catalogue, through the runner: their lines in order, group and
// grand totals, page footers over two pages, and the same read back from a PDF. Run twice: on
// the delivered SQLite catalogue, and (ReportsOnServer()) on the test MariaDB server.
#include "core/appglobals.h"
#include "framework/dialogresults.h"
#include "layoutfixture.h"
#include "reports/layouts/layoutframe.h"
#include "reports/reportpainter.h"
#include "mariadbserver.h"
#include "testmain.h"

#include <QTest>
#include <algorithm>

using namespace zorvaks;
using namespace zorvaks::test;

// Exercises the list reports through one shared fixture. initTestCase fills the catalogue once,
// and each test function runs a report by its number and checks its rows, totals, placement and
// PDF read-back.
class TestListLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<LayoutFixture> m_fixture;
    // The artist of the last filler album, long enough to wrap. That pushes the By Category list
    // onto a third page and makes the grown line checked in cdsByTitle.
    const QString longArtist = QStringLiteral("Various Artists of the Long Named Orchestra, Choir and Brass Band");

    // Adds one album. Label is always "Lbl " plus the CD number, so rows can be matched by label,
    // and HasArtwork starts at 0.
    void album(const QString &cdNumber, const QVariant &artist, const QVariant &article, const QString &title,
               const QVariant &type, const QVariant &upc, const QVariant &disks)
    {
        m_fixture->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, [Artist/Composer], ArticleTitle, Title, Type, "
                                       "UPCCode, [#Disks], Label, HasArtwork) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                        {cdNumber, artist, article, title, type, upc, disks, QString(QStringLiteral("Lbl ") + cdNumber)});
    }
    // Adds one track. A null artist leaves the artist column empty, as "1 | Waterloo | 4:05"
    // shows.
    void track(const QString &cdNumber, int disc, int number, const QString &name, const QVariant &artist,
               const QString &time)
    {
        m_fixture->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                       "SelectionArtist, TrackTime) VALUES (?, ?, ?, ?, ?, ?)"),
                        {cdNumber, disc, number, name, artist, time});
    }
    // Records one purchase, always dated 2020-01-02 at store 1. That is why every priced row reads
    // "01/02/2020 | Corner Records".
    void purchase(const QString &cdNumber, const QVariant &price)
    {
        m_fixture->exec(QStringLiteral("INSERT INTO MyCDs (CDNumber, Price, PurchaseDate, StoreID) VALUES (?, ?, "
                                       "'2020-01-02', 1)"),
                        {cdNumber, price});
    }

    // Every line of every page.
    static QStringList allRows(const ReportDocument &document)
    {
        QStringList rows;
        // Joins the rows of all pages in page order, so expectations can span page breaks.
        for (int page = 0; page < document.pages.size(); ++page)
            rows << Rows(document, page);
        return rows;
    }
    // The rows in the order given, each once; the message names the first missing or misplaced.
    static void verifyInOrder(const QStringList &rows, const QStringList &expected)
    {
        // Each search starts just past the previous match. Expected rows must appear in this
        // order, and a row expected twice needs two separate occurrences.
        qsizetype from = 0;
        for (const QString &row : expected) {
            // indexOf compares whole rows, so an expected entry must equal a full line, not part
            // of one.
            const qsizetype at = rows.indexOf(row, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + row +
                                         QStringLiteral("\nin:\n") + rows.join(u'\n')));
            from = at + 1;
        }
    }
    static void verifyPages(const ReportDocument &document, int pages)
    {
        // Every page footer must read "Page n of total" against the real page count, e.g. "Page 2
        // of 4" on the second page of four.
        QCOMPARE(document.pages.size(), pages);
        for (int page = 0; page < pages; ++page)
            QCOMPARE(PageFooterText(document, page),
                     QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
    }
    void verifyPdf(const ReportDocument &document, const QStringList &expected)
    {
        // The document is printed to a PDF in the fixture's folder and its text is read back.
        const PdfReadBack pdf = ReadBackPdf(document, m_fixture->folder());
        // Without pdftotext the PDF checks are skipped rather than failed.
        if (!PdfToolsInstalled())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QCOMPARE(pdf.pages, int(document.pages.size()));
        // The lists print on the printer's default paper (A4 here).
        QCOMPARE(pdf.pageSize, QStringLiteral("595 x 842 pts"));
        // Unlike verifyInOrder, this matches substrings of the whole extracted text. The next
        // search starts after the end of the matched text, so repeated captions such as "Report -
        // Play List" must appear as separate occurrences.
        qsizetype from = 0;
        for (const QString &text : expected) {
            const qsizetype at = pdf.text.indexOf(text, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("PDF lacks, in order: ") + text + u'\n' + pdf.text));
            from = at + text.size();
        }
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<LayoutFixture>();
        QString reason;
        // If the catalogue does not open, ZV_REQUIRE_LAYOUT_SERVER runs first. Otherwise the test
        // fails with the reason open() reported.
        if (!m_fixture->open(&reason)) {
            ZV_REQUIRE_LAYOUT_SERVER();
            QFAIL(qPrintable(reason));
        }
        // Store 1 is what every purchase() refers to.
        m_fixture->exec(QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Records')"));
        // Rock 10, Jazz 6, Classical 2 are delivered categories.
        album(QStringLiteral("CD1"), QStringLiteral("Abba"), 2, QStringLiteral("Banana"), 10, QStringLiteral("111"), 1);
        track(QStringLiteral("CD1"), 1, 1, QStringLiteral("Waterloo"), QVariant(), QStringLiteral("04:05:00"));
        track(QStringLiteral("CD1"), 1, 2, QStringLiteral("Fernando"), QStringLiteral("Anni"),
              QStringLiteral("03:00:00"));
        purchase(QStringLiteral("CD1"), 12.5);
        // CD2 has no article, two discs and category 2 (Classical).
        album(QStringLiteral("CD2"), QStringLiteral("Bach"), QVariant(), QStringLiteral("Mango"), 2, QString(), 2);
        // Turns CD2's UPC into an empty string, not null. Its header row then prints "UPC Code: |
        // CD Number:" with no value between them.
        m_fixture->exec(QStringLiteral("UPDATE ZORVAK SET UPCCode = '' WHERE CDNumber = 'CD2'"));
        // 56:35 and 05:30 make a set of 3725 seconds.
        track(QStringLiteral("CD2"), 1, 1, QStringLiteral("Aria"), QVariant(), QStringLiteral("20:00:00"));
        track(QStringLiteral("CD2"), 1, 2, QStringLiteral("Prelude"), QVariant(), QStringLiteral("20:00:00"));
        track(QStringLiteral("CD2"), 1, 3, QStringLiteral("Toccata"), QVariant(), QStringLiteral("16:35:00"));
        track(QStringLiteral("CD2"), 2, 1, QStringLiteral("Fugue"), QVariant(), QStringLiteral("05:30:00"));
        // Two discs of twenty tracks: a play list of two pages.
        album(QStringLiteral("BIG"), QStringLiteral("Zappa"), QVariant(), QStringLiteral("Long Set"), 10,
              QStringLiteral("222"), 2);
        // Each disc is 20 × 1:30 = 30:00, so the set totals 1:00:00.
        for (int disc = 1; disc <= 2; ++disc)
            for (int number = 1; number <= 20; ++number)
                track(QStringLiteral("BIG"), disc, number, QStringLiteral("Piece %1-%2").arg(disc).arg(number),
                      QVariant(), QStringLiteral("01:30:00"));
        // NOART has no artist, article, disc count or tracks. It is left out of the play list
        // ("Nameless" is the absent text of the all-albums row) and prints as a bare "Nameless".
        album(QStringLiteral("NOART"), QVariant(), QVariant(), QStringLiteral("Nameless"), 6, QStringLiteral("333"),
              QVariant());
        // NOCAT has a null type, so By Category lists it in its own group before "Classical", with
        // count 1, $5.00 and 1 disk.
        album(QStringLiteral("NOCAT"), QStringLiteral("Cher"), 1, QStringLiteral("Apple"), QVariant(), QVariant(), 1);
        purchase(QStringLiteral("NOCAT"), 5);
        // Forty albums without tracks or artwork fill the lists to a second page.
        for (int i = 0; i < 40; ++i) {
            // Zero-padded to two digits: i = 5 gives "F05", title "Filler 05" and UPC "900005".
            const QString number = QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
            // The last one's artist needs several lines.
            album(number, i == 39 ? QVariant(longArtist) : QVariant(QStringLiteral("Various")), QVariant(), QStringLiteral("Filler ") + number.mid(1), 6,
                  QString(QStringLiteral("9000") + number.mid(1)), 1);
            // Forty purchases of 1 each give the Jazz group's $40.00. With CD1's 12.50 and NOCAT's
            // 5 they make the grand $57.50.
            purchase(number, 1);
        }
        // Three artwork files: one named by CD1's UPC, one by CD2's CD number, and one in a
        // different case with another extension. The By Title list expects "[x]" under P * for all
        // three albums.
        m_fixture->addArtwork(QStringLiteral("111.jpg"));
        m_fixture->addArtwork(QStringLiteral("CD2.gif"));
        m_fixture->addArtwork(QStringLiteral("nocat.BMP"));

        // "The Matrix" and "An Alien" show what article IDs 2 and 3 print as. Alien's null time
        // and rating leave those columns out of its row.
        m_fixture->exec(QStringLiteral("INSERT INTO DVDs (UPCCode, ArticleTitle, Title, Label, Discs, ReleaseYear, "
                                       "Time, RatingID) VALUES ('D1', 2, 'Matrix', 'WB', 1, 1999, '01:45:00', 1), "
                                       "('D2', 3, 'Alien', 'Fox', 3, 1979, NULL, NULL)"));
        // Forty more DVDs, "Zeta 00" to "Zeta 39" with UPCs DV0 to DV39, push the DVD list onto a
        // second page. The totals become 42 DVDs and 1 + 3 + 40 = 44 disks.
        for (int i = 0; i < 40; ++i)
            m_fixture->exec(QStringLiteral("INSERT INTO DVDs (UPCCode, Title, Discs) VALUES (?, ?, 1)"),
                            {QStringLiteral("DV%1").arg(i), QStringLiteral("Zeta %1").arg(i, 2, 10, QLatin1Char('0'))});
    }
    // Clears the fixture's messages before each test function and each data row.
    void init() { m_fixture->messages.clear(); }
    void cleanupTestCase() { m_fixture.reset(); }

    // Each row gives a report number, the album it is run for, the expected page count, rows in
    // order, and a text that must not appear anywhere.
    void playList_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("cdNumber");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("absent");
        // CD1 has one disc, so there is a disc total (4:05 + 3:00 = 07:05) but no set total.
        QTest::newRow("one disc: disc total only")
            << 9 << "CD1" << 1
            << QStringList{"CD Play List", "Abba: The Banana", "Disc Count: | 1 | UPC Code: | 111 | CD Number: | CD1",
                           "Track Number | Track Time", "Selection Name | Artist Name ", "1 | Waterloo | 4:05",
                           "2 | Fernando | 3:00 | Anni", "Total Disc Time: | 07:05", "Report Period Totals"}
            << "Total CD Set Time:";
        QTest::newRow("two discs: disc numbers and the set total")
            << 9 << "CD2" << 1
            << QStringList{"Bach: Mango", "Disc Count: | 2 | UPC Code: | CD Number: | CD2", "1 | - | 1 | Aria | 20:00",
                           "1 | - | 3 | Toccata | 16:35", "Total Disc Time: | 56:35", "2 | - | 1 | Fugue | 5:30",
                           "Total Disc Time: | 05:30", "Total CD Set Time: | 1:02:05", "Report Period Totals"}
            << "Abba";
        QTest::newRow("an album over two pages")
            << 9 << "BIG" << 2
            << QStringList{"Zappa: Long Set", "1 | - | 20 | Piece 1-20 | 1:30", "Total Disc Time: | 30:00",
                           "2 | - | 20 | Piece 2-20 | 1:30", "Total Disc Time: | 30:00", "Total CD Set Time: | 1:00:00",
                           "Report Period Totals"}
            << "Bach";
        // The last album fills its page: the report's footer goes on to a fourth.
        QTest::newRow("every album, each on its own pages")
            << 1 << "" << 4
            << QStringList{"Abba: The Banana", "Total Disc Time: | 07:05", "Bach: Mango", "Total CD Set Time: | 1:02:05",
                           "Zappa: Long Set", "Total CD Set Time: | 1:00:00", "Report Period Totals"}
            << "Nameless";
    }
    // Lines come from the report's display list. The report footer's place and style are checked
    // against the centred list, and the PDF is checked last.
    void playList()
    {
        QFETCH(int, number);
        QFETCH(QString, cdNumber);
        QFETCH(int, pages);
        QFETCH(QStringList, rows);
        QFETCH(QString, absent);
        // Sets the album the report runs for. The all-albums row passes an empty number to report
        // 1 and gets every album with tracks.
        gCurrentCDNumber = cdNumber;
        const ReportDocument document = m_fixture->run(number, QStringLiteral("Play List"));
        verifyPages(document, pages);
        const QStringList all = allRows(document);
        verifyInOrder(all, rows);
        // Joined before searching, so the absent text is rejected even as part of a longer line.
        QVERIFY2(!all.join(u'\n').contains(absent), qPrintable(absent));
        // The report's footer closes the list once, on its last page: its caption with the rule
        // above it, across the list.
        QCOMPARE(all.count(QStringLiteral("Report Period Totals")), 1);
        const DisplayItem *caption = FindText(document, pages - 1, QStringLiteral("Report Period Totals"));
        QVERIFY(caption);
        // The 10020-twip list is centred on the paper. All x positions below are offsets from this
        // left edge.
        const double left = (document.pageSizeTwips().width() - 10020) / 2;
        QCOMPARE(caption->rect, QRectF(left + 90, caption->rect.top(), 2430, 270));
        QCOMPARE(caption->font.size, 10.0);
        QVERIFY(caption->font.bold);
        // The rule sits 180 twips above the caption and runs from left + 90 to left + 9990.
        const QLineF rule(left + 90, caption->rect.top() - 180, left + 9990, caption->rect.top() - 180);
        const auto &items = pageItems(document, pages - 1);
        QVERIFY(std::any_of(items.begin(), items.end(), [&rule](const DisplayItem &item) {
            return item.kind == DisplayItem::Line && item.line == rule;
        }));
        // Report 1 starts each album on a new page.
        if (number == 1) {
            QCOMPARE(Rows(document, 1).value(0), QStringLiteral("Bach: Mango"));
            QCOMPARE(Rows(document, 2).value(0), QStringLiteral("Zappa: Long Set"));
        }
        // In the PDF too: the report's footer above the last page's footer.
        QStringList printed{rows.first()};
        // On a multi-page list, page 1's footer ("Report - Play List", "Page 1 of n") must come
        // between the first row and the report footer.
        if (pages > 1)
            printed << QStringLiteral("Report - Play List") << QStringLiteral("Page 1 of %1").arg(pages);
        printed << QStringLiteral("Report Period Totals") << QStringLiteral("Report - Play List")
                << QStringLiteral("Page %1 of %1").arg(pages);
        verifyPdf(document, printed);
    }

    // Report 9 on CD1, checked box by box on page 1.
    void playListPlaces()
    {
        gCurrentCDNumber = QStringLiteral("CD1");
        const ReportDocument document = m_fixture->run(9);
        // Margins 1080 and 720; the heading grows to show its page caption (2160) and the page
        // header to its rule (1080); the album heading is 1800 high. The list, 10020 wide, is
        // wider than A4 between its margins: it is centred on the paper.
        const double left = (document.pageSizeTwips().width() - 10020) / 2, top = 720 + 2160 + 1080 + 1800;
        // The centred left edge must fall between the quarter inch (360) and the 1080 margin,
        // which is only possible because the list is wider than the space between the margins.
        QVERIFY(left < 1080 && left > 360);
        // Worked example: top = 720 + 2160 + 1080 + 1800 = 5760, so Waterloo's box starts at y
        // 5760.
        QCOMPARE(FindText(document, 0, QStringLiteral("Waterloo"))->rect, QRectF(left + 1080, top, 3780, 270));
        const DisplayItem *time = FindText(document, 0, QStringLiteral("3:00"));
        // Tracks every 255 twips, their 270-high boxes reaching over the next line's top.
        QCOMPARE(time->rect, QRectF(left + 5130, top + 255, 630, 270));
        // Times are right-aligned in their 630-wide box.
        QCOMPARE(time->alignment, int(AlignRight));
        QCOMPARE(FindText(document, 0, QStringLiteral("Abba: The Banana"))->font.size, 11.0);
        // The 9 pt total stands on the base line of its 10 pt caption.
        const double lower = AscentTwips(Arial(10, true)) - AscentTwips(Arial(9, true));
        // The ascent of 10 pt bold must exceed that of 9 pt bold, or no downward shift would be
        // needed.
        QVERIFY(lower > 0);
        // Below two 255-twip track lines (510), plus 90, plus the ascent difference, so the total
        // sits lower than its caption's box.
        QCOMPARE(FindText(document, 0, QStringLiteral("07:05"))->rect, QRectF(left + 4950, top + 510 + 90 + lower, 810, 270));
        // Aligning both boxes on the baseline means each top plus its own font's ascent comes out
        // equal.
        QCOMPARE(FindText(document, 0, QStringLiteral("07:05"))->rect.top() + AscentTwips(Arial(9, true)),
                 FindText(document, 0, QStringLiteral("Total Disc Time:"))->rect.top() + AscentTwips(Arial(10, true)));
        // CD1 has one disc, so the "-" that separates disc and track numbers in CD2's rows must
        // not print.
        QVERIFY(!FindText(document, 0, QStringLiteral("-")));
        // The print date uses today's date in MM/dd/yyyy and starts at left + 7740.
        const DisplayItem *date = FindText(
            document, 0,
            QStringLiteral("Report Printed on ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        QCOMPARE(date->rect.left(), left + 7740);
    }

    // Report 2 groups albums by category, with per-group count, price and disk totals and grand
    // totals.
    void cdsByCategory()
    {
        // The long artist's line keeps the room under it that a line of one has: the third
        // category's total goes on a third page.
        const ReportDocument document = m_fixture->run(2, QStringLiteral("By Category"));
        // Worked totals: Jazz is NOART plus 40 fillers = 41 albums and 40 disks (NOART has none).
        // Rock is 1 + 2 = 3 disks. All 45 albums give 46 disks.
        verifyPages(document, 3);
        verifyInOrder(allRows(document),
                      {"By Category", "CDs by Category", "No. of Disks | Purchase Date | Store/Club",
                       "Artist and Title | Label | CD Number | Price",
                       "Cher: A Apple | Lbl NOCAT | NOCAT | $5.00 | 1 | 01/02/2020 | Corner Records",
                       "Total CD Count for Type: | 1 | $5.00 | 1", "Classical", "Bach: Mango | Lbl CD2 | CD2 | 2",
                       "Total CD Count for Type: | 1 | $0.00 | 2", "Jazz", "Nameless | Lbl NOART | NOART",
                       "Various: Filler 00 | Lbl F00 | F00 | $1.00 | 1 | 01/02/2020 | Corner Records",
                       "Various: Filler 38 | Lbl F38 | F38 | $1.00 | 1 | 01/02/2020 | Corner Records",
                       "Total CD Count for Type: | 41 | $40.00 | 40", "Rock",
                       "Abba: The Banana | Lbl CD1 | CD1 | $12.50 | 1 | 01/02/2020 | Corner Records",
                       "Zappa: Long Set | Lbl BIG | BIG | 2", "Total CD Count for Type: | 2 | $12.50 | 3",
                       "Grand Totals: | 45 | $57.50 | 46"});
        // Under the heading (grown to 2160), the page header and the first category's heading.
        // The list, 10800 wide, is centred on A4, whose width leaves less between its margins.
        const double left = (document.pageSizeTwips().width() - 10800) / 2;
        // Cher is the first detail row. It sits under the heading (2160), the page header (1170)
        // and the category heading (435), below the 720 top margin.
        const DisplayItem *first = FindText(document, 0, QStringLiteral("Cher: A Apple"));
        QCOMPARE(first->rect.topLeft(), QPointF(left + 270, 720 + 2160 + 1170 + 435));
        // Prices start 7200 twips into the 10800-wide list.
        QCOMPARE(FindText(document, 0, QStringLiteral("$5.00"))->rect.left(), left + 7200.0);
        // Category headings are drawn in blue.
        QCOMPARE(FindText(document, 0, QStringLiteral("Classical"))->color, QColor(Qt::blue));
        verifyPdf(document, {"CDs by Category", "Cher: A Apple", "Total CD Count for Type:", "Page 1 of 3",
                             "Grand Totals:", "$57.50", "Page 3 of 3"});
    }

    void cdsByTitle()
    {
        // Report 7 sorts albums by title with the article first, so "A Apple" precedes "The
        // Banana".
        const ReportDocument document = m_fixture->run(7, QStringLiteral("By Title"));
        verifyPages(document, 2);
        const QStringList rows = allRows(document);
        // "P *" is artwork and "T *" is tracks. Filler 00 has neither, while Long Set has tracks
        // only.
        verifyInOrder(rows, {"Title: Artist | Label | CD Number | Price | P * | T *",
                             "A Apple: Cher | Lbl NOCAT | NOCAT | $5.00 | 1 | 01/02/2020 | [x] | [ ]",
                             "The Banana: Abba | Lbl CD1 | CD1 | $12.50 | 1 | 01/02/2020 | [x] | [x]",
                             "Filler 00: Various | Lbl F00 | F00 | $1.00 | 1 | 01/02/2020 | [ ] | [ ]",
                             "Long Set: Zappa | Lbl BIG | BIG | 2 | [ ] | [x]", "Mango: Bach | Lbl CD2 | CD2 | 2 | [x] | [x]",
                             "Nameless | Lbl NOART | NOART | [ ] | [ ]", "Grand Totals: | 45 | $57.50 | 46"});
        // The notes line prints once per page, twice over the two pages.
        QCOMPARE(rows.count(QStringLiteral("Notes:  P * = Have Picture on File;  T * = Song Titles Have Been Loaded")),
                 2);
        // The long artist wraps, and its line grows: the next album starts under it.
        const DisplayItem *grown = nullptr;
        int page = 0;
        // The loop increments page past the page where the text was found, so page - 1 below is
        // that page.
        for (; page < 2 && !grown; ++page)
            grown = FindText(document, page, QStringLiteral("Filler 39: ") + longArtist);
        QVERIFY(grown);
        // The wrapped line must be at least two lines of 220 twips high.
        QVERIFY2(grown->rect.height() >= 2 * 220, qPrintable(QString::number(grown->rect.height())));
        // Long Set follows Filler 39 in title order, on the same page.
        const DisplayItem *next = FindText(document, page - 1, QStringLiteral("Long Set: Zappa"));
        QVERIFY(next);
        // With the room under it that a line of one has (a detail 315 high, its fields 270).
        QCOMPARE(next->rect.top(), grown->rect.top() + grown->rect.height() + 315 - 270);
        verifyPdf(document, {"CDs by Title", "A Apple: Cher", "Page 1 of 2", "Nameless", "Page 2 of 2"});
    }

    void dvdList()
    {
        // Report 6 lists DVDs, not CDs, so no play-list heading may leak onto page 1.
        const ReportDocument document = m_fixture->run(6, QStringLiteral("DVDs"));
        verifyPages(document, 2);
        verifyInOrder(allRows(document),
                      {"DVDs", "Release Year", "DVD Title | Label | Disks | Time | Rating | UPC Code",
                       "An Alien | Fox | 3 | 1979 | D2", "The Matrix | WB | 1 | 1999 | 01:45 | G | D1",
                       "Zeta 00 | 1 | DV0", "Zeta 39 | 1 | DV39", "Grand Totals: | DVDs: | 42 | Disks: | 44"});
        QVERIFY(!Rows(document, 0).contains(QStringLiteral("CD Play List")));
        // The footer caption's box is 4140 twips wide.
        QCOMPARE(FindText(document, 0, QStringLiteral("Report - DVDs"))->rect.width(), 4140.0);
        verifyPdf(document, {"DVD Title", "The Matrix", "01:45", "Page 1 of 2", "Grand Totals:", "Page 2 of 2"});
    }

    // Every page of each list carries the two pairs of rules across the page, above and below its
    // column headings.
    void pageHeaderRules_data()
    {
        QTest::addColumn<int>("number");
        // One data row per list that is long enough for two pages with this fixture.
        for (const int number : {2, 7, 10, 11, 13})
            QTest::addRow("report %d", number) << number;
    }
    void pageHeaderRules()
    {
        QFETCH(int, number);
        const ReportDocument document = m_fixture->run(number, QStringLiteral("Ruled"));
        // At least two pages are needed to show the rules repeat on later pages.
        QVERIFY(document.pages.size() >= 2);
        for (int page = 0; page < document.pages.size(); ++page) {
            QList<double> across;
            // Keeps only horizontal lines exactly 10800 twips long, that is, rules across the
            // whole list.
            for (const DisplayItem &item : document.pages.at(page).items)
                if (item.kind == DisplayItem::Line && item.line.dy() == 0 && qAbs(item.line.dx()) == 10800)
                    across << item.line.y1();
            std::sort(across.begin(), across.end());
            bool found = false;
            // Some rule at y must have partners at y + 90, y + 720 and y + 810. That is two pairs
            // 90 apart, the lower pair 720 below the upper.
            for (const double top : std::as_const(across))
                found = found || (across.contains(top + 90) && across.contains(top + 720) && across.contains(top + 810));
            QVERIFY2(found, qPrintable(QStringLiteral("page %1: %2").arg(page + 1).arg(across.size())));
        }
    }

    // Reports 10, 11 and 13 list albums that lack artwork, tracks or a disc identifier. Every row
    // shown here is an album missing that item.
    void missingDataLists_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("rows");
        // CD1, CD2 and NOCAT have artwork files, so only fillers, BIG and NOART appear.
        QTest::newRow("10 without artwork")
            << 10
            << QStringList{"Compact Disc Title | Artist/Composer | Label | CD Number | T *",
                           "Filler 00 | Various | Lbl F00 | F00 | 1 | [ ]", "Notes:  T * = Song Titles Have Been Loaded",
                           "Long Set | Zappa | Lbl BIG | BIG | 2 | [x]",
                           "Nameless | Lbl NOART | NOART | [ ]"};
        // CD1, CD2 and BIG have tracks and are left out, while NOCAT, fillers and NOART appear.
        QTest::newRow("11 without tracks")
            << 11
            << QStringList{"Compact Disc Title | Artist/Composer | Label | CD Number | P *",
                           "A Apple | Cher | Lbl NOCAT | NOCAT | 1 | [x]", "Filler 00 | Various | Lbl F00 | F00 | 1 | [ ]",
                           "Notes:  P * = Have Picture on File", "Nameless | Lbl NOART | NOART | [ ]"};
        // Rows are grouped by genre name, Jazz before Rock, and show the UPC, e.g. "900000" for
        // Filler 00.
        QTest::newRow("13 without a disc identifier")
            << 13
            << QStringList{"CDs without Recorded DiscID", "Genre | Artist/Composer | Compact Disc Title | Label | UPC Code",
                           "Jazz | Nameless | Lbl NOART | 333", "Jazz | Various | Filler 00 | Lbl F00 | 900000",
                           "Rock | Abba | The Banana | Lbl CD1 | 111", "Rock | Zappa | Long Set | Lbl BIG | 222"};
    }
    void missingDataLists()
    {
        QFETCH(int, number);
        QFETCH(QStringList, rows);
        const ReportDocument document = m_fixture->run(number, QStringLiteral("Missing"));
        // The 40 fillers make each of these lists two pages long.
        verifyPages(document, 2);
        const QStringList all = allRows(document);
        verifyInOrder(all, rows);
        // Albums with what the list looks for are not on it.
        for (const QString &present : QStringList{"Mango", "Lbl CD2"})
            QVERIFY2(!all.join(u'\n').contains(present), qPrintable(present));
        // Only the heading and both page footers are checked in the PDF.
        verifyPdf(document, {"Compact Disc Title", "Page 1 of 2", "Page 2 of 2"});
    }
};

ZV_TEST_MAIN(TestListLayouts)
#include "tst_listlayouts.moc"
