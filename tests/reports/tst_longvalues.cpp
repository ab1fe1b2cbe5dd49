// The lists with the longest values their boxes take, on A4 and on Letter: every value prints
// whole (on one line, a little smaller, or wrapped; never cut off at its box), and every text and
// rule stays on the printable part of the paper. The same read back from the PDF: the words'
// places as pdftotext finds them.
#include "layoutfixture.h"
#include "reports/reportpainter.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// What printers leave unprinted at the paper's edges: a quarter inch.
constexpr double PrinterMargin = 360;

QString words(const QString &word, int count)
{
    return QStringList(count, word).join(u' ');
}

} // namespace

class TestLongValues : public QObject {
    Q_OBJECT

    std::unique_ptr<LayoutFixture> m_fixture;
    // The CD number the program makes from a UPC code, and the widest the box takes.
    const QString madeNumber = QStringLiteral("074643811224");
    const QString widestNumber = QString(20, u'W');
    const QString longUpc = QStringLiteral("12345678901234567890");
    const QString dvdUpc = QStringLiteral("0123456789012");
    const QString longTitle = words(QStringLiteral("Harbour"), 32).left(255);
    const QString longArtist = words(QStringLiteral("Solberg"), 32).left(255);
    const QString longLabel = QStringLiteral("Zweitausendeins-Musikproduktionsgesellschaft-Frankfurt");
    const QString longStore = words(QStringLiteral("Records"), 12).left(100);

    // Every text of a document and where it leaves the paper's printable part or is cut.
    static void verifyWholeAndInside(const ReportDocument &document)
    {
        const double width = document.pageSizeTwips().width();
        for (int page = 0; page < document.pages.size(); ++page)
            for (const DisplayItem &item : document.pages[page].items) {
                QVERIFY2(!TextIsCut(item), qPrintable(QStringLiteral("cut on page %1: ").arg(page + 1) + item.text));
                const double left = item.kind == DisplayItem::Line ? qMin(item.line.x1(), item.line.x2())
                                                                   : item.rect.left();
                const double right = item.kind == DisplayItem::Line ? qMax(item.line.x1(), item.line.x2())
                                                                    : item.rect.right();
                QVERIFY2(left >= PrinterMargin - 0.5 && right <= width - PrinterMargin + 0.5,
                         qPrintable(QStringLiteral("%1 to %2 on a page %3 wide: %4")
                                        .arg(left)
                                        .arg(right)
                                        .arg(width)
                                        .arg(item.kind == DisplayItem::Line ? QStringLiteral("a rule") : item.text)));
            }
    }

