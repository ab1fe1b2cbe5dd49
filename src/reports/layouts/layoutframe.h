#pragma once
// What the layouts share: the no-records check, the company logo, the two record checks of the
// lists, the texts of a track line, the list frame (header with logo and captions, page footer
// with "Page n of N") and the cut-out frame (Letter paper, blue cutting border).
#include "framework/artwork.h"
#include "reports/activereport.h"

#include <QVariant>
#include <initializer_list>
#include <optional>

namespace zorvaks {

// A report picture as the artwork routines see it.
class ReportImage : public ImageControl {
public:
    explicit ReportImage(ReportControl &control) : m_control(control) {}
    QRectF geometryTwips() const override;
    void setGeometryTwips(const QRectF &box) override;
    bool loadPicture(const QString &file) override;
    QSizeF pictureSizeTwips() const override;
    void setStretch(bool on) override;
    void setVisible(bool visible) override;
    bool zoomsItself() const override { return true; }
    void setPictureAlignment(int alignment) override;

private:
    ReportControl &m_control;
};

// At ReportStart: with no record, "Nothing to report" and the layout closes. True when it closed.
bool NothingToReport(ActiveReport &report);

// The two record checks of the lists, for the rows of one run. Each looks its answers up once, at
// its first use: the artwork check lists the artwork folder, the track check reads which albums
// have track rows; every later row is answered from memory, so a list costs one folder listing
// and one query however long it is.
class RecordChecks {
public:
    // Whether an artwork file of any extension exists for the UPC code (when not empty), else the
    // CD number. True, and a line in the log (once), when the folder cannot be searched.
    bool HasPicture(const QVariant &upcCode, const QString &cdNumber);
    // Whether the album of this CD number, as the catalogue stores it, has track rows.
    bool HasTitles(const QString &cdNumber);

private:
    enum class Folder { Unlisted, Missing, Unreadable, Listed };
    Folder m_folder = Folder::Unlisted;
    ArtworkIndex m_artwork{QStringList()};
    std::optional<QSet<QString>> m_withTitles;
};

// The statement of the track check: the CD numbers of the albums joined to track rows.
QString AlbumsWithTitlesQuery();

// The layouts' one face.
inline ReportFont Arial(double size, bool bold = false, bool italic = false)
{
    return {QStringLiteral("Arial"), size, bold, italic};
}
constexpr quint32 ReportBlue = 0xFF0000;

// A track time (minutes and seconds in the hour and minute fields) as "m:ss"; "" for Null.
QString TrackTimeText(const QVariant &trackTime);
// Seconds of a printed "m:ss" time: the number before the first ":" times 60 plus the number of
// the last two characters; 0 for a text without ":".
int SecondsOfTimeText(const QString &text);
// A track number as the track lists print it: "3. " (0 and Null print as ". ").
QString TrackNumberText(const QVariant &trackNumber);
// "Artist: Title (4:05)": the artist only with a title and when given, the time when not Null.
QString TrackLineText(const QVariant &selectionName, const QVariant &selectionArtist, const QVariant &trackTime);

// A column heading: bold italic 10 pt in the colour given (the list frame's are blue).
ReportControl &AddHeading(Section &section, const QString &name, const QString &caption, double left, double top,
                          double width, double height, int alignment = AlignLeft, quint32 color = 0);
// Solid rules across the section from x 0 to right at the given heights, named in the layouts'
// order Line9, Line6, Line8, Line7.
void AddRules(Section &section, double right, const QList<double> &heights);
// A total beside its caption of the lists' 10 pt bold: a total in a smaller face is lowered so
// that both stand on one base line.
void StandOnCaptionLine(ReportControl &total);
// A running summary of a column; an empty dataField counts rows, so a count agrees with the lines
// printed whatever is Null. It stands on its caption's base line.
ReportControl &AddSummary(Section &section, const QString &name, const QString &dataField, SummaryFunc func,
                          const QString &group, QRectF box, const ReportFont &font, const QString &format);

// The page footer of a list layout: its rule, its text line and an optional notes line.
struct ListFooter {
    double height = 540;
    double ruleLeft = 90, ruleTop = 180, ruleRight = 10800;
    double textTop = 270;
    double nameLeft = 90, nameWidth = 3150;
    double pageNumberLeft = 3690, pageCountLeft = 4950, dateLeft = 8550;
    const char *notes = nullptr; // caption of the notes line Label42
    double notesLeft = 180;
};

// The frame around a list's columns.
struct ListFrame {
    double printWidth = 10800;
    double titleWidth = 10710;     // lblReportHeader and lblReportPeriod
    double reportHeaderHeight = 1635;
    bool pageCaption = true;       // lblPageHeader and the dotted Line5 under the title
    double pageHeaderHeight = 1170;
    double detailHeight = 315;
    double reportFooterHeight = 600;
    ListFooter footer;
    QList<double> pageRules;       // heights of the page header's solid rules across the page
};

class ListLayout : public ActiveReport {
public:
    ListLayout(const QString &name, const ListFrame &frame);

    Section &ReportHeader;
    Section &PageHeader;
    Section &Detail;
    Section &PageFooter;
    Section &ReportFooter;

    // A detail field of the lists' 10 pt; long texts grow their line.
    ReportControl &addDetailField(const QString &name, const QString &dataField, double left, double width,
                                  int alignment = AlignLeft, const QString &format = QString());
    // A check box of the detail, with its design caption.
    ReportControl &addDetailCheck(const QString &name, const QString &dataField, double left);

protected:
    void ReportStart() override;

    // The record checks of the detail rows; a new run looks its answers up afresh.
    RecordChecks m_checks;
};

// Covers, liners and labels: on Letter paper, most of them cut out along a blue border.
class CutOutLayout : public ActiveReport {
public:
    CutOutLayout(const QString &name, double printWidth, double detailHeight, bool border);
    Section &Detail;

protected:
    void ReportStart() override;

private:
    bool m_border;
};

} // namespace zorvaks
