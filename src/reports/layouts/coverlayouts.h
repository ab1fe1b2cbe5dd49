#pragma once
// The inserts of a jewel case and of a DVD case: the tray liner with its two spines, the folded
// front cover with its artwork, their track lists (sub-reports), and the DVD cover.
#include "reports/layouts/layoutframe.h"

namespace zorvaks {

// A track list of the current album: "3. " and "Artist: Title (4:05)" per track, in a type size
// that the album's highest track number decides.
class TrackListReport : public ActiveReport {
public:
    Section &Detail;

protected:
    TrackListReport(const QString &name, double width, QRectF trackBox, QRectF selectionBox);
    void ReportStart() override;
};

class subCDTrayLiner : public TrackListReport {
public:
    subCDTrayLiner();
};

class subCDCover : public TrackListReport {
public:
    subCDCover();
    Section *DiscHeader = nullptr;
    Section *GroupFooter1 = nullptr;
};

class rptCDTrayLiner : public CutOutLayout {
public:
    rptCDTrayLiner();
};

class rptCDCover : public CutOutLayout {
public:
    rptCDCover();

protected:
    void ReportStart() override;
};

class rptDVDCover : public CutOutLayout {
public:
    rptDVDCover();

protected:
    void ReportStart() override;
};

// The type size of a track list by the highest track number (Null: no tracks).
struct TrackListSize {
    double points;
    double lineHeight;
};
TrackListSize TrackListSizeFor(const QVariant &highestTrack);

} // namespace zorvaks
