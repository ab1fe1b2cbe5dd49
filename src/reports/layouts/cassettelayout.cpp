/*
 * Builds and runs the cassette insert card. The constructor lays out the header's rules, captions
 * and unbound fields and hooks fillPageHeader and formatDetail to the sections' Format events.
 * ReportStart resets the run counters. Each page header reads the tape's sides by the number in
 * txtTapeNumber, and each detail row fills a track line and adds its time to its side's total.
 * ReportEnd turns the totals and the side length into the closing message, so the counters must
 * last from the first row to the end.
 */
#include "reports/layouts/cassettelayout.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/tellask.h"
#include "framework/values.h"
#include "platform/messages.h"
#include "platform/storageforms.h"
#include "platform/vbformat.h"

namespace zorvaks {

namespace {

// The sides of the tape, with their make's length per side.
const QString sideQuery = QStringLiteral(
    "SELECT Tapes.TapeNumber, Tapes.Side, Tapes.SideTitle, Tapes.DateRecorded, Tapes.UseSongwriter, "
    "NoiseReduction.Method, TapeSize.MinutesSide FROM TapeSize RIGHT JOIN (TapeManufacturers RIGHT JOIN (Tapes "
    "LEFT JOIN NoiseReduction ON Tapes.NoiseReduction = NoiseReduction.ID) ON TapeManufacturers.ID = "
    "Tapes.TapeManufacturer) ON TapeSize.TapeSize = TapeManufacturers.TapeSize WHERE TapeNumber=? ORDER BY "
    "Tapes.TapeNumber, Tapes.Side");

} // namespace

rptCassetteLiner::rptCassetteLiner()
    : CutOutLayout(QStringLiteral("rptCassetteLiner"), 5760, 180, true),
      ReportHeader(addSection(SectionKind::ReportHeader, QStringLiteral("ReportHeader"), 0)),
      PageHeader(addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 1575)),
      PageFooter(addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), 0)),
      ReportFooter(addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), 0))
{
    // Two rules run across the card at 810 and 1350, and one upright at 2880, half the 5760 width,
    // splits side A's date and noise-reduction lines from side B's.
    PageHeader.addLine(QStringLiteral("Line10"), 0, 810, 5760, 810);
    PageHeader.addLine(QStringLiteral("Line11"), 0, 1350, 5760, 1350);
    PageHeader.addLine(QStringLiteral("Line14"), 2880, 810, 2880, 1350);
    PageHeader.addLabel(QStringLiteral("Label1"), QStringLiteral("Side A -"), 990, 90, 630, 180, Arial(6));
    PageHeader.addLabel(QStringLiteral("Label2"), QStringLiteral("Side B -"), 990, 450, 630, 180, Arial(6));
    PageHeader.addLabel(QStringLiteral("Label3"), QStringLiteral("Side B -"), 2970, 810, 900, 270,
                        Arial(10, true, true));
    PageHeader.addLabel(QStringLiteral("Label4"), QStringLiteral("Side A -"), 90, 810, 900, 270, Arial(10, true, true));
    PageHeader.addLabel(QStringLiteral("Label5"), QStringLiteral("Noise Reduction:"), 90, 1080, 1620, 270,
                        Arial(10, false, true));
    PageHeader.addLabel(QStringLiteral("Label6"), QStringLiteral("Noise Reduction:"), 2970, 1080, 1620, 270,
                        Arial(10, false, true));
    // Bound to TapeNumber; fillPageHeader passes this field's text to the side query as the tape
    // number.
    PageHeader.addField(QStringLiteral("txtTapeNumber"), QStringLiteral("TapeNumber"), 90, 180, 810, 450,
                        Arial(16, true));
    // The fields from here on have no data field; fillPageHeader clears them and fills them again
    // for every page header.
    PageHeader.addField(QStringLiteral("txtTitle1"), QString(), 990, 180, 4680, 270, Arial(10));
    PageHeader.addField(QStringLiteral("txtTitle2"), QString(), 990, 540, 4680, 270, Arial(10));
    PageHeader.addField(QStringLiteral("txtRDate1"), QString(), 990, 810, 1800, 270, Arial(10));
    PageHeader.addField(QStringLiteral("txtRDate2"), QString(), 3870, 810, 1800, 270, Arial(10));
    PageHeader.addField(QStringLiteral("txtReduction1"), QString(), 1710, 1080, 1080, 270, Arial(10, false, true));
    PageHeader.addField(QStringLiteral("txtReduction2"), QString(), 4590, 1080, 1080, 270, Arial(10, false, true));
    PageHeader.addField(QStringLiteral("txtTitle1b"), QString(), 90, 1350, 2700, 270, Arial(10, true));
    PageHeader.addField(QStringLiteral("txtTitle2b"), QString(), 2970, 1350, 2700, 270, Arial(10, true));
    PageHeader.Format = [this] { fillPageHeader(); };

    // Two columns: formatDetail starts a new column when the side changes, so side A's tracks fill
    // the left column and side B's the right.
    Detail.ColumnCount = 2;
    // The type size and section height set here are replaced by the size fillPageHeader chooses
    // for the tape.
    Detail.addField(QStringLiteral("txtTrack1"), QString(), 0, 0, 360, 180, Arial(9), AlignRight);
    Detail.addField(QStringLiteral("txtSelection1"), QString(), 360, 0, 2430, 180, Arial(8.5));
    Detail.Format = [this] { formatDetail(); };
}

