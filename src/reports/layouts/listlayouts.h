#pragma once
// The album lists of the list frame: by category, by title, and the three lists of albums that
// lack artwork, track titles or a disc identifier.
#include "reports/layouts/layoutframe.h"

namespace zorvaks {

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
