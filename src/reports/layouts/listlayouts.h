#pragma once
// The list layouts: a frame of header, ruled page header and page footer around their columns.
#include "reports/layouts/layoutframe.h"

namespace zorvaks {

class rptCDPlayList : public ListLayout {
public:
    rptCDPlayList();
    Section *CDHeader = nullptr;
    Section *CDFooter = nullptr;
};

class rptCDsByType : public ListLayout {
public:
    rptCDsByType();
    Section *TypeHeader = nullptr;
    Section *TypeFooter = nullptr;
};

class rptCDsByTitle : public ListLayout {
public:
    rptCDsByTitle();
};

class rptDVDs : public ListLayout {
public:
    rptDVDs();
};

class rptCDsMissingArtwork : public ListLayout {
public:
    rptCDsMissingArtwork();
};

class rptCDsMissingTitles : public ListLayout {
public:
    rptCDsMissingTitles();
};

class rptCDsMissingDiscID : public ListLayout {
public:
    rptCDsMissingDiscID();
};

} // namespace zorvaks
