#include "reports/reportpainter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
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

// A text's width on one line; "endless" for a text of several lines.
constexpr double Endless = 1e12;
double oneLineAdvance(const DisplayItem &item)
{
    if (item.advance >= 0)
        return item.advance;
    return item.text.contains(u'\n') ? Endless : reportMeasure(item.font).oneLine(item.text);
}

// How an upright text prints: on one line as it is, laid out in lines, or on one line cut off at
// its box (a line too long that cannot wrap).
enum class TextFit { OneLine, Lines, Cut };
TextFit textFit(const DisplayItem &item, double advance)
{
    if (advance >= Endless)
        return TextFit::Lines;
    if (advance <= item.rect.width())
        return TextFit::OneLine;
    return item.wordWrap && (item.breakWords || !oneWord(item.text)) ? TextFit::Lines : TextFit::Cut;
}

// Lines that break between words, and inside a word only where it is wider than the line.
QTextOption breakingOption(int alignment)
{
    QTextOption option(Qt::Alignment(alignmentFlags(alignment)) | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QString withLineSeparators(QString text)
{
    return text.replace(u'\n', QChar::LineSeparator);
}

// The lines of a text that may break inside words, laid out once for measuring and painting
// alike (the painter's device does not change where they break); their height.
double layOutBrokenLines(QTextLayout &layout, const ReportFont &font, const QString &text, double width, int alignment)
{
    layout.setText(withLineSeparators(text));
    layout.setFont(ReportQFont(font));
    layout.setTextOption(breakingOption(alignment));
    // Lines apart by the font's leading.
    const double leading = qMax(0.0, reportMeasure(font).metrics.leading());
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return qMax(0.0, height);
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
        const double advance = oneLineAdvance(item);
        const TextFit fit = textFit(item, advance);
        if (fit == TextFit::Lines) {
            if (item.breakWords) {
                QTextLayout layout;
                layOutBrokenLines(layout, item.font, item.text, item.rect.width(), item.alignment);
                layout.draw(&painter, item.rect.topLeft());
                // The layout leaves the painter's pen as it found it, the font its own.
                state.font.reset();
            } else
                painter.drawText(item.rect, flags, item.text);
            return;
        }
        double x = item.rect.left();
        if (item.alignment == AlignRight)
            x = item.rect.right() - advance;
        else if (item.alignment == AlignCenter)
            x = item.rect.left() + (item.rect.width() - advance) / 2;
        const bool clipped = fit == TextFit::Cut;
        if (clipped) {
            painter.save();
            painter.setClipRect(item.rect, Qt::IntersectClip);
        }
        painter.drawText(QPointF(x, item.rect.top() + reportMeasure(item.font).metrics.ascent()), item.text);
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

double TextHeightTwips(const ReportFont &font, const QString &text, double width, double *advance, bool breakWords)
{
    FontMeasure &measure = reportMeasure(font);
    const QFontMetricsF &metrics = measure.metrics;
    const double oneLine = text.isEmpty() || text.contains(u'\n') ? -1 : measure.oneLine(text);
    if (advance)
        *advance = oneLine;
    if (text.isEmpty() || (oneLine >= 0 && oneLine <= width))
        return metrics.height();
    if (!breakWords)
        return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap | Qt::AlignLeft, text).height();
    QTextLayout layout;
    return layOutBrokenLines(layout, font, text, width, AlignLeft);
}

double AscentTwips(const ReportFont &font)
{
    return reportMeasure(font).metrics.ascent();
}

bool TextIsCut(const DisplayItem &item)
{
    if (item.kind != DisplayItem::Text || item.angle != 0 || item.text.isEmpty())
        return false;
    const TextFit fit = textFit(item, oneLineAdvance(item));
    if (fit != TextFit::Lines || item.breakWords)
        return fit == TextFit::Cut;
    // Lines broken between words only: a word wider than the box runs over it.
    QTextLayout layout(withLineSeparators(item.text), ReportQFont(item.font));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    bool over = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(item.rect.width());
        over = over || line.naturalTextWidth() > item.rect.width() + 0.5;
    }
    layout.endLayout();
    return over;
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
