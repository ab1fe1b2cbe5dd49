#pragma once
// The round label of a disc: the album's data around the centre hole of a disc picture, and its
// tracks in the lower half, each line moved and narrowed to follow the disc's curve.
#include "reports/layouts/layoutframe.h"

#include <QImage>

namespace zorvaks {

class rptCDROMLabel : public CutOutLayout {
public:
    rptCDROMLabel();
    Section &ReportHeader;
    Section &ReportFooter;

protected:
    void ReportStart() override;

private:
    void placeTrackLine();
    int m_lines = 0; // track-list lines printed so far in this run
    bool m_rightColumn = false;
};

// The disc picture printed behind the label: a dark disc with a white centre hole.
QImage LabelDiscPicture();
// Lines a track text is estimated to fill in the width (80 twips a character).
int EstimatedLines(const QString &text, double width);

} // namespace zorvaks
