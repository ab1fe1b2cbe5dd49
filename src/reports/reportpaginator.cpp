#include "reports/reportpaginator.h"
#include "framework/artwork.h"
#include "reports/reportpainter.h"
#include "platform/vbformat.h"

#include <algorithm>
#include <cmath>

namespace zorvaks {

namespace {

// A bound value as the layouts print it when they give no output format.
QString formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull())
        return QString();
    if (!format.isEmpty())
        return Format(value, format);
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return value.toString();
    }
}

Qt::PenStyle penStyleOf(int lineStyle)
{
    switch (lineStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// A check box's bound value: a number other than 0, or a text that reads as true.
bool isChecked(const QVariant &value)
{
    if (value.isNull())
        return false;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number != 0 : value.toBool();
}

void translate(DisplayItem &item, double dx, double dy)
{
    item.rect.translate(dx, dy);
    item.line.translate(dx, dy);
}

// The line's parts above and below the height y.
std::pair<QLineF, QLineF> cutLine(const QLineF &line, double y)
{
    const QPointF top = line.y1() <= line.y2() ? line.p1() : line.p2();
    const QPointF bottom = line.y1() <= line.y2() ? line.p2() : line.p1();
    const double share = (y - top.y()) / (bottom.y() - top.y());
    const QPointF at(top.x() + (bottom.x() - top.x()) * share, y);
    return {QLineF(top, at), QLineF(at, bottom)};
}

// An item drawn smaller by the factor, towards the page's top left corner.
void scaleItem(DisplayItem &item, double factor)
{
    item.rect = QRectF(item.rect.topLeft() * factor, item.rect.size() * factor);
    item.line = QLineF(item.line.p1() * factor, item.line.p2() * factor);
    item.font.size *= factor;
    if (item.advance >= 0)
        item.advance *= factor;
}

// The font of a growing field whose text is one word a little too wide for its box (a code or a
// number): a size smaller, so it stays on one line. Wider words break inside instead.
ReportFont shrunkToFit(const ReportFont &font, const QString &text, double width)
{
    constexpr double smallestShare = 0.85;
    if (text.isEmpty() || std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }))
        return font;
    double advance = -1;
    TextHeightTwips(font, text, width, &advance);
    if (advance <= width || advance * smallestShare > width)
        return font;
    // Whole twips of size (the faces are drawn in pixels of a twip), rounded down.
    ReportFont smaller = font;
    smaller.size = std::floor(font.size * 20 * width / advance) / 20;
    return smaller;
}

// The largest size, down to 6 pt, at which the text's lines fit the box (turned with it).
ReportFont fittedIn(const ReportFont &font, const QString &text, const QRectF &box, int angle)
{
    const bool across = angle % 180 != 0;
    const double length = across ? box.height() : box.width();
    const double depth = across ? box.width() : box.height();
    ReportFont fitted = font;
    while (fitted.size > 6 && TextHeightTwips(fitted, text, length) > depth)
        fitted.size -= 0.5;
    return fitted;
}

// The narrowest side margin a layout is moved into: what printers leave unprinted.
constexpr double PrinterMargin = 360;

double itemTop(const DisplayItem &item)
{
    return item.kind == DisplayItem::Line ? qMin(item.line.y1(), item.line.y2()) : item.rect.top();
}

} // namespace

void ReportPaginator::Accumulator::add(const QVariant &value)
{
    if (value.isNull())
        return;
    const double number = value.toDouble();
    if (count == 0) {
        min = max = number;
    } else {
        min = qMin(min, number);
        max = qMax(max, number);
    }
    sum += number;
    ++count;
}

QVariant ReportPaginator::Accumulator::result(SummaryFunc func) const
{
    switch (func) {
    case SummaryFunc::Count: return count;
    case SummaryFunc::Min: return count ? QVariant(min) : QVariant();
    case SummaryFunc::Max: return count ? QVariant(max) : QVariant();
    case SummaryFunc::Avg: return count ? QVariant(sum / count) : QVariant();
    default: return sum;
    }
}

