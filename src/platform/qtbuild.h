#pragma once
// The Qt the program was built with against the one it runs on. Qt's private interface, which the
// program uses, may change with any Qt release: what holds on the build's Qt is not known to hold
// on another.
#include <QString>

namespace zorvaks {

// True when the two version texts ("6.4.2") name the same Qt release; a text that is not a version
// number names none.
bool SameQtRelease(const QString &running, const QString &built);

// True when the Qt running (qVersion()) is the one the program was built with (QT_VERSION_STR).
bool RunningOnBuildQt();

} // namespace zorvaks
