#include "reports/layouts/labellayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace zorvaks {

namespace {

constexpr quint32 LightYellow = 0x80FFFF;
constexpr quint32 PaleYellow = 0xC0FFFF;
// Where lines 1 to 8 of each column start (twips), from the top of the disc's lower half.
constexpr double lineOffsets[] = {540, 684, 828, 972, 1188, 1404, 1692, 2196};

ReportFont avalon(double size, bool bold)
{
    return {QStringLiteral("Avalon"), size, bold, false};
}

ReportControl &addText(Section &header, const QString &name, const QString &dataField, QRectF box, double size,
                       bool bold, int alignment, quint32 color)
{
    ReportControl &field = header.addField(name, dataField, box.left(), box.top(), box.width(), box.height(),
                                           avalon(size, bold), alignment);
    field.ForeColor = color;
    return field;
}

void addCaption(Section &header, const QString &name, const QString &caption, double top)
{
    header.addLabel(name, caption, 4590, top, 720, 270, avalon(9, true), AlignRight).ForeColor = PaleYellow;
}

} // namespace

QImage LabelDiscPicture()
{
    // 1418 pixels square at 300 dots per inch: 6930 twips. The upper part, behind the light
    // yellow album texts, is dark; the lower part, under the black track lines, is light.
    static const QImage picture = [] {
        const int size = 1418;
        const double twip = size / 6930.0;
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(size / 2.0, size / 2.0);
        const double radius = size / 2.0 - 4;
        QPainterPath disc;
        disc.addEllipse(centre, radius, radius);
        // Where the track lines begin: the header's height less a little room.
        const double split = (4560 - 90) * twip;
        painter.setPen(Qt::NoPen);
        QLinearGradient light(0, split, 0, size);
        light.setColorAt(0.0, QColor(0xE4, 0xEA, 0xF4));
        light.setColorAt(1.0, QColor(0xF6, 0xF8, 0xFC));
        painter.fillPath(disc, light);
        QPainterPath upper;
        upper.addRect(0, 0, size, split);
        QRadialGradient shade(centre, size / 2.0);
        shade.setColorAt(0.0, QColor(0x30, 0x40, 0x70));
        shade.setColorAt(1.0, QColor(0x10, 0x18, 0x30));
        painter.fillPath(disc.intersected(upper), shade);
        painter.setPen(QPen(QColor(0x90, 0x90, 0xA0), 6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(disc);
        // The clear ring around the hole, a shade of the part it lies in (the conductor and the
        // details' captions reach over it), then the hole itself (about 2175 twips across).
        QPainterPath ring;
        ring.addEllipse(centre, 300, 300);
        painter.fillPath(ring, QColor(0xC8, 0xC8, 0xD0));
        painter.fillPath(ring.intersected(upper), QColor(0x4A, 0x55, 0x78));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, 222.5, 222.5);
        return image;
    }();
    return picture;
}

int EstimatedLines(const QString &text, double width)
{
    if (width <= 0)
        return 1;
    return int(std::nearbyint(text.size() * 1440.0 / 18.0 / width + 0.5));
}

rptCDROMLabel::rptCDROMLabel()
    : CutOutLayout(QStringLiteral("rptCDROMLabel"), 6915, 195, false),
      ReportHeader(addSection(SectionKind::ReportHeader, QStringLiteral("ReportHeader"), 4560)),
      ReportFooter(addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), 0))
{
    // The picture reaches below the header: the track lines print over it.
    ReportHeader.CanGrow = false;
    ReportControl &disc = ReportHeader.addControl(ControlKind::Image, QStringLiteral("Image3"), 0, 0, 6930, 6930);
    disc.Picture = LabelDiscPicture();
    disc.SizeMode = ddSMStretch;
    addText(ReportHeader, QStringLiteral("Field19"), QStringLiteral("Artist/Composer"), {1440, 720, 4050, 630}, 14, true,
            AlignCenter, LightYellow);
    addText(ReportHeader, QStringLiteral("Field18"), QStringLiteral("Artist/Title"), {810, 1350, 5310, 630}, 14, true,
            AlignCenter, LightYellow);
    addText(ReportHeader, QStringLiteral("Field20"), QStringLiteral("Conductor"), {1440, 1980, 4050, 360}, 14, true,
            AlignCenter, LightYellow);
    // The album's details right of the hole, a caption and its value per line.
    struct DetailLine {
        const char *label, *caption, *field, *dataField;
        double top;
    };
    const DetailLine details[] = {{"Label16", "Label:", "Field21", "Label", 2790},
                              {"Label17", "CD No:", "Field22", "CDNumber", 3060},
                              {"Label18", "Date:", "Field23", "ReleaseDate", 3330},
                              {"Label19", "SPAR:", "Field24", "SPAR Code", 3600}};
    for (const DetailLine &detail : details) {
        addCaption(ReportHeader, QString::fromLatin1(detail.label), QString::fromLatin1(detail.caption), detail.top);
        addText(ReportHeader, QString::fromLatin1(detail.field), QString::fromLatin1(detail.dataField),
                {5310, detail.top, 1440, 270}, 9, false, AlignLeft, PaleYellow);
    }
    addCaption(ReportHeader, QStringLiteral("Label20"), QStringLiteral("Disc:"), 3870);
    addText(ReportHeader, QStringLiteral("Field25"), QStringLiteral("DiscNumber"), {5310, 3870, 180, 270}, 9, false,
            AlignCenter, PaleYellow);
    ReportHeader.addLabel(QStringLiteral("Label21"), QStringLiteral("of"), 5490, 3870, 270, 270, avalon(9, true),
                          AlignCenter)
        .ForeColor = PaleYellow;
    addText(ReportHeader, QStringLiteral("Field30"), QStringLiteral("#Disks"), {5760, 3870, 450, 270}, 9, false,
            AlignLeft, PaleYellow);

    Detail.ColumnCount = 2;
    Detail.addField(QStringLiteral("txtTrack"), QStringLiteral("TrackNumber"), 540, 0, 220, 180, Arial(7), AlignRight);
    Detail.addField(QStringLiteral("txtTrackInfo"), QString(), 810, 0, 2610, 180, Arial(7)).CanGrow = true;
    Detail.Format = [this] { placeTrackLine(); };
}

