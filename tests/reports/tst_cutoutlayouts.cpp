// The layouts cut out of Letter paper, through the runner: where their boxes, spines, pictures,
// track lines and label rings land in twips, the type-size rule of the track lists, the cassette
// card's times over two pages, and the PDF's text and page size in points.
#include "core/appglobals.h"
#include "framework/dialogresults.h"
#include "layoutfixture.h"
#include "reports/reportpainter.h"
#include "platform/vbformat.h"
#include "reports/layouts/labellayout.h"
#include "testmain.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

const DisplayItem *findKind(const ReportDocument &document, int page, DisplayItem::Kind kind)
{
    for (const DisplayItem &item : pageItems(document, page))
        if (item.kind == kind)
            return &item;
    return nullptr;
}

// The first text item at or below the height (twips from the paper's top).
const DisplayItem *findTextFrom(const ReportDocument &document, int page, const QString &text, double top)
{
    for (const DisplayItem &item : pageItems(document, page))
        if (item.kind == DisplayItem::Text && item.text == text && item.rect.top() >= top)
            return &item;
    return nullptr;
}

QList<const DisplayItem *> itemsOf(const ReportDocument &document, int page, DisplayItem::Kind kind)
{
    QList<const DisplayItem *> found;
    for (const DisplayItem &item : pageItems(document, page))
        if (item.kind == kind)
            found << &item;
    return found;
}

// The lines of the cover's fold (the only ones of weight 3), page by page.
QList<QLineF> folds(const ReportDocument &document)
{
    QList<QLineF> found;
    for (int page = 0; page < int(document.pages.size()); ++page)
        for (const DisplayItem *item : itemsOf(document, page, DisplayItem::Line))
            if (item->penWidth == 45)
                found << item->line;
    return found;
}