ReportPaginator::ReportPaginator(ActiveReport &report) : m_report(report)
{
}

ReportPaginator::ReportPaginator(ActiveReport &report, double stripWidth, double columnHeight)
    : m_report(report), m_unbounded(true), m_stripColumnHeight(columnHeight)
{
    m_bodyWidth = stripWidth;
}

void ReportPaginator::collectSections()
{
    for (const auto &section : m_report.m_sections) {
        switch (section->kind) {
        case SectionKind::ReportHeader: m_reportHeader = section.get(); break;
        case SectionKind::PageHeader: m_pageHeader = section.get(); break;
        case SectionKind::GroupHeader: m_groupHeaders.push_back(section.get()); break;
        case SectionKind::Detail: m_detail = section.get(); break;
        case SectionKind::GroupFooter: m_groupFooters.push_back(section.get()); break;
        case SectionKind::PageFooter: m_pageFooter = section.get(); break;
        case SectionKind::ReportFooter: m_reportFooter = section.get(); break;
        }
        for (const auto &control : section->controls())
            if (control->kind == ControlKind::Field && control->summaryType != SummaryType::None &&
                control->summaryType != SummaryType::PageCount)
                m_summaries.push_back(control.get());
    }
}

void ReportPaginator::run()
{
    collectSections();
    DataControl &data = m_report.DataControl1;
    if (!data.ConnectionString.isEmpty() || !data.Source.isEmpty())
        data.Open();
    m_report.ReportStart();
    if (m_report.m_unloaded) {
        data.Close();
        return;
    }
    if (m_unbounded) {
        if (m_reportHeader)
            place(*m_reportHeader);
    } else {
        const QSizeF page = m_report.m_document.pageSizeTwips();
        m_pageWidth = page.width();
        m_pageHeight = page.height();
        m_left = m_report.Margins.Left;
        m_top = m_report.Margins.Top;
        m_bodyBottom = m_pageHeight - m_report.Margins.Bottom;
        m_bodyWidth = m_pageWidth - m_report.Margins.Left - m_report.Margins.Right;
        fitToPaper();
        startPage();
    }
    layRows();
    if (!m_unbounded)
        finishPage();
    m_report.ReportEnd();
    if (m_scale < 1)
        for (ReportPage &page : m_report.m_document.pages)
            for (DisplayItem &item : page.items)
                scaleItem(item, m_scale);
    const int pageCount = int(m_report.m_document.pages.size());
    for (const PageCountSlot &slot : m_pageCounts)
        m_report.m_document.pages[slot.page].items[slot.item].text =
            slot.format.isEmpty() ? QString::number(pageCount) : FormatNumber(pageCount, slot.format);
    data.Close();
}

void ReportPaginator::fitToPaper()
{
    // A layout drawn for wider paper (a Letter list on A4) is centred on the page between
    // narrower side margins; where even those leave too little room it is drawn smaller, in
    // proportion, so no column or rule leaves the paper.
    const double wanted = m_report.PrintWidth;
    if (wanted <= m_bodyWidth)
        return;
    const double room = m_pageWidth - 2 * PrinterMargin;
    if (wanted <= room) {
        m_left = (m_pageWidth - wanted) / 2;
        m_bodyWidth = wanted;
        return;
    }
    // Laid out on a page larger by the inverse of the scale, then scaled to the paper.
    m_scale = room / wanted;
    m_pageWidth /= m_scale;
    m_pageHeight /= m_scale;
    m_left = PrinterMargin / m_scale;
    m_top /= m_scale;
    m_bodyBottom /= m_scale;
    m_bodyWidth = wanted;
}