void rptCassetteLiner::ReportStart()
{
    CutOutLayout::ReportStart();
    // Long titles wrap and their section grows.
    for (const char *name : {"txtSelection1", "txtTitle1b", "txtTitle2b"})
        (*this)[QString::fromLatin1(name)].CanGrow = true;
    // Both sections may grow as well, so a wrapped field lengthens its section.
    Detail.CanGrow = PageHeader.CanGrow = true;
    // The counters cover the whole card, however many pages it takes.
    m_currentSide = 1;
    // Index 0 holds side A's recorded seconds and index 1 holds side B's.
    m_recordedSeconds = {0, 0};
    m_sideLength = 0;
}

void rptCassetteLiner::fillPageHeader()
{
    ReportControl &track = (*this)[QStringLiteral("txtTrack1")];
    ReportControl &selection = (*this)[QStringLiteral("txtSelection1")];
    track.Text.clear();
    selection.Text.clear();
    for (const char *name : {"txtRDate1", "txtReduction1", "txtTitle1", "txtTitle1b", "txtRDate2", "txtReduction2",
                             "txtTitle2", "txtTitle2b"})
        (*this)[QString::fromLatin1(name)].Text.clear();

    // Returns one row per side of the tape, in side order. With no rows, every field stays cleared
    // and the side length keeps its earlier value.
    Recordset sides;
    sides.Open(sideQuery, CatalogueConnection(), adOpenStatic, adLockReadOnly,
               {(*this)[QStringLiteral("txtTapeNumber")].Text});
    // The length comes from the first row only and is kept in seconds: a make of 45 minutes a side
    // gives 2700.
    if (!sides.Eof()) {
        // A make of unknown length leaves the side length at 0; the rest of the header still fills.
        m_sideLength = sides.Fields(QStringLiteral("MinutesSide")).toInt() * 60;
    }
    for (; !sides.Eof(); sides.MoveNext()) {
        const int side = sides.Fields(QStringLiteral("Side")).toInt();
        // Only sides 1 and 2 have fields on the card; any other side number is skipped.
        if (side != 1 && side != 2)
            continue;
        const QString n = QString::number(side);
        const QVariant recorded = sides.Fields(QStringLiteral("DateRecorded"));
        (*this)[QStringLiteral("txtRDate") + n].Text = Format(recorded, QStringLiteral("mm/dd/yyyy"));
        const QVariant title = sides.Fields(QStringLiteral("SideTitle"));
        // A null title, or BLANK in any case, marks an unused side. Its noise reduction and both
        // titles stay empty, while its date still prints.
        const bool blank = title.isNull() || title.toString().compare(QLatin1String("BLANK"), Qt::CaseInsensitive) == 0;
        (*this)[QStringLiteral("txtReduction") + n].Text =
            blank ? QString() : sides.Fields(QStringLiteral("Method")).toString();
        (*this)[QStringLiteral("txtTitle") + n].Text = blank ? QString() : title.toString();
        ReportControl &secondTitle = (*this)[QStringLiteral("txtTitle") + n + u'b'];
        secondTitle.Text = blank ? QString() : title.toString();
        // Songwriters before the titles need the smaller type; both columns share it.
        const bool songwriters = IsYes(sides.Fields(QStringLiteral("UseSongwriter")));
        // Every row sets these values, so on a two-sided tape the later row decides. Songwriters
        // give 7.5-point text on 150-high lines; otherwise tracks print at 9 points on 225.
        secondTitle.Font.size = songwriters ? 7.5 : 10;
        track.Font.size = selection.Font.size = songwriters ? 7.5 : 9;
        Detail.Height = songwriters ? 150 : 225;
    }
    sides.Close();
}

