// The report engine on a small fixture report over the catalogue: where things land on the
// pages, page numbers, group totals, growing fields, columns, breaks, and the PDF it writes.
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "opencatalogue.h"
#include "platform/vberror.h"
#include "reports/activereport.h"
#include "reports/reportoutput.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Albums grouped by category, with a disc total per category and "Page n of N" at the foot.
class FixtureReport : public ActiveReport {
public:
    // Set before Run; ReportStart then calls unload(), so the run stops before any page is laid
    // out.
    bool unloadAtStart = false;
    // Records the ReportStart and ReportEnd events in the order they fire, so a test can tell
    // whether the run reached its end.
    QStringList events;

    FixtureReport()
    {
        // The layout is in twips (1440 per inch), and the tests' expected positions add up these
        // section heights and control offsets, so changing a number here changes their sums.
        Name = QStringLiteral("rptFixture");
        LetterPaper = true;
        Section &header = addSection(SectionKind::ReportHeader, QStringLiteral("ReportHeader"), 600);
        header.addLabel(QStringLiteral("lblTitle"), QStringLiteral("Fixture List"), 0, 0, 9360, 600,
                        {QStringLiteral("Arial"), 14, true}, AlignCenter);
        Section &pageHeader = addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 500);
        pageHeader.addLabel(QStringLiteral("lblTitleHeading"), QStringLiteral("Title"), 1440, 0, 4000, 300);
        // One group on the Type column, with a 300-twip header and a 300-twip footer; the pointers
        // returned are to those two sections, which the summaries below refer to by the header's
        // name.
        auto [typeHeader, typeFooter] =
            addGroup(QStringLiteral("TypeHeader"), QStringLiteral("TypeFooter"), QStringLiteral("Type"), 300, 300);
        typeHeader->addField(QStringLiteral("txtType"), QStringLiteral("Type"), 0, 0, 1000, 300);
        Section &detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), 300);
        detail.addField(QStringLiteral("txtCDNumber"), QStringLiteral("CDNumber"), 0, 0, 1300, 300);
        // CanGrow lets the title box grow taller for a long title; layoutOfTwoPages checks that
        // the rows after it move down by the same amount.
        detail.addField(QStringLiteral("txtTitle"), QStringLiteral("Title"), 1440, 0, 2000, 300).CanGrow = true;
        detail.addField(QStringLiteral("txtDisks"), QStringLiteral("#Disks"), 6000, 0, 600, 300, {}, AlignRight);
        ReportControl &total = typeFooter->addField(QStringLiteral("txtTotal"), QStringLiteral("#Disks"), 6000, 0,
                                                    600, 300, {}, AlignRight);
        // A sum of #Disks reset at each TypeHeader group: 40 albums of 2 discs give 80 in that
        // category's footer.
        total.summaryType = SummaryType::SubTotal;
        total.SummaryGroup = QStringLiteral("TypeHeader");
        ReportControl &count = typeFooter->addField(QStringLiteral("txtCount"), QStringLiteral("CDNumber"), 0, 0,
                                                    1000, 300);
        // The same grouping, but counting CDNumber values instead of adding them: 40 for the first
        // category, 3 for the second.
        count.summaryType = SummaryType::SubTotal;
        count.summaryFunc = SummaryFunc::Count;
        count.SummaryGroup = QStringLiteral("TypeHeader");
        Section &footer = addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 400);
        footer.addLabel(QStringLiteral("lblPageNumber"), QString(), 3000, 100, 1260, 270, {}, AlignRight);
        // The PageCount summary fills in the total number of pages, the "N" placed after the
        // label's "Page n of ".
        footer.addField(QStringLiteral("txtPageCount"), QString(), 4260, 100, 540, 270).summaryType =
            SummaryType::PageCount;
        // Runs each time the page footer is formatted, so the caption takes that page's number
        // rather than one fixed text.
        footer.Format = [this] {
            (*this)[QStringLiteral("lblPageNumber")].Caption =
                QStringLiteral("Page ") + QString::number(pageNumber()) + QStringLiteral(" of ");
        };
        // One-inch margins on every side; the tests add 1440 to every position inside the page.
        Margins = {1440, 1440, 1440, 1440};
    }

protected:
    void ReportStart() override
    {
        events << QStringLiteral("ReportStart");
        if (unloadAtStart)
            unload();
    }
    void ReportEnd() override { events << QStringLiteral("ReportEnd"); }
};