void ReportPaginator::layRows()
{
    DataControl &data = m_report.DataControl1;
    if (!data.isOpen()) {
        // An unbound layout prints its detail once.
        if (m_detail)
            place(*m_detail);
        if (m_reportFooter)
            place(*m_reportFooter);
        return;
    }
    Recordset &rows = data.recordset();
    const int groups = int(m_groupHeaders.size());
    std::vector<QStringList> keys;
    if (groups > 0 && !rows.Eof()) {
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
            QStringList key;
            for (const Section *header : m_groupHeaders)
                key << data.value(header->DataField).toString();
            keys.push_back(key);
        }
        rows.MoveFirst();
    }
    // The first group level whose key differs between two rows (groups when none does).
    auto firstChange = [&](size_t a, size_t b) {
        for (int g = 0; g < groups; ++g)
            if (keys[a][g] != keys[b][g])
                return g;
        return groups;
    };
    const size_t count = rows.Eof() ? 0 : size_t(rows.RecordCount());
    for (size_t row = 0; row < count && !rows.Eof(); ++row, rows.MoveNext()) {
        const int broken = row == 0 ? 0 : firstChange(row - 1, row);
        for (int g = broken; g < groups; ++g) {
            for (const ReportControl *summary : m_summaries)
                if (summary->summaryType == SummaryType::SubTotal &&
                    summary->SummaryGroup.compare(m_groupHeaders[g]->Name, Qt::CaseInsensitive) == 0)
                    m_accumulators[summary] = Accumulator();
            place(*m_groupHeaders[g]);
        }
        for (const ReportControl *summary : m_summaries)
            m_accumulators[summary].add(summary->DataField.isEmpty() ? QVariant(1) : data.value(summary->DataField));
        if (m_detail)
            place(*m_detail);
        const bool last = row + 1 == count;
        const int nextBroken = last ? 0 : firstChange(row, row + 1);
        for (int g = int(m_groupFooters.size()) - 1; g >= nextBroken; --g)
            place(*m_groupFooters[g]);
        if (last && m_reportFooter) {
            // A break after the last group does not send the report footer to a page of its own.
            m_pendingBreak = false;
            place(*m_reportFooter);
        }
    }
    if (count == 0 && m_reportFooter)
        place(*m_reportFooter);
}

QVector<DisplayItem> &ReportPaginator::items()
{
    return m_unbounded ? m_strip.items : m_report.m_document.pages.last().items;
}

double ReportPaginator::limit() const
{
    if (m_unbounded)
        return m_stripColumnHeight > 0 ? m_columnTop + m_stripColumnHeight : std::numeric_limits<double>::max();
    return m_bodyBottom - (m_pageFooter && m_pageFooter->Visible ? m_pageFooter->Height : 0);
}

double ReportPaginator::columnWidth() const
{
    return m_bodyWidth / qMax(1, m_detail ? m_detail->ColumnCount : 1);
}

bool ReportPaginator::inColumns(const Section &section) const
{
    return m_detail && m_detail->ColumnCount > 1 && (&section == m_detail || section.ColumnLayout);
}

void ReportPaginator::startPage()
{
    if (m_pageOpen)
        finishPage();
    ++m_report.m_pageNumber;
    m_report.m_document.pages.append(ReportPage());
    m_pageOpen = true;
    m_y = m_top;
    m_column = 0;
    m_pendingBreak = false;
    for (const ReportControl *summary : m_summaries)
        if (summary->summaryType == SummaryType::PageTotal)
            m_accumulators[summary] = Accumulator();
    if (m_report.Border.on) {
        DisplayItem border;
        border.kind = DisplayItem::Rect;
        border.rect = QRectF(m_left, m_top, m_bodyWidth, m_bodyBottom - m_top);
        border.color = vbColor(m_report.Border.color);
        border.penStyle = penStyleOf(m_report.Border.style);
        items().append(border);
    }
    m_contentTop = m_y;
    if (m_report.m_pageNumber == 1 && m_reportHeader)
        place(*m_reportHeader);
    if (m_pageHeader)
        place(*m_pageHeader);
    m_contentTop = m_columnTop = m_columnBottom = m_y;
}

