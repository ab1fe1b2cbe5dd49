#pragma once
#include <QString>

namespace zorvaks::test {

// The program's run log as it stands on disk, "" when there is none.
QString ReadRunLog();

} // namespace zorvaks::test