    static QString allTexts(const ReportDocument &document)
    {
        QStringList texts;
        for (int page = 0; page < document.pages.size(); ++page)
            texts << document.textOfPage(page);
        return texts.join(u'\n');
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<LayoutFixture>();
        QString reason;
        QVERIFY2(m_fixture->open(&reason), qPrintable(reason));
        m_fixture->exec(QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (1, ?)"), {longStore});
        const QString album = QStringLiteral(
            "INSERT INTO ZORVAK (CDNumber, [Artist/Composer], ArticleTitle, Title, Type, UPCCode, [#Disks], Label, "
            "HasArtwork) VALUES (?, ?, 2, ?, 10, ?, ?, ?, 0)");
        m_fixture->exec(album, {madeNumber, longArtist, longTitle, madeNumber, 32767, longLabel});
        m_fixture->exec(album, {widestNumber, longArtist, longTitle, longUpc, 1, longLabel});
        m_fixture->exec(QStringLiteral("INSERT INTO MyCDs (CDNumber, Price, PurchaseDate, StoreID) VALUES (?, 999.99, "
                                       "'2026-12-15', 1)"),
                        {madeNumber});
        // Tracks for the first album only: the second is listed as lacking them.
        for (int number = 1; number <= 2; ++number)
            m_fixture->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                           "SelectionArtist, TrackTime) VALUES (?, 1, ?, ?, ?, '23:59:00')"),
                            {madeNumber, number, longTitle, longArtist});
        m_fixture->exec(QStringLiteral("INSERT INTO DVDs (UPCCode, ArticleTitle, Title, Label, Discs, ReleaseYear, "
                                       "Time, RatingID) VALUES (?, 2, ?, ?, 32767, 2026, '23:59:00', 1), "
                                       "(?, 2, ?, ?, 1, 1999, NULL, NULL)"),
                        {dvdUpc, longTitle, longLabel, longUpc, longTitle, longLabel});
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void lists_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QStringList>("values");
        const struct {
            const char *name;
            int report;
            QStringList values;
        } reports[] = {
            {"play list", 1, {madeNumber, madeNumber, longArtist}},
            {"by category", 2, {madeNumber, widestNumber, longLabel, longStore, QStringLiteral("$999.99"),
                                QStringLiteral("32,767")}},
            {"DVDs", 6, {dvdUpc, longUpc, longLabel, QStringLiteral("32,767")}},
            {"by title", 7, {madeNumber, widestNumber, longLabel, QStringLiteral("$999.99"),
                             QStringLiteral("32,767")}},
            {"without artwork", 10, {madeNumber, widestNumber, longLabel, QStringLiteral("32,767")}},
            {"without track titles", 11, {widestNumber, longLabel}},
            {"without disc ID", 13, {madeNumber, longUpc, longLabel}},
        };
        for (const auto &paper : {QPageSize::A4, QPageSize::Letter})
            for (const auto &row : reports)
                QTest::addRow("%s on %s", row.name, paper == QPageSize::A4 ? "A4" : "Letter")
                    << row.report << row.values;
    }
    // A value may wrap; the display list keeps each value as one text, so whole means found.
    void lists()
    {
        QFETCH(int, report);
        QFETCH(QStringList, values);
        const bool a4 = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("A4"));
        m_fixture->printer.paper = QPageSize(a4 ? QPageSize::A4 : QPageSize::Letter);
        const ReportDocument document = m_fixture->run(report);
        QVERIFY(!document.pages.isEmpty());
        QCOMPARE(document.pageSize.id(), a4 ? QPageSize::A4 : QPageSize::Letter);
        verifyWholeAndInside(document);
        const QString texts = allTexts(document);
        for (const QString &value : values)
            QVERIFY2(texts.contains(value), qPrintable(value + QStringLiteral(" not printed in:\n") + texts));
    }

    // From the PDF: the CD number made from a UPC code is one word inside its column, and no word
    // of any list reaches into the right margin on A4.
    void pdfWords_data()
    {
        QTest::addColumn<int>("report");
        for (const int report : {1, 2, 6, 7, 10, 11, 13})
            QTest::addRow("report %d", report) << report;
    }
    void pdfWords()
    {
        QFETCH(int, report);
        if (!PdfToolsInstalled())
            QSKIP("pdftotext (poppler-utils) is not installed");
        m_fixture->printer.paper = QPageSize(QPageSize::A4);
        const ReportDocument document = m_fixture->run(report);
        ReadBackPdf(document, m_fixture->folder());
        const PdfWords pdf = ReadPdfWords(m_fixture->folder() + QStringLiteral("readback.pdf"));
        QCOMPARE(pdf.pageSizes.size(), document.pages.size());
        QVERIFY(!pdf.words.isEmpty());
        for (const PdfWord &word : pdf.words) {
            const double width = pdf.pageSizes[word.page].width();
            // Left and right margins of the fitted page are alike: at least a quarter inch.
            QVERIFY2(word.box.left() >= PrinterMargin / 20 - 1 && word.box.right() <= width - PrinterMargin / 20 + 1,
                     qPrintable(QStringLiteral("%1 from %2 to %3 pt on a page %4 pt wide")
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.right())
                                    .arg(width)));
        }
        if (report != 10)
            return;
        const DisplayItem *column = FindText(document, 0, madeNumber);
        QVERIFY(column);
        const auto made = std::find_if(pdf.words.cbegin(), pdf.words.cend(),
                                       [&](const PdfWord &word) { return word.text == madeNumber; });
        QVERIFY2(made != pdf.words.cend(), "the CD number is not one word of the PDF");
        QVERIFY2(made->box.left() >= column->rect.left() / 20 - 0.5 && made->box.right() <= column->rect.right() / 20 + 0.5,
                 qPrintable(QStringLiteral("%1 to %2 pt in a column from %3 to %4 pt")
                                .arg(made->box.left())
                                .arg(made->box.right())
                                .arg(column->rect.left() / 20)
                                .arg(column->rect.right() / 20)));
    }
};

ZV_TEST_MAIN(TestLongValues)
#include "tst_longvalues.moc"