void rptCassetteLiner::formatDetail()
{
    const int side = DataControl1.value(QStringLiteral("Side")).toInt();
    // m_currentSide starts at 1, so side A's first track stays in the left column. The first
    // side-2 track, or any later change of side, starts a new column.
    Detail.NewColumn = side != m_currentSide ? 1 : 0;
    m_currentSide = side;
    // A track without a number prints an empty number box.
    const QVariant number = DataControl1.value(QStringLiteral("TrackNumber"));
    (*this)[QStringLiteral("txtTrack1")].Text = number.isNull() ? QString() : TrackNumberText(number);

    const QVariant name = DataControl1.value(QStringLiteral("SelectionName"));
    const bool songwriters = IsYes(DataControl1.value(QStringLiteral("UseSongwriter")));
    // The artist goes to TrackLineText only for a tape that uses songwriters; otherwise the line
    // is built from the name and time alone.
    const QVariant time = DataControl1.value(QStringLiteral("TrackTime"));
    (*this)[QStringLiteral("txtSelection1")].Text = TrackLineText(
        name, songwriters ? DataControl1.value(QStringLiteral("SelectionArtist")) : QVariant(), time);
    // The blank rest of a side prints its time but is not recorded; sides past B are not counted.
    if (!time.isNull() && (side == 1 || side == 2) &&
        name.toString().toUpper() != QLatin1String("BLANK TAPE"))
        m_recordedSeconds[side - 1] += SecondsOfTimeText(TrackTimeText(time));
}

void rptCassetteLiner::ReportEnd()
{
    QString text;
    const char *const names[] = {"'A' = ", "'B' = "};
    // Remaining time is the side length less that side's recorded seconds: a 2700-second side with
    // 2400 recorded gives 300.
    for (int side = 0; side < 2; ++side) {
        // The CrLf ending side A's block plus this one leave a blank line between the two sides.
        if (side == 1)
            text += CrLf;
        text += QStringLiteral("Total Time Recorded on side ") + QString::fromLatin1(names[side]) +
                // A side with nothing recorded shows no time at all; its remaining time reads "0:00" at least.
                FormatSeconds(m_recordedSeconds[side], false) + QStringLiteral(".  ") + CrLf +
                QStringLiteral("Time Remaining = ") + FormatSeconds(m_sideLength - m_recordedSeconds[side], true) +
                QStringLiteral(" minutes.") + CrLf;
    }
    // Shows both sides' totals as one information message after the whole card has run.
    Tell(text, vbInformation);
}

} // namespace zorvaks