void rptCDROMLabel::ReportStart()
{
    CutOutLayout::ReportStart();
    m_lines = 0;
    m_rightColumn = false;
    // 9000 less the top margin, as the runner set it, becomes 8424: a body 6552 high.
    Margins.Bottom = 8424;
}

void rptCDROMLabel::placeTrackLine()
{
    ReportControl &track = (*this)[QStringLiteral("txtTrack")];
    ReportControl &info = (*this)[QStringLiteral("txtTrackInfo")];
    const int n = ++m_lines;
    const double offset = n <= 16 ? lineOffsets[(n - 1) % 8] : lineOffsets[0];
    info.Width = 3150 - offset;
    if (n <= 8) {
        // The left column's lines end at 3420 and start further right the lower they are.
        track.Left = offset;
        info.Left = offset + 270;
    } else {
        track.Left = 0;
        info.Left = 270;
    }
    // Line 9 heads the right column, where the disc's right half narrows the lines from the right.
    Detail.NewColumn = n >= 9 && !m_rightColumn ? 1 : 0;
    m_rightColumn = n >= 9;

    QString text = DataControl1.value(QStringLiteral("SelectionName")).toString();
    const QVariant time = DataControl1.value(QStringLiteral("TrackTime"));
    if (!time.isNull())
        text += QStringLiteral(" (") + TrackTimeText(time) + u')';
    info.Text = text;
    const int lines = EstimatedLines(text, info.Width);
    if (lines > 0)
        m_lines += lines - 1;
}

} // namespace zorvaks
