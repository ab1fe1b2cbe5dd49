#pragma once
// The list of all DVDs, with the number of DVDs and of their disks at the end.
#include "reports/layouts/layoutframe.h"

namespace zorvaks {

class rptDVDs : public ListLayout {
public:
    rptDVDs();
};

} // namespace zorvaks