void ReportPaginator::finishPage()
{
    m_pageOpen = false;
    if (!m_pageFooter)
        return;
    bind(*m_pageFooter);
    if (m_pageFooter->Format)
        m_pageFooter->Format();
    if (!m_pageFooter->Visible)
        return;
    const Laid laid = layOut(*m_pageFooter, m_bodyWidth);
    m_y = m_bodyBottom - laid.height;
    append(laid, 0);
}

void ReportPaginator::bind(Section &section)
{
    const DataControl &data = m_report.DataControl1;
    for (const auto &control : section.controls()) {
        if (control->kind == ControlKind::CheckBox && !control->DataField.isEmpty()) {
            control->Value = data.value(control->DataField);
            continue;
        }
        if (control->kind != ControlKind::Field)
            continue;
        switch (control->summaryType) {
        case SummaryType::PageCount: control->Text.clear(); break;
        case SummaryType::None:
            if (!control->DataField.isEmpty()) {
                control->Value = data.value(control->DataField);
                control->Text = formatValue(control->Value, control->OutputFormat);
            }
            break;
        default:
            control->Value = m_accumulators.value(control.get()).result(control->summaryFunc);
            control->Text = formatValue(control->Value, control->OutputFormat);
            break;
        }
    }
}

void ReportPaginator::place(Section &section)
{
    const bool fixed = &section == m_pageHeader || (&section == m_reportHeader && !m_unbounded);
    const bool multiColumn = inColumns(section);
    bind(section);
    if (section.Format)
        section.Format();
    if (!section.Visible) {
        // A hidden section keeps its page break: the break parts what comes before from after.
        if (section.NewPage & ddNPAfter)
            m_pendingBreak = true;
        return;
    }
    const Laid laid = layOut(section, multiColumn ? columnWidth() : m_bodyWidth);
    // An empty section takes no room: it starts no page of its own.
    if (laid.height <= 0 && laid.items.isEmpty())
        return;
    if (!fixed && m_pendingBreak && !m_unbounded)
        startPage();
    if (!multiColumn && m_column > 0) {
        m_y = qMax(m_y, m_columnBottom);
        m_column = 0;
    }
    if (!fixed && !m_unbounded && (section.NewPage & ddNPBefore) && m_y > m_contentTop)
        startPage();
    if (multiColumn && section.NewColumn == 1 && m_y > m_columnTop)
        newColumnOrPage(section);

    // Lines that cross a break are cut there; the rest of each goes on with the next piece.
    QVector<DisplayItem> pieces = laid.items;
    QVector<double> cuts = laid.breaks;
    std::sort(cuts.begin(), cuts.end());
    cuts.append(laid.height);
    double start = 0;
    for (qsizetype piece = 0; piece < cuts.size(); ++piece) {
        const double end = qMax(start, cuts[piece]);
        if (piece > 0 && !m_unbounded)
            startPage();
        if (!fixed && m_y + (end - start) > limit() && m_y > (multiColumn ? m_columnTop : m_contentTop))
            newColumnOrPage(section);
        Laid part;
        const bool lastPiece = piece == cuts.size() - 1;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            DisplayItem &item = pieces[i];
            const double top = itemTop(item);
            if (top < start || (top >= end && !lastPiece))
                continue;
            if (item.kind == DisplayItem::Line && !lastPiece && qMax(item.line.y1(), item.line.y2()) > end) {
                const auto [before, after] = cutLine(item.line, end);
                DisplayItem head = item;
                head.line = before;
                part.items.append(head);
                item.line = after;
                continue;
            }
            const qsizetype slot = laid.pageCounts.indexOf(i);
            if (slot >= 0) {
                part.pageCounts.append(part.items.size());
                part.pageCountFormats.append(laid.pageCountFormats[slot]);
            }
            part.items.append(item);
        }
        part.height = end - start;
        append(part, start);
        start = end;
    }
    if (multiColumn)
        m_columnBottom = qMax(m_columnBottom, m_y);
    else
        m_columnTop = m_columnBottom = m_y;
    if (section.NewPage & ddNPAfter)
        m_pendingBreak = true;
}

