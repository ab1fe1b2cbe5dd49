#pragma once
// The insert card of a recorded cassette: the tape's number, both sides' titles, dates and noise
// reduction, side A's tracks in the left column and side B's in the right, and at the end a
// message with each side's recorded and remaining time.
#include "reports/layouts/layoutframe.h"

#include <array>

namespace zorvaks {

class rptCassetteLiner : public CutOutLayout {
public:
    rptCassetteLiner();
    Section &ReportHeader;
    Section &PageHeader;
    Section &PageFooter;
    Section &ReportFooter;

protected:
    void ReportStart() override;
    void ReportEnd() override;

private:
    void fillPageHeader();
    void formatDetail();

    // Run state: kept over every page of one run.
    int m_currentSide = 1;
    std::array<int, 2> m_recordedSeconds{};
    int m_sideLength = 0;
};

} // namespace zorvaks
