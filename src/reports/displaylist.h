#pragma once
// What one run of a report produces: its pages, each a list of positioned text runs, lines,
// boxes and pictures in twips from the page's top left corner. The printer, the preview and the
// PDF file all paint the same list, so a report is laid out once per run.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVector>

namespace zorvaks {

// A font as the layouts name it: face, size in points, bold, italic.
struct ReportFont {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Text alignment inside its box.
enum ReportAlignment : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

struct DisplayItem {
    enum Kind { Text, Line, Rect, Ellipse, RoundRect, Image, CheckBox };
    Kind kind = Text;
    QRectF rect;         // box of the text, shape, picture or check box
    QLineF line;         // Line only
    QString text;        // Text, and the caption of a check box
    double advance = -1; // the text's width on one line when the layout measured it, else -1
    ReportFont font;
    int alignment = AlignLeft;
    bool wordWrap = true;
    // A growing field: a word too long for the box breaks inside, so the whole value shows.
    bool breakWords = false;
    int angle = 0;       // turned text: degrees counter-clockwise
    QColor color = Qt::black; // text or pen colour
    QColor fill;         // invalid: no fill
    double penWidth = 15; // twips (one pixel)
    Qt::PenStyle penStyle = Qt::SolidLine;
    QImage image;
    bool checked = false;
};

struct ReportPage {
    QVector<DisplayItem> items;
};

struct ReportDocument {
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QVector<ReportPage> pages;

    // The page's size in twips, turned by the orientation.
    QSizeF pageSizeTwips() const;
    QString textOfPage(int page) const; // every text run of a page, one per line (tests, search)
};

} // namespace zorvaks
