#pragma once
// Painting a laid-out page and measuring text in twips. Positions and font sizes are in twips
// (a point is 20), so a painter whose logical unit is a twip draws the page at its real size
// on any device.
#include "reports/displaylist.h"

#include <QFont>

class QPainter;

namespace zorvaks {

// The Qt font of a report font, sized in twips (pixel size = points * 20). The layouts' Arial,
// Times New Roman and Courier New are drawn with the metric-compatible Liberation faces, the disc
// label's Avalon with Liberation Serif.
QFont ReportQFont(const ReportFont &font);

// Height in twips that text needs in a box of the given width (word wrap on). With advance
// given, the width of a text without line breaks on one line goes there (-1 for other texts).
// With breakWords a word too long for the width breaks inside it rather than running over.
double TextHeightTwips(const ReportFont &font, const QString &text, double width, double *advance = nullptr,
                       bool breakWords = false);

// The height of a font's letters above their base line, in twips.
double AscentTwips(const ReportFont &font);

// Whether the text of an item prints cut off at its box (one line too long that cannot wrap).
bool TextIsCut(const DisplayItem &item);

// Paints a page; the painter's logical unit must be a twip.
void PaintPage(QPainter &painter, const ReportPage &page);

// Scales the painter so that a twip is its logical unit on a device of the given resolution.
void ScaleToTwips(QPainter &painter, double dotsPerInch);

} // namespace zorvaks
