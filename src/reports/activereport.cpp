/*
 * Builds a report layout in memory and runs it. Sections and controls are held in unique_ptr
 * vectors, so the references the add methods return stay valid as more are added. Lookups by name
 * scan those vectors case-insensitively, in the order the items were added. Run resets the
 * document, sets its paper and orientation, and hands the report to ReportPaginator, a friend
 * class, for the layout.
 */
#include "reports/activereport.h"
#include "reports/reportpaginator.h"
#include "platform/vberror.h"

namespace zorvaks {

Section::Section(SectionKind kind, QString name, double height) : kind(kind), Name(std::move(name)), Height(height)
{
}

ReportControl &Section::addControl(ControlKind kind, const QString &name, double left, double top, double width,
                                   double height)
{
    auto control = std::make_unique<ReportControl>();
    control->kind = kind;
    control->Name = name;
    control->Left = left;
    control->Top = top;
    control->Width = width;
    control->Height = height;
    m_controls.push_back(std::move(control));
    return *m_controls.back();
}

ReportControl &Section::addLabel(const QString &name, const QString &caption, double left, double top, double width,
                                 double height, const ReportFont &font, int alignment)
{
    ReportControl &label = addControl(ControlKind::Label, name, left, top, width, height);
    label.Caption = caption;
    label.Font = font;
    label.Alignment = alignment;
    return label;
}

ReportControl &Section::addField(const QString &name, const QString &dataField, double left, double top,
                                 double width, double height, const ReportFont &font, int alignment)
{
    ReportControl &field = addControl(ControlKind::Field, name, left, top, width, height);
    field.DataField = dataField;
    field.Font = font;
    field.Alignment = alignment;
    return field;
}

ReportControl &Section::addLine(const QString &name, double x1, double y1, double x2, double y2)
{
    // The box spans both ends whichever way the line runs: (100, 50) to (20, 50) gives Left 20,
    // Top 50, Width 80 and Height 0, while X1 to Y2 keep the given direction.
    ReportControl &line = addControl(ControlKind::Line, name, qMin(x1, x2), qMin(y1, y2), qAbs(x2 - x1), qAbs(y2 - y1));
    line.X1 = x1;
    line.Y1 = y1;
    line.X2 = x2;
    line.Y2 = y2;
    return line;
}

ReportControl *Section::control(const QString &name) const
{
    // The first control whose name matches, ignoring case, is returned; later duplicates are never
    // found.
    for (const auto &control : m_controls)
        if (control->Name.compare(name, Qt::CaseInsensitive) == 0)
            return control.get();
    return nullptr;
}

ActiveReport::ActiveReport() = default;
ActiveReport::~ActiveReport() = default;

Section &ActiveReport::addSection(SectionKind kind, const QString &name, double height)
{
    m_sections.push_back(std::make_unique<Section>(kind, name, height));
    return *m_sections.back();
}

std::pair<Section *, Section *> ActiveReport::addGroup(const QString &headerName, const QString &footerName,
                                                       const QString &dataField, double headerHeight,
                                                       double footerHeight)
{
    // The header is added before the footer, and only the header carries the grouping column.
    Section &header = addSection(SectionKind::GroupHeader, headerName, headerHeight);
    header.DataField = dataField;
    Section &footer = addSection(SectionKind::GroupFooter, footerName, footerHeight);
    return {&header, &footer};
}

Section *ActiveReport::section(const QString &name) const
{
    for (const auto &section : m_sections)
        if (section->Name.compare(name, Qt::CaseInsensitive) == 0)
            return section.get();
    return nullptr;
}

ReportControl *ActiveReport::control(const QString &name) const
{
    // Sections are searched in the order they were added, so a name used in two sections finds the
    // earlier one.
    for (const auto &section : m_sections)
        if (ReportControl *found = section->control(name))
            return found;
    return nullptr;
}

ReportControl &ActiveReport::operator[](const QString &name) const
{
    ReportControl *found = control(name);
    if (!found)
        throw VbError(VbErr::NoSuchMember, QStringLiteral("Object doesn't support this property or method"), Name);
    return *found;
}

void ActiveReport::setPageBorder(int style, quint32 color)
{
    // Style 0 switches the border off but is still stored as the style.
    Border.on = style != 0;
    Border.style = style;
    Border.color = color;
}

void ActiveReport::unload()
{
    // The flag makes every later Run throw, and closing the data control releases its connection
    // and rows.
    m_unloaded = true;
    DataControl1.Close();
}

QPageSize ActiveReport::paperSize(const QPageSize &printerDefault) const
{
    return LetterPaper ? QPageSize(QPageSize::Letter) : printerDefault;
}

void ActiveReport::Run()
{
    if (m_unloaded)
        throw VbError(VbErr::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."),
                      Name);
    // Each run starts from an empty document, so a second run replaces the first run's pages
    // rather than adding to them.
    m_document = ReportDocument();
    m_document.pageSize = paperSize(defaultPaper);
    // Any orientation other than landscape lays out in portrait.
    m_document.orientation = Orientation == ddOLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    ReportPaginator paginator(*this);
    paginator.run();
    // This is set only when the paginator returns; a throw during layout leaves hasRun() as it
    // was.
    m_hasRun = true;
}

} // namespace zorvaks