QByteArray pngPicture()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestCutOutLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<LayoutFixture> m_fixture;

    void album(const QString &cdNumber, const QVariant &artist, const QString &title, const QVariant &upc, int disks)
    {
        m_fixture->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, [Artist/Composer], ArticleTitle, Title, UPCCode, "
                                       "[#Disks], Label, Conductor, Type) VALUES (?, ?, 2, ?, ?, ?, 'Lbl', 'Cond', 10)"),
                        {cdNumber, artist, title, upc, disks});
    }
    void tracks(const QString &cdNumber, int disc, int count, const QString &time = QStringLiteral("03:07:00"))
    {
        for (int number = 1; number <= count; ++number)
            m_fixture->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                           "SelectionArtist, TrackTime) VALUES (?, ?, ?, ?, 'Sting', ?)"),
                            {cdNumber, disc, number, QStringLiteral("Song %1").arg(number), time});
    }
    ReportDocument run(int number, const QString &current)
    {
        gCurrentCDNumber = gCurrentUPCCode = gCurrentTapeNumber = current;
        return m_fixture->run(number, QStringLiteral("Cut Out"));
    }
    void verifyPdf(const ReportDocument &document, const QString &pageSize, const QStringList &texts)
    {
        const PdfReadBack pdf = ReadBackPdf(document, m_fixture->folder());
        if (!PdfToolsInstalled())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QCOMPARE(pdf.pages, int(document.pages.size()));
        QCOMPARE(pdf.pageSize, pageSize);
        for (const QString &text : texts)
            QVERIFY2(pdf.text.contains(text), qPrintable(text + u'\n' + pdf.text));
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<LayoutFixture>();
        QString reason;
        QVERIFY2(m_fixture->open(&reason), qPrintable(reason));
        gMessageTitle = QStringLiteral("Reports");
    }
    void cleanup() { m_fixture.reset(); }

    void trayLinerTypeSize_data()
    {
        QTest::addColumn<int>("highest");
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("pitch");
        QTest::newRow("20") << 20 << 11.0 << 240.0;
        QTest::newRow("21") << 21 << 9.0 << 220.0;
        QTest::newRow("25") << 25 << 9.0 << 220.0;
        QTest::newRow("26") << 26 << 7.5 << 150.0;
    }
    void trayLinerTypeSize()
    {
        QFETCH(int, highest);
        QFETCH(double, points);
        QFETCH(double, pitch);
        album(QStringLiteral("O'NEIL 1"), QStringLiteral("Abba"), QStringLiteral("Banana"), QVariant(), 1);
        tracks(QStringLiteral("O'NEIL 1"), 1, highest);
        const ReportDocument document = run(4, QStringLiteral("O'NEIL 1"));
        QCOMPARE(document.pages.size(), 1);
        // Letter paper whatever the printer's default; margins 1728 left, 648 top.
        QCOMPARE(document.pageSizeTwips(), QSizeF(12240, 15840));
        const double left = 1728, top = 648;
        const DisplayItem *border = findKind(document, 0, DisplayItem::Rect);
        QCOMPARE(border->rect, QRectF(left, top, 8640, 6696));
        QCOMPARE(border->color, QColor(Qt::blue));
        const DisplayItem *first = FindText(document, 0, QStringLiteral("1. "));
        QCOMPARE(first->rect, QRectF(left + 576, top + 1080, 432, 180));
        QCOMPARE(first->font.size, points);
        const DisplayItem *line = FindText(document, 0, QStringLiteral("Sting: Song 3 (3:07)"));
        QCOMPARE(line->rect.topLeft(), QPointF(left + 576 + 576, top + 1080 + 2 * pitch));
        QCOMPARE(line->font.size, points);
        QVERIFY(FindText(document, 0, QStringLiteral("%1. ").arg(highest)));
        // The album block, and the spines turned up on the left and down on the right.
        QCOMPARE(FindText(document, 0, QStringLiteral("O'NEIL 1"))->rect.topLeft(), QPointF(left + 576, top + 90));
        const QList<const DisplayItem *> texts = itemsOf(document, 0, DisplayItem::Text);
        QList<QPair<int, QPointF>> spines;
        for (const DisplayItem *item : texts)
            if (item->angle != 0) {
                spines << qMakePair(item->angle, item->rect.topLeft());
                QCOMPARE(item->rect.size(), QSizeF(432, 3150));
            }
        // Title and artist each in a half of the spine, apart: read upward on the left (artist
        // first, below) and downward on the right (artist first, above).
        QCOMPARE(spines, (QList<QPair<int, QPointF>>{{90, {left, top + 90}},
                                                     {90, {left, top + 3330}},
                                                     {270, {left + 8208, top + 90}},
                                                     {270, {left + 8208, top + 3330}}}));
    }

    // A long title prints smaller, its lines within the spine's width, away from the artist.
    void longSpine()
    {
        const QString title = QStringLiteral("The Quiet Harbour and Other Songs of the Northern Sea, Sung by the Choir");
        album(QStringLiteral("CD1"), QStringLiteral("Mira Solberg"), title, QVariant(), 1);
        tracks(QStringLiteral("CD1"), 1, 3);
        const ReportDocument document = run(4, QStringLiteral("CD1"));
        int spines = 0;
        for (const DisplayItem *item : itemsOf(document, 0, DisplayItem::Text)) {
            if (item->angle == 0 || !item->text.endsWith(title))
                continue;
            ++spines;
            QVERIFY2(item->font.size < 10 && item->font.size >= 6, qPrintable(QString::number(item->font.size)));
            QVERIFY(TextHeightTwips(item->font, item->text, item->rect.height()) <= item->rect.width());
        }
        QCOMPARE(spines, 2);
    }

    void trackLines()
    {
        album(QStringLiteral("CD1"), QStringLiteral("Abba"), QStringLiteral("Banana"), QStringLiteral("111"), 1);
        m_fixture->exec(QStringLiteral(
            "INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, SelectionArtist, TrackTime) VALUES "
            "('CD1', 1, 0, 'Intro', '', NULL), ('CD1', 1, 3, 'Fields', 'Sting', '04:05:00'), "
            "('CD1', 1, 4, NULL, 'Nobody', '03:07:00')"));
        const QStringList rows = Rows(run(4, QStringLiteral("CD1")), 0);
        for (const char *row : {".  | Intro", "3.  | Sting: Fields (4:05)", "4.  |  (3:07)"})
            QVERIFY2(rows.contains(QLatin1String(row)), qPrintable(QString::fromLatin1(row) + u'\n' + rows.join(u'\n')));
    }

    void cdCover()
    {
        // Two discs of 14 tracks: 11 pt, the first panel fills and the list goes on in the second.
        album(QStringLiteral("CD1"), QStringLiteral("Abba"), QStringLiteral("Banana"), QString(), 2);
        tracks(QStringLiteral("CD1"), 1, 14);
        tracks(QStringLiteral("CD1"), 2, 14);
        m_fixture->addArtwork(QStringLiteral("cd1.JPG"), pngPicture());
        ReportDocument document = run(5, QStringLiteral("CD1"));
        QCOMPARE(document.pages.size(), 2);
        QCOMPARE(document.pageSizeTwips(), QSizeF(15840, 12240));
        const double left = 1080, top = 2688;
        for (int page = 0; page < 2; ++page)
            QCOMPARE(findKind(document, page, DisplayItem::Rect)->rect, QRectF(left, top, 13680, 6864));
        QCOMPARE(FindText(document, 0, QStringLiteral("Disc 1 of 2"))->rect.topLeft(),
                 QPointF(left + 150, top + 1170 + 45));
        const DisplayItem *first = FindText(document, 0, QStringLiteral("Sting: Song 1 (3:07)"));
        QCOMPARE(first->rect.topLeft(), QPointF(left + 720, top + 1170 + 240 + 45));
        QCOMPARE(first->font.size, 11.0);
        // 5694 twips of list in the first panel: 23 lines of 240; the rest heads the second.
        const DisplayItem *disc2 = FindText(document, 0, QStringLiteral("Disc 2 of 2"));
        QCOMPARE(disc2->rect.topLeft(), QPointF(left + 150, top + 1170 + 15 * 240 + 45));
        int rightPanel = 0;
        for (const DisplayItem *item : itemsOf(document, 0, DisplayItem::Text))
            rightPanel += item->rect.left() == left + 6840 + 720;
        QCOMPARE(rightPanel, 30 - 23);
        // The fold runs down both pages, cut at the break; the picture fills the second page's
        // right panel, kept in proportion.
        const QList<QLineF> bothFolds{QLineF(left + 6840, top + 990, left + 6840, top + 6864),
                                      QLineF(left + 6840, top, left + 6840, top + 13680 - 6864)};
        QCOMPARE(folds(document), bothFolds);
        const DisplayItem *picture = findKind(document, 1, DisplayItem::Image);
        QVERIFY(picture);
        QCOMPARE(picture->rect, QRectF(left + 6880, top + 11 + 1710, 6840, 3420));
        QVERIFY(!findKind(document, 0, DisplayItem::Image));
        verifyPdf(document, QStringLiteral("792 x 612 pts"), {"Disc 1 of 2", "Sting: Song 14 (3:07)", "Disc 2 of 2"});

        // Without a picture, none filed or one that cannot be read, the cover keeps its two pages
        // and its fold: only the picture is left out.
        for (const char *artwork : {"cd1.JPG", ""}) {
            QFile::remove(m_fixture->folder() + QStringLiteral("GRAPHICS/cd1.JPG"));
            if (*artwork)
                m_fixture->addArtwork(QLatin1String(artwork), "not a picture");
            document = run(5, QStringLiteral("CD1"));
            QCOMPARE(document.pages.size(), 2);
            QVERIFY(!findKind(document, 0, DisplayItem::Image) && !findKind(document, 1, DisplayItem::Image));
            QCOMPARE(findKind(document, 1, DisplayItem::Rect)->rect, QRectF(left, top, 13680, 6864));
            QVERIFY(FindText(document, 0, QStringLiteral("Disc 2 of 2")));
            QCOMPARE(folds(document), bothFolds);
        }
    }

    void dvdCover()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO DVDs (UPCCode, Title) VALUES ('D''1', 'Matrix')"));
        // Without a picture the page prints with its border alone, without a word.
        ReportDocument document = run(8, QStringLiteral("D'1"));
        QCOMPARE(document.pages.size(), 1);
        QVERIFY(!findKind(document, 0, DisplayItem::Image));
        QCOMPARE(findKind(document, 0, DisplayItem::Rect)->rect, QRectF(1080, 360, 10080, 15120));
        QVERIFY(m_fixture->messages.boxes.isEmpty());
        m_fixture->addArtwork(QStringLiteral("D'1.gif"), pngPicture());
        document = run(8, QStringLiteral("D'1"));
        QCOMPARE(findKind(document, 0, DisplayItem::Rect)->rect, QRectF(1080, 360, 10080, 15120));
        // 2 to 1 across the box's width, centred down it.
        QCOMPARE(findKind(document, 0, DisplayItem::Image)->rect, QRectF(1080, 360 + (15120 - 5040) / 2, 10080, 5040));
        verifyPdf(document, QStringLiteral("612 x 792 pts"), {});
    }

    void roundLabel()
    {
        album(QStringLiteral("CD1"), QStringLiteral("Abba"), QStringLiteral("Banana"), QStringLiteral("111"), 2);
        tracks(QStringLiteral("CD1"), 1, 12);
        // Line 6's text is estimated at two lines, so the seventh track takes line 8's place.
        m_fixture->exec(QStringLiteral("UPDATE CDTitles SET SelectionName = ? WHERE TrackNumber = 6"),
                        {QStringLiteral("A title long enough for two lines")});
        const ReportDocument document = run(12, QStringLiteral("CD1"));
        QCOMPARE(document.pages.size(), 1);
        QCOMPARE(document.pageSizeTwips(), QSizeF(12240, 15840));
        const double left = 2655, top = 864, lower = top + 4560;
        QVERIFY(!findKind(document, 0, DisplayItem::Rect));
        const DisplayItem *disc = findKind(document, 0, DisplayItem::Image);
        QCOMPARE(disc->rect, QRectF(left, top, 6930, 6930));
        QCOMPARE(FindText(document, 0, QStringLiteral("Abba"))->rect, QRectF(left + 1440, top + 720, 4050, 630));
        QCOMPARE(FindText(document, 0, QStringLiteral("Abba"))->color, vbColor(0x80FFFF));
        QCOMPARE(FindText(document, 0, QStringLiteral("The Banana"))->rect.topLeft(), QPointF(left + 810, top + 1350));
        // The disc under a point of the page: dark behind the light yellow album texts.
        auto lightness = [&](double x, double y) {
            const QImage &image = disc->image;
            return QColor(image.pixel(int((x - left) / 6930 * image.width()), int((y - top) / 6930 * image.height())))
                .lightnessF();
        };
        for (const char *text : {"Abba", "The Banana", "CD1"})
            QVERIFY2(lightness(FindText(document, 0, QLatin1String(text))->rect.left() + 60,
                               FindText(document, 0, QLatin1String(text))->rect.center().y()) < 0.3,
                     text);
        // Lines 1 to 8 of the left column: moved right and ending at 3420.
        const double offsets[] = {540, 684, 828, 972, 1188, 1404, 1692, 2196};
        const int lineOfTrack[] = {1, 2, 3, 4, 5, 6, 8};
        double y = lower;
        for (int track = 1; track <= 7; ++track) {
            const double offset = offsets[lineOfTrack[track - 1] - 1];
            const QString text = track == 6 ? QStringLiteral("A title long enough for two lines (3:07)")
                                            : QStringLiteral("Song %1 (3:07)").arg(track);
            const DisplayItem *info = FindText(document, 0, text);
            QVERIFY2(info, qPrintable(text));
            QCOMPARE(info->rect.left(), left + offset + 270);
            QCOMPARE(info->rect.right(), left + 3420);
            QCOMPARE(info->rect.top(), y);
            QCOMPARE(findTextFrom(document, 0, QString::number(track), lower)->rect.left(), left + offset);
            // Black on the disc's light lower part, at the line's start.
            QVERIFY2(lightness(info->rect.left() + 60, info->rect.center().y()) > 0.75, qPrintable(text));
            // A wrapped line keeps under it the room that a line of one has.
            y += qMax(195.0, info->rect.height() + 195 - 180);
        }
        // Line 8 is narrow: the seventh track's text counts two lines there, so the eighth track
        // is line 10, the first of the right column, at its left edge.
        const double right = left + 6930 / 2.0;
        QCOMPARE(FindText(document, 0, QStringLiteral("Song 8 (3:07)"))->rect, QRectF(right + 270, lower, 3150 - 684, 180));
        QCOMPARE(FindText(document, 0, QStringLiteral("Song 9 (3:07)"))->rect,
                 QRectF(right + 270, lower + 195, 3150 - 828, 180));
        QCOMPARE(findTextFrom(document, 0, QStringLiteral("9"), lower)->rect.left(), right);
        verifyPdf(document, QStringLiteral("612 x 792 pts"), {"Abba", "Song 12 (3:07)"});
    }

    void lineEstimate_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("30 in 2610") << 30 << 2610.0 << 1;
        QTest::newRow("33 in 2610") << 33 << 2610.0 << 2;
        QTest::newRow("60 in 2466") << 60 << 2466.0 << 2;
    }
    void lineEstimate()
    {
        QFETCH(int, characters);
        QFETCH(double, width);
        QFETCH(int, lines);
        QCOMPARE(EstimatedLines(QString(characters, u'x'), width), lines);
    }

    void cassetteCard()
    {
        // A C-90 (45 minutes a side): side A 4:05 and 3:00 and its blank rest; side B, with
        // songwriters and no noise reduction, 50 half-minute tracks over two pages.
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Tapes (TapeNumber, Side, TapeManufacturer, SideTitle, DateRecorded, NoiseReduction, "
            "UseSongwriter) VALUES ('T''1', 1, 2, 'Morning', '2021-03-04', 2, 0), ('T''1', 2, 2, 'Evening', NULL, "
            "NULL, -1)"));
        m_fixture->exec(QStringLiteral(
            "INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber, SelectionName, SelectionArtist, TrackTime) VALUES "
            "('T''1', 1, 1, 'Fields', 'Sting', '04:05:00'), ('T''1', 1, 2, 'Roxanne', 'Sting', '03:00:00'), "
            "('T''1', 1, 3, 'Blank Tape', NULL, '20:00:00')"));
        for (int number = 1; number <= 50; ++number)
            m_fixture->exec(QStringLiteral("INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber, SelectionName, "
                                           "SelectionArtist, TrackTime) VALUES ('T''1', 2, ?, ?, 'Sting', '00:30:00')"),
                            {number, QStringLiteral("Tune %1").arg(number)});
        const ReportDocument document = run(3, QStringLiteral("T'1"));
        QCOMPARE(document.pages.size(), 2);
        QCOMPARE(document.pageSizeTwips(), QSizeF(12240, 15840));
        QCOMPARE(m_messages().size(), 1);
        QCOMPARE(m_messages().last().text,
                 QStringLiteral("Total Time Recorded on side 'A' = 07:05.  \r\nTime Remaining = 37:55 minutes.\r\n\r\n"
                                "Total Time Recorded on side 'B' = 25:00.  \r\nTime Remaining = 20:00 minutes.\r\n"));
        QCOMPARE(m_messages().last().title, QStringLiteral("Reports"));

        const double left = 1080, top = 864, list = top + 1575;
        QCOMPARE(findKind(document, 0, DisplayItem::Rect)->rect, QRectF(left, top, 5760, 15840 - 864 - 7200));
        const QStringList header = Rows(document, 0);
        for (const char *row : {"T'1 | Morning", "Side B -", "Evening", "Side A - | 03/04/2021 | Side B -",
                                   "Noise Reduction: | Dolby B | Noise Reduction:", "Morning | Evening"})
            QVERIFY2(header.contains(QLatin1String(row)), qPrintable(QString::fromLatin1(row) + u'\n' + header.join(u'\n')));
        QCOMPARE(FindText(document, 0, QStringLiteral("T'1"))->font.size, 16.0);
        // Side A down the left column; side B's first track heads the right one. Songwriters on
        // side B: both columns in 7.5 pt on 150-twip lines, side B's names before its titles.
        const DisplayItem *fields = FindText(document, 0, QStringLiteral("Fields (4:05)"));
        QCOMPARE(fields->rect.topLeft(), QPointF(left + 360, list));
        QCOMPARE(fields->font.size, 7.5);
        QCOMPARE(FindText(document, 0, QStringLiteral("Blank Tape (20:00)"))->rect.top(), list + 300);
        const DisplayItem *tune = FindText(document, 0, QStringLiteral("Sting: Tune 1 (0:30)"));
        QCOMPARE(tune->rect.topLeft(), QPointF(left + 2880 + 360, list));
        QCOMPARE(findTextFrom(document, 0, QStringLiteral("Morning"), top + 1350)->font.size, 10.0);
        QCOMPARE(findTextFrom(document, 0, QStringLiteral("Evening"), top + 1350)->font.size, 7.5);
        // The card's header again on the second page, over the rest of side B.
        QVERIFY(Rows(document, 1).contains(QStringLiteral("T'1 | Morning")));
        QVERIFY(FindText(document, 1, QStringLiteral("Sting: Tune 50 (0:30)")));
        verifyPdf(document, QStringLiteral("612 x 792 pts"), {"Morning", "Fields (4:05)", "Sting: Tune 50 (0:30)"});
    }

    void cassetteCardOfAnUnknownMake()
    {
        // No make (no side length) and no noise reduction: the header still fills.
        m_fixture->exec(QStringLiteral("INSERT INTO Tapes (TapeNumber, Side, SideTitle, UseSongwriter) VALUES ('9', 1, "
                                       "'Only', 0), ('9', 2, 'blank', 0)"));
        m_fixture->exec(QStringLiteral("INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber, SelectionName, "
                                       "TrackTime) VALUES ('9', 1, 1, 'Solo', '02:00:00')"));
        const ReportDocument document = run(3, QStringLiteral("9"));
        QCOMPARE(document.pages.size(), 1);
        const QStringList rows = Rows(document, 0);
        QVERIFY2(rows.contains(QStringLiteral("9 | Only")), qPrintable(rows.join(u'\n')));
        QVERIFY(!rows.join(u'\n').contains(QLatin1String("blank")));
        QCOMPARE(FindText(document, 0, QStringLiteral("Solo (2:00)"))->font.size, 9.0);
        QCOMPARE(m_messages().last().text,
                 QStringLiteral("Total Time Recorded on side 'A' = 02:00.  \r\nTime Remaining = 0:00 minutes.\r\n\r\n"
                                "Total Time Recorded on side 'B' = .  \r\nTime Remaining = 0:00 minutes.\r\n"));
    }

private:
    const QList<ShownBox> &m_messages() const { return m_fixture->messages.boxes; }
};

ZV_TEST_MAIN(TestCutOutLayouts)
#include "tst_cutoutlayouts.moc"