// Returns the first text item whose text matches exactly, or nullptr; the pointer is into
// page.items and stays valid only while that page is alive.
const DisplayItem *findText(const ReportPage &page, const QString &text)
{
    for (const DisplayItem &item : page.items)
        if (item.kind == DisplayItem::Text && item.text == text)
            return &item;
    return nullptr;
}

// The text of the page footer's "Page n of " label and the count beside it.
QString pageFooterText(const ReportPage &page)
{
    QString label, count;
    for (const DisplayItem &item : page.items) {
        // The count field is found by its position (left margin 1440 plus its own left 4260),
        // since its text is only a number; the result joins the two texts, e.g. "Page 1 of " and
        // "2" into "Page 1 of 2".
        if (item.text.startsWith(QLatin1String("Page ")))
            label = item.text;
        else if (item.rect.left() == 1440 + 4260)
            count = item.text;
    }
    return label + count;
}

} // namespace

// Each test gets a new program folder, catalogue and scripted message boxes from init, so albums
// added by one test never appear in another.
class TestReportEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;

    // CD numbers get a zero-padded three-digit suffix ("A" and 7 give "A007"), so ordering by
    // CDNumber matches the order of insertion and tests can predict which album comes first in a
    // column or on a page.
    void addAlbums(int type, int count, int disks, const QString &prefix)
    {
        for (int i = 0; i < count; ++i)
            cnZorvaks->Execute(
                QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, Type, [#Disks]) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("%1%2").arg(prefix).arg(i, 3, 10, QLatin1Char('0')),
                 QStringLiteral("Title %1").arg(i), type, disks});
    }

    // Without its own SQL, a report reads rows sorted by Type and then CDNumber, so each
    // category's albums come together under one group header.
    void bind(ActiveReport &report, const QString &sql = QStringLiteral(
                                         "SELECT CDNumber, Title, Type, [#Disks] FROM ZORVAK ORDER BY Type, CDNumber"))
    {
        // Uses the global connection string of the catalogue that init opened; cleanup clears it
        // again.
        report.DataControl1.ConnectionString = gConnectString;
        report.DataControl1.Source = sql;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_messages = std::make_unique<ScriptedMessages>();
        OpenCatalogue(m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
    }
    // The connection and the connection string are dropped before the folder that holds the
    // catalogue file is removed.
    void cleanup()
    {
        cnZorvaks.reset();
        gConnectString.clear();
        m_messages.reset();
        m_folder.reset();
    }

    void layoutOfTwoPages()
    {
        // 40 albums of category 1 (2 discs each) and 3 of category 2 (1 disc): two pages.
        addAlbums(1, 40, 2, QStringLiteral("A"));
        addAlbums(2, 3, 1, QStringLiteral("B"));
        // This title needs more than one line in its 2000-twip box, so CanGrow must make its row
        // taller.
        cnZorvaks->Execute(QStringLiteral("UPDATE ZORVAK SET Title = ? WHERE CDNumber = 'A001'"),
                           {QStringLiteral("A title long enough to need three lines in its narrow box on the page")});
        FixtureReport report;
        bind(report);
        report.Run();
        const ReportDocument &document = report.document();
        QCOMPARE(report.events, (QStringList{"ReportStart", "ReportEnd"}));
        QCOMPARE(document.pages.size(), 2);
        // US Letter is 8.5 by 11 inches, which is 12240 by 15840 twips.
        QCOMPARE(document.pageSizeTwips(), QSizeF(12240, 15840));

        // Report header, page header, group header, then the first row.
        const DisplayItem *first = findText(document.pages[0], QStringLiteral("A000"));
        QVERIFY(first);
        // Top = 1440 margin + 600 report header + 500 page header + 300 group header = 2840.
        QCOMPARE(first->rect, QRectF(1440, 1440 + 600 + 500 + 300, 1300, 300));
        QCOMPARE(findText(document.pages[0], QStringLiteral("Fixture List"))->rect.top(), 1440.0);

        // The long title grows its row, and the next row moves down by as much.
        const DisplayItem *tall = findText(document.pages[0], QStringLiteral("A001"));
        const DisplayItem *longTitle = nullptr;
        for (const DisplayItem &item : document.pages[0].items)
            if (item.text.startsWith(QLatin1String("A title long")))
                longTitle = &item;
        QVERIFY(longTitle);
        // Two 300-twip lines already give 600, so this passes once the title wraps at least once.
        QVERIFY2(longTitle->rect.height() >= 600, qPrintable(QString::number(longTitle->rect.height())));
        const DisplayItem *next = findText(document.pages[0], QStringLiteral("A002"));
        QCOMPARE(next->rect.top(), tall->rect.top() + longTitle->rect.height());

        QCOMPARE(pageFooterText(document.pages[0]), QStringLiteral("Page 1 of 2"));
        QCOMPARE(pageFooterText(document.pages[1]), QStringLiteral("Page 2 of 2"));
        // The footer sits at the bottom margin; page 2 starts under its page header.
        const DisplayItem *footer = findText(document.pages[1], QStringLiteral("Page 2 of "));
        // Page height minus the bottom margin and the 400-twip footer gives the footer's top
        // (14000); the label sits 100 twips inside it, at 14100.
        QCOMPARE(footer->rect.top(), 15840 - 1440 - 400 + 100.0);
        QVERIFY(findText(document.pages[1], QStringLiteral("Title")));
        // The report header prints only on the first page; later pages start with the page header.
        QVERIFY(!findText(document.pages[1], QStringLiteral("Fixture List")));

        // Group footers: the sums and counts of their own group only.
        const QString page2 = document.textOfPage(1);
        // Category 1's footer lands on page 2 with its sum of 80 discs and count of 40; category 2
        // gives 3 and 3. The order of sum and count in the page text is not fixed, hence both
        // orders.
        QVERIFY2(page2.contains(QLatin1String("80\n40")) || page2.contains(QLatin1String("40\n80")), qPrintable(page2));
        QVERIFY2(page2.contains(QLatin1String("3\n3")), qPrintable(page2));
        // Every row printed once.
        int rows = 0;
        // Only the CDNumber field sits at the left margin with A or B text; titles start at 2880
        // and group headers print "1" or "2", so 40 + 3 = 43 means no row was lost or repeated.
        for (const ReportPage &page : document.pages)
            for (const DisplayItem &item : page.items)
                rows += item.rect.left() == 1440 && (item.text.startsWith(u'A') || item.text.startsWith(u'B'));
        QCOMPARE(rows, 43);
    }

    // After unload in ReportStart there are no pages and no ReportEnd, and the closed layout
    // refuses a second Run with an ObjectClosed error.
    void unloadInReportStartGivesNoOutput()
    {
        addAlbums(1, 2, 1, QStringLiteral("A"));
        FixtureReport report;
        report.unloadAtStart = true;
        bind(report);
        report.Run();
        QVERIFY(report.document().pages.isEmpty());
        QCOMPARE(report.events, QStringList{"ReportStart"});
        try {
            report.Run();
            QFAIL("a closed layout ran");
        } catch (const VbError &error) {
            QCOMPARE(error.number(), int(VbErr::ObjectClosed));
        }
    }

    void pageBreakAfterGroupAndBorder()
    {
        addAlbums(1, 2, 1, QStringLiteral("A"));
        addAlbums(2, 2, 1, QStringLiteral("B"));
        FixtureReport report;
        // Forces a new page after each category footer; the count of 2 also shows that no empty
        // page follows the last group.
        report.section(QStringLiteral("TypeFooter"))->NewPage = ddNPAfter;
        // The colour value is read with blue in the high byte, like a Windows colour value, so
        // 0xFF0000 comes out blue.
        report.setPageBorder(1, 0xFF0000);
        bind(report);
        report.Run();
        // One page per category, and none left empty after the last.
        QCOMPARE(report.document().pages.size(), 2);
        QVERIFY(findText(report.document().pages[1], QStringLiteral("B000")));
        for (const ReportPage &page : report.document().pages) {
            // The border is the first item painted on each page, and its rectangle spans the area
            // between the margins: 12240 - 2880 by 15840 - 2880.
            const DisplayItem &border = page.items.first();
            QCOMPARE(border.kind, DisplayItem::Rect);
            QCOMPARE(border.rect, QRectF(1440, 1440, 12240 - 2880, 15840 - 2880));
            QCOMPARE(border.color, QColor(Qt::blue));
        }
    }

    void detailInTwoColumns()
    {
        addAlbums(1, 60, 1, QStringLiteral("A"));
        FixtureReport report;
        report.section(QStringLiteral("Detail"))->ColumnCount = 2;
        // Every row gets Type 1, so there is a single group and the detail fills both columns
        // without a group break.
        bind(report, QStringLiteral("SELECT CDNumber, Title, 1 AS Type, [#Disks] FROM ZORVAK ORDER BY CDNumber"));
        report.Run();
        const ReportPage &page = report.document().pages[0];
        const DisplayItem *top = findText(page, QStringLiteral("A000"));
        // The first column runs down to the footer, then the second starts at the same height.
        const double rowsPerColumn = std::floor((15840 - 1440 - 400 - (1440 + 600 + 500 + 300)) / 300.0);
        const DisplayItem *second = findText(page, QStringLiteral("A%1").arg(int(rowsPerColumn), 3, 10, QChar(u'0')));
        QVERIFY(second);
        QCOMPARE(second->rect.top(), top->rect.top());
        // The second column starts half of the 9360-twip printable width to the right: 1440 + 4680
        // = 6120.
        QCOMPARE(second->rect.left(), 1440 + (12240 - 2880) / 2.0);
    }

    void landscapeAndDefaultPaper()
    {
        addAlbums(1, 1, 1, QStringLiteral("A"));
        FixtureReport report;
        report.LetterPaper = false;
        // With LetterPaper off, the report uses defaultPaper; landscape then swaps its width and
        // height.
        report.defaultPaper = QPageSize(QPageSize::A4);
        report.Orientation = ddOLandscape;
        bind(report);
        report.Run();
        // A point is 20 twips, so the A4 size in points times 20 gives its size in twips.
        const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point) * 20;
        QCOMPARE(report.document().pageSizeTwips(), a4.transposed());
    }

    // A layout wider than the paper between its margins: centred while the paper holds it with a
    // quarter inch each side, else drawn smaller in proportion; nothing leaves the paper.
    void layoutWiderThanThePaper_data()
    {
        QTest::addColumn<double>("printWidth");
        QTest::addColumn<double>("scale");
        QTest::newRow("fits between narrower margins") << 10800.0 << 1.0;
        // 14040 does not fit within 12240 - 720 = 11520, so it is scaled by 11520 / 14040 (about
        // 0.82), leaving exactly 360 twips each side.
        QTest::newRow("drawn smaller") << 14040.0 << (12240 - 720) / 14040.0;
    }
    void layoutWiderThanThePaper()
    {
        QFETCH(double, printWidth);
        QFETCH(double, scale);
        addAlbums(1, 1, 1, QStringLiteral("A"));
        FixtureReport report;
        report.PrintWidth = printWidth;
        // A rule across the whole layout, and a text at its right edge.
        report.section(QStringLiteral("PageHeader"))->addLine(QStringLiteral("lnRule"), 0, 400, printWidth, 400);
        report.section(QStringLiteral("PageHeader"))
            ->addLabel(QStringLiteral("lblEdge"), QStringLiteral("Edge"), printWidth - 600, 0, 600, 300);
        bind(report);
        report.Run();
        // The layout is centred on the paper: 10800 wide leaves (12240 - 10800) / 2 = 720 each
        // side at scale 1; the scaled case leaves 360.
        const double left = (12240 - printWidth * scale) / 2;
        QVERIFY(left >= 360 - 0.01);
        const DisplayItem *rule = nullptr;
        for (const DisplayItem &item : report.document().pages[0].items)
            if (item.kind == DisplayItem::Line)
                rule = &item;
        QVERIFY(rule);
        QCOMPARE(rule->line.x1(), left);
        QCOMPARE(rule->line.x2(), 12240 - left);
        const DisplayItem *edge = findText(report.document().pages[0], QStringLiteral("Edge"));
        QCOMPARE(edge->rect.right(), 12240 - left);
        // The label's font, 10 points unless set, is scaled with the rest of the layout.
        QCOMPARE(edge->font.size, 10 * scale);
        // The top margin, drawn smaller too, keeps its place on the paper.
        QCOMPARE(findText(report.document().pages[0], QStringLiteral("Fixture List"))->rect.top(), 1440.0);
    }

    void subReportPageBreakAndTurnedText()
    {
        addAlbums(1, 3, 1, QStringLiteral("A"));
        // A host without data whose detail holds the album list as a sub-report, a page break
        // and a label turned upright.
        ActiveReport host;
        host.LetterPaper = true;
        host.Margins = {1440, 1440, 1440, 1440};
        Section &detail = host.addSection(SectionKind::Detail, QStringLiteral("Detail"), 1200);
        // The control is only 200 twips high, while the three 250-twip rows it holds need 750.
        ReportControl &sub = detail.addControl(ControlKind::SubReport, QStringLiteral("SubReport1"), 500, 300, 4000, 200);
        auto list = std::make_shared<ActiveReport>();
        list->addSection(SectionKind::Detail, QStringLiteral("Detail"), 250)
            .addField(QStringLiteral("txtCDNumber"), QStringLiteral("CDNumber"), 0, 0, 1000, 250);
        bind(*list, QStringLiteral("SELECT CDNumber FROM ZORVAK ORDER BY CDNumber"));
        sub.Report = list;
        detail.addLabel(QStringLiteral("lblBelow"), QStringLiteral("Below the list"), 0, 600, 3000, 250);
        detail.addControl(ControlKind::PageBreak, QStringLiteral("PageBreak1"), 0, 900, 0, 0);
        ReportControl &turned =
            detail.addLabel(QStringLiteral("lblTurned"), QStringLiteral("Upright"), 0, 1000, 250, 1500);
        turned.Angle = 90;
        host.Run();
        const ReportDocument &document = host.document();
        QCOMPARE(document.pages.size(), 2);
        // The sub-report's rows inside its control, one under the other; the label below moves
        // down by the rows' extra height.
        QCOMPARE(findText(document.pages[0], QStringLiteral("A000"))->rect.topLeft(), QPointF(1440 + 500, 1440 + 300));
        // The third row sits two 250-twip rows below the first: 300 + 500 inside the margins.
        QCOMPARE(findText(document.pages[0], QStringLiteral("A002"))->rect.top(), 1440 + 300 + 500.0);
        // The rows need 750 where the control gave 200, so everything below it moves down by 550:
        // 600 + 550.
        QCOMPARE(findText(document.pages[0], QStringLiteral("Below the list"))->rect.top(), 1440 + 600 + 550.0);
        // After the break, the rest of the section at the top of the next page.
        const DisplayItem *upright = findText(document.pages[1], QStringLiteral("Upright"));
        QVERIFY(upright);
        QCOMPARE(upright->angle, 90);
        // The break sits at 900 in the section, so the label at 1000 lands 100 twips below the top
        // margin of the next page.
        QCOMPARE(upright->rect.top(), 1440 + 100.0);
    }

    void pdfText()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        addAlbums(1, 40, 2, QStringLiteral("A"));
        FixtureReport report;
        bind(report);
        report.Run();
        const QString path = m_folder->filePath(QStringLiteral("fixture.pdf"));
        SavePdfFile(report.document(), path, QStringLiteral("Fixture"));
        QProcess text;
        // With -layout the text keeps the page's arrangement, so "Page 1 of " and its count come
        // out on one line as "Page 1 of 2".
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(out.contains(QLatin1String("Fixture List")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("Page 1 of 2")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("Page 2 of 2")), qPrintable(out));
        QVERIFY(out.contains(QLatin1String("A039")));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished(30000));
        const QString details = QString::fromUtf8(info.readAllStandardOutput());
        // 612 by 792 points is US Letter (12240 and 15840 twips divided by 20).
        QVERIFY2(details.contains(QLatin1String("612 x 792 pts")), qPrintable(details));
        QVERIFY2(details.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))), qPrintable(details));
        // Arial prints as Liberation Sans, whose metrics match.
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {path});
        QVERIFY(fonts.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QLatin1String("LiberationSans")));
    }

    // What a page paints of texts that do not fit: a check box caption shows only when its room
    // beside the square holds a character; a word too long for its box is cut off at the box,
    // a longer text wraps within it.
    void textsThatDoNotFit()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // A document built by hand with no report behind it, so only the painting of each item is
        // tested.
        ReportDocument document;
        document.pages.resize(1);
        auto add = [&](DisplayItem::Kind kind, const QString &text, QRectF rect) {
            DisplayItem item;
            item.kind = kind;
            item.text = text;
            item.rect = rect;
            document.pages[0].items << item;
        };
        add(DisplayItem::CheckBox, QStringLiteral("Squeezed"), {1440, 1440, 270, 270});
        add(DisplayItem::CheckBox, QStringLiteral("Roomy"), {1440, 2160, 1440, 270});
        add(DisplayItem::Text, QStringLiteral("Unbreakable"), {1440, 2880, 300, 270});
        // "Two words" in a 500-twip box must wrap onto two lines, and "Unbreakable" in 300 twips
        // is cut off at the box rather than dropped.
        add(DisplayItem::Text, QStringLiteral("Two words"), {1440, 3600, 500, 270});
        const QString path = m_folder->filePath(QStringLiteral("fit.pdf"));
        SavePdfFile(document, path, QStringLiteral("Fit"));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        // simplified() turns the line breaks from wrapping and between items into single spaces,
        // so one string check covers all three texts and their order.
        const QString out = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(!out.contains(QLatin1String("Squeezed")), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String("Roomy Unbreakable Two words")), qPrintable(out));
    }
};

ZV_TEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
