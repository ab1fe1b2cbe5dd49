#pragma once
// The play list of every album or of the current one: each album's heading, its tracks disc by
// disc, a total time under each disc and one for the whole set of a multi-disc album.
#include "reports/layouts/layoutframe.h"

namespace zorvaks {

class rptCDPlayList : public ListLayout {
public:
    rptCDPlayList();
    Section *CDHeader = nullptr;
    Section *CDFooter = nullptr;
    Section *DiskHeader = nullptr;
    Section *DiskFooter = nullptr;

protected:
    void ReportStart() override;

private:
    int m_discSeconds = 0;
    int m_setSeconds = 0;
};

} // namespace zorvaks
