#include "reports/reportpainter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <optional>

namespace zorvaks {

namespace {

constexpr double TwipsPerPoint = 20.0;

void substituteLayoutFaces()
{
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        // The disc label's display face is not shipped with Linux desktops.
        QFont::insertSubstitution(QStringLiteral("Avalon"), QStringLiteral("Liberation Serif"));
        return true;
    }();
    Q_UNUSED(done);
}

QString fontKey(const ReportFont &font)
{
    return font.name + u'|' + QString::number(font.size) + u'|' + QChar(font.bold ? u'b' : u'-') +
           QChar(font.italic ? u'i' : u'-') + QChar(font.underline ? u'u' : u'-');
}

// A font's metrics, and the widths of the texts measured in it lately: a list repeats most of
// its texts (labels, prices, dates, captions), and shaping a text costs far more than looking
// its width up.
class FontMeasure {
public:
    explicit FontMeasure(const QFont &font) : metrics(font) {}

    const QFontMetricsF metrics;

    // The width of a text without line breaks on one line.
    double oneLine(const QString &text)
    {
        if (const auto it = m_widths.constFind(text); it != m_widths.constEnd())
            return *it;
        if (m_widths.size() >= kKept)
            m_widths.clear();
        return *m_widths.insert(text, metrics.horizontalAdvance(text));
    }

private:
    static constexpr qsizetype kKept = 8192;
    QHash<QString, double> m_widths;
};

bool sameFont(const ReportFont &a, const ReportFont &b)
{
    return a.name == b.name && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

FontMeasure &reportMeasure(const ReportFont &font)
{
    static QHash<QString, std::shared_ptr<FontMeasure>> cache;
    // Runs of texts share their font: the last one is at hand without building its key.
    static std::optional<std::pair<ReportFont, FontMeasure *>> last;
    if (last && sameFont(last->first, font))
        return *last->second;
    const QString key = fontKey(font);
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, std::make_shared<FontMeasure>(ReportQFont(font)));
    last.emplace(font, it->get());
    return **it;
}

int alignmentFlags(int alignment)
{
    switch (alignment) {
    case AlignRight: return Qt::AlignRight;
    case AlignCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The painter's font and pen as the page left them: a PDF writes every change of state, so a
// page's runs of text in one font and colour set it once.
struct PaintState {
    std::optional<ReportFont> font;
    QColor textColor;
    bool textPen = false;

    void useFont(QPainter &painter, const ReportFont &wanted)
    {
        if (font && sameFont(*font, wanted))
            return;
        painter.setFont(ReportQFont(wanted));
        font = wanted;
    }
    void useTextPen(QPainter &painter, const QColor &color)
    {
        if (textPen && textColor == color)
            return;
        painter.setPen(color);
        textColor = color;
        textPen = true;
    }
    void usePen(QPainter &painter, const QPen &pen)
    {
        painter.setPen(pen);
        textPen = false;
    }
};

// Letters and digits only: no place to break the line.
bool oneWord(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

void paintText(QPainter &painter, const DisplayItem &item, PaintState &state)
{
    if (item.text.isEmpty())
        return;
    state.useFont(painter, item.font);
    state.useTextPen(painter, item.color);
    const int flags = alignmentFlags(item.alignment) | Qt::AlignTop | (item.wordWrap ? Qt::TextWordWrap : 0);
    if (item.angle == 0) {
        // Most texts are one line that fits: placed directly, without a layout of their lines.
        FontMeasure &measure = reportMeasure(item.font);
        const QFontMetricsF &metrics = measure.metrics;
        const double advance = item.advance >= 0               ? item.advance
                               : item.text.contains(u'\n') ? 1e12
                                                           : measure.oneLine(item.text);
        // A line too long for its box stays one line when it cannot wrap: cut off at the box, as
        // a laid-out text would be, without the cost of laying it out.
        const bool clipped = advance > item.rect.width();
        if (advance >= 1e12 || (clipped && item.wordWrap && !oneWord(item.text))) {
            painter.drawText(item.rect, flags, item.text);
            return;
        }
        double x = item.rect.left();
        if (item.alignment == AlignRight)
            x = item.rect.right() - advance;
        else if (item.alignment == AlignCenter)
            x = item.rect.left() + (item.rect.width() - advance) / 2;
        if (clipped) {
            painter.save();
            painter.setClipRect(item.rect, Qt::IntersectClip);
        }
        painter.drawText(QPointF(x, item.rect.top() + metrics.ascent()), item.text);
        if (clipped)
            painter.restore();
        return;
    }
    // Turned text runs along the box's long side from its centre.
    painter.save();
    painter.translate(item.rect.center());
    painter.rotate(-item.angle);
    const bool across = item.angle % 180 != 0;
    const QSizeF size = across ? item.rect.size().transposed() : item.rect.size();
    painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), flags, item.text);
    painter.restore();
}

QPen itemPen(const DisplayItem &item)
{
    if (item.penStyle == Qt::NoPen)
        return QPen(Qt::NoPen);
    QPen pen(item.color, item.penWidth, item.penStyle);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

QFont ReportQFont(const ReportFont &font)
{
    static QHash<QString, QFont> cache;
    const QString key = fontKey(font);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    substituteLayoutFaces();
    QFont qfont(font.name);
    qfont.setPixelSize(qMax(1, int(font.size * TwipsPerPoint + 0.5)));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    // Metrics must not depend on the screen: the same layout on every device.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setStyleStrategy(QFont::ForceOutline);
    return cache.insert(key, qfont).value();
}

double TextHeightTwips(const ReportFont &font, const QString &text, double width, double *advance)
{
    FontMeasure &measure = reportMeasure(font);
    const QFontMetricsF &metrics = measure.metrics;
    const double oneLine = text.isEmpty() || text.contains(u'\n') ? -1 : measure.oneLine(text);
    if (advance)
        *advance = oneLine;
    if (text.isEmpty() || (oneLine >= 0 && oneLine <= width))
        return metrics.height();
    return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap | Qt::AlignLeft, text).height();
}

void ScaleToTwips(QPainter &painter, double dotsPerInch)
{
    const double scale = dotsPerInch / 1440.0;
    painter.scale(scale, scale);
}

void PaintPage(QPainter &painter, const ReportPage &page)
{
    PaintState state;
    for (const DisplayItem &item : page.items) {
        switch (item.kind) {
        case DisplayItem::Text: paintText(painter, item, state); break;
        case DisplayItem::Line:
            state.usePen(painter, itemPen(item));
            painter.drawLine(item.line);
            break;
        case DisplayItem::Rect:
        case DisplayItem::Ellipse:
        case DisplayItem::RoundRect:
            state.usePen(painter, itemPen(item));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            if (item.kind == DisplayItem::Rect)
                painter.drawRect(item.rect);
            else if (item.kind == DisplayItem::Ellipse)
                painter.drawEllipse(item.rect);
            else
                painter.drawRoundedRect(item.rect, 20, 20, Qt::RelativeSize);
            painter.setBrush(Qt::NoBrush);
            break;
        case DisplayItem::Image:
            if (!item.image.isNull())
                painter.drawImage(item.rect, item.image);
            break;
        case DisplayItem::CheckBox: {
            const double side = qMin(item.rect.height(), 195.0);
            const QRectF box(item.rect.left(), item.rect.top() + (item.rect.height() - side) / 2, side, side);
            state.usePen(painter, QPen(item.color, 15));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (item.checked) {
                painter.drawLine(box.topLeft() + QPointF(side * 0.2, side * 0.5),
                                 box.topLeft() + QPointF(side * 0.45, side * 0.8));
                painter.drawLine(box.topLeft() + QPointF(side * 0.45, side * 0.8),
                                 box.topLeft() + QPointF(side * 0.85, side * 0.2));
            }
            // The caption beside the box, when its room holds its first character: a narrower
            // room (a box sized to the square alone) could show only a sliver of a letter.
            DisplayItem caption = item;
            caption.kind = DisplayItem::Text;
            caption.rect.setLeft(box.right() + 60);
            if (!caption.text.isEmpty() &&
                caption.rect.width() >= reportMeasure(caption.font).oneLine(caption.text.left(1)))
                paintText(painter, caption, state);
            break;
        }
        }
    }
}

QSizeF ReportDocument::pageSizeTwips() const
{
    const QSizeF size = pageSize.size(QPageSize::Point) * 20.0;
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QString ReportDocument::textOfPage(int page) const
{
    QStringList texts;
    for (const DisplayItem &item : pages.value(page).items)
        if ((item.kind == DisplayItem::Text || item.kind == DisplayItem::CheckBox) && !item.text.isEmpty())
            texts << item.text;
    return texts.join(u'\n');
}

} // namespace zorvaks
