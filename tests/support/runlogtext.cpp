/*
 * Reads the run log whole as UTF-8, empty when it cannot be opened.
 */
#include "runlogtext.h"
#include "core/runlog.h"

#include <QFile>

namespace zorvaks::test {

QString ReadRunLog()
{
    QFile file(RunLogPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace zorvaks::test
