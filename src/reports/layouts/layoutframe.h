#pragma once
// What the layouts share: the no-records check, the company logo, the list frame (header with
// logo and captions, ruled page header, page footer with "Page n of N"), the cut-out frame
// (Letter paper, blue cutting border) and the two record checks of the lists.
#include "framework/artwork.h"
#include "reports/activereport.h"

#include <QVariant>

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

// Whether an artwork file of any extension exists for the UPC code (when not empty), else the CD
// number. False, and a line in the log, when the folder cannot be searched.
bool HasPicture(const QVariant &upcCode, const QString &cdNumber);
// Whether the album has track rows.
bool HasTitles(const QString &cdNumber);

// The page footer of a list layout (its height and where its rule and text line lie).
struct ListFooter {
    double height;
    double ruleLeft, ruleTop;
    double textTop;
    double reportNameLeft;
    const char *notes = nullptr; // caption of the notes line Label42
    double notesLeft = 180;
};

class ListLayout : public ActiveReport {
public:
    ListLayout(const QString &name, const ListFooter &footer);

    Section &ReportHeader;
    Section &PageHeader;
    Section &Detail;
    Section &PageFooter;
    Section &ReportFooter;

    // A column: its blue heading in the page header and its field in the detail.
    ReportControl &addColumn(const QString &heading, const QString &dataField, double left, double width,
                             int alignment = AlignLeft, const QString &format = QString());

protected:
    void ReportStart() override;
};

// Covers, liners and labels: cut out of Letter paper along a blue border.
class CutOutLayout : public ActiveReport {
public:
    CutOutLayout(const QString &name, bool border);
    Section &Detail;

protected:
    void ReportStart() override;
    // Lines of the field's value after its caption, one under the other.
    void addLines(std::initializer_list<std::pair<const char *, const char *>> captionsAndFields);

private:
    bool m_border;
};

} // namespace zorvaks