void ReportPaginator::newColumnOrPage(Section &section)
{
    if (inColumns(section) && m_column + 1 < m_detail->ColumnCount) {
        m_columnBottom = qMax(m_columnBottom, m_y);
        ++m_column;
        m_y = m_columnTop;
        return;
    }
    // A strip has no pages: its last column takes the rest.
    if (!m_unbounded)
        startPage();
}

void ReportPaginator::append(const Laid &laid, double cut)
{
    const double x = m_left + (m_column > 0 ? m_column * columnWidth() : 0);
    QVector<DisplayItem> &out = items();
    const qsizetype base = out.size();
    for (DisplayItem item : laid.items) {
        translate(item, x, m_y - cut);
        out.append(std::move(item));
    }
    // Page counts are known at the end of the run; remember where they go.
    if (!m_unbounded)
        for (qsizetype i = 0; i < laid.pageCounts.size(); ++i)
            m_pageCounts.push_back({int(m_report.m_document.pages.size()) - 1, base + laid.pageCounts[i],
                                    laid.pageCountFormats[i]});
    m_y += laid.height;
}

ReportPaginator::Laid ReportPaginator::layOut(Section &section, double width)
{
    // Controls keep their designed places; the column width only bounds where they may go.
    Q_UNUSED(width);
    Laid laid;
    const auto &controls = section.controls();
    const size_t n = controls.size();
    std::vector<double> growth(n, 0), advances(n, -1);
    std::vector<ReportFont> fonts(n);
    for (size_t i = 0; i < n; ++i)
        fonts[i] = controls[i]->Font;
    std::vector<std::unique_ptr<ReportPaginator>> strips(n);
    for (size_t i = 0; i < n; ++i) {
        ReportControl &c = *controls[i];
        if (!c.Visible)
            continue;
        if (c.kind == ControlKind::Field && c.CanGrow && section.CanGrow) {
            fonts[i] = shrunkToFit(c.Font, c.Text, c.Width);
            // Grows by the lines the text wraps onto beyond those its box was drawn for (at least
            // one), so a wrapped row keeps the same room under its last line as a row of one.
            const double line = TextHeightTwips(fonts[i], QString(), c.Width);
            const double drawnFor = line * qMax(1.0, std::floor(c.Height / line));
            growth[i] = qMax(0.0, TextHeightTwips(fonts[i], c.Text, c.Width, &advances[i], true) - drawnFor);
        }
        if (c.kind == ControlKind::SubReport && c.Report && !c.Report->isUnloaded()) {
            strips[i] = std::make_unique<ReportPaginator>(*c.Report, c.Width, c.ColumnHeight);
            strips[i]->run();
            growth[i] = qMax(0.0, strips[i]->stripHeight() - c.Height);
        }
    }
    // A control moves down by the growth of the tallest growing control above it and beside it
    // (a spine beside a growing list stays where it is). A page break moves with any growth
    // above it, and what lies below a break moves with the break.
    auto growthAbove = [&](const ReportControl &c, bool anywhere) {
        double shift = 0;
        for (size_t g = 0; g < n; ++g) {
            const ReportControl &above = *controls[g];
            const bool beside = anywhere || (above.Left < c.Left + qMax(c.Width, 1.0) && c.Left < above.Left + above.Width);
            if (growth[g] > 0 && beside && above.Top + above.Height <= c.Top)
                shift = qMax(shift, growth[g]);
        }
        return shift;
    };
    auto shiftOf = [&](const ReportControl &c) {
        double shift = growthAbove(c, c.kind == ControlKind::PageBreak);
        for (const auto &pageBreak : controls)
            if (pageBreak->kind == ControlKind::PageBreak && pageBreak.get() != &c && pageBreak->Top <= c.Top)
                shift = qMax(shift, growthAbove(*pageBreak, true));
        return shift;
    };
    double bottom = section.Height;
    for (size_t i = 0; i < n; ++i) {
        ReportControl &c = *controls[i];
        if (!c.Visible)
            continue;
        const double shift = shiftOf(c);
        const QRectF box(c.Left, c.Top + shift, c.Width, c.Height + growth[i]);
        // The section grows with what grew or moved; a control that lies below the band as
        // designed reaches over the next band (as the disc label's picture does).
        // What the band keeps under a field as designed, it keeps under it grown: the room
        // between rows of text.
        const double under = c.kind == ControlKind::Field ? qMax(0.0, section.Height - (c.Top + c.Height)) : 0.0;
        if (section.CanGrow && (growth[i] > 0 || shift > 0))
            bottom = qMax(bottom, c.kind == ControlKind::Line ? qMax(c.Y1, c.Y2) + shift : box.bottom() + under);
        DisplayItem item;
        item.rect = box;
        item.font = fonts[i];
        item.alignment = c.Alignment;
        item.wordWrap = c.WordWrap;
        item.color = vbColor(c.ForeColor);
        switch (c.kind) {
        case ControlKind::Label:
            item.text = c.Caption;
            item.angle = c.Angle;
            if (c.ShrinkToFit)
                item.font = fittedIn(c.Font, c.Caption, box, c.Angle);
            if (!item.text.isEmpty())
                laid.items.append(item);
            break;
        case ControlKind::Field:
            item.text = c.Text;
            item.advance = advances[i];
            item.breakWords = c.CanGrow && section.CanGrow;
            item.angle = c.Angle;
            if (c.summaryType == SummaryType::PageCount) {
                laid.pageCounts.append(laid.items.size());
                laid.pageCountFormats.append(c.OutputFormat);
            }
            if (!item.text.isEmpty() || c.summaryType == SummaryType::PageCount)
                laid.items.append(item);
            break;
        case ControlKind::Image:
            if (c.Picture.isNull())
                break;
            item.kind = DisplayItem::Image;
            item.image = c.Picture;
            if (c.SizeMode == ddSMZoom)
                item.rect = FitPictureInBox(QSizeF(c.Picture.size()), box, c.PictureAlignment);
            laid.items.append(item);
            break;
        case ControlKind::Line:
            item.kind = DisplayItem::Line;
            item.line = QLineF(c.X1, c.Y1 + shift, c.X2, c.Y2 + shift);
            item.penStyle = penStyleOf(c.LineStyle);
            item.penWidth = c.LineWeight * 15;
            laid.items.append(item);
            break;
        case ControlKind::Shape:
            item.kind = c.Shape == ddSHEllipse ? DisplayItem::Ellipse
                        : c.Shape == ddSHRoundRect ? DisplayItem::RoundRect
                                                   : DisplayItem::Rect;
            item.penStyle = penStyleOf(c.LineStyle);
            item.penWidth = c.LineWeight * 15;
            laid.items.append(item);
            break;
        case ControlKind::CheckBox:
            item.kind = DisplayItem::CheckBox;
            item.text = c.Caption;
            item.checked = isChecked(c.Value);
            laid.items.append(item);
            break;
        case ControlKind::PageBreak: laid.breaks.append(box.top()); break;
        case ControlKind::SubReport:
            if (strips[i])
                for (DisplayItem sub : strips[i]->stripItems()) {
                    translate(sub, box.left(), box.top());
                    laid.items.append(std::move(sub));
                }
            break;
        }
    }
    laid.height = bottom;
    return laid;
}

} // namespace zorvaks
