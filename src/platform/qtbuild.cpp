#include "platform/qtbuild.h"

#include <QVersionNumber>
#include <QtGlobal>

namespace zorvaks {

namespace {
// The whole text must be the number: "6.4.2-rc1" is not the release 6.4.2.
QVersionNumber versionOf(const QString &text)
{
    qsizetype end = 0;
    const QVersionNumber version = QVersionNumber::fromString(text, &end);
    return end == text.size() ? version : QVersionNumber();
}
} // namespace

bool SameQtRelease(const QString &running, const QString &built)
{
    const QVersionNumber version = versionOf(running);
    return !version.isNull() && version == versionOf(built);
}

bool RunningOnBuildQt()
{
    return SameQtRelease(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
}

} // namespace zorvaks
