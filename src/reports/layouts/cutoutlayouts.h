#pragma once
// The layouts cut out of Letter paper: cassette insert card, tray liner, CD cover, DVD cover and
// the round disc label.
#include "reports/layouts/layoutframe.h"

namespace zorvaks {

class rptCassetteLiner : public CutOutLayout {
public:
    rptCassetteLiner();
};

class rptCDTrayLiner : public CutOutLayout {
public:
    rptCDTrayLiner();
};

class rptCDCover : public CutOutLayout {
public:
    rptCDCover();
};

class rptDVDCover : public CutOutLayout {
public:
    rptDVDCover();
};

class rptCDROMLabel : public CutOutLayout {
public:
    rptCDROMLabel();

protected:
    void ReportStart() override;
};

} // namespace zorvaks
