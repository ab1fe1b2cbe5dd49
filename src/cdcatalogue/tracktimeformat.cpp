/*
 * Checks a typed track time and rewrites it as two-digit minutes and seconds. Short forms are
 * first padded to a full "M:S", then each part is checked against its limit.
 */
#include "cdcatalogue/tracktimeformat.h"

#include <QStringList>

namespace zorvaks {

namespace {

constexpr int MaxMinutes = 99; // two digits, as the box shows them

// A part of one or two digits no greater than limit.
std::optional<int> timePart(const QString &part, int limit)
{
    if (part.isEmpty() || part.size() > 2)
        return std::nullopt;
    const int value = part.toInt();
    return value <= limit ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<QString> TrackTimeEntry(const QString &typed)
{
    // Any character other than a digit or a colon rejects the entry, so timePart's toInt only ever
    // sees digits.
    for (const QChar c : typed)
        if ((c < u'0' || c > u'9') && c != u':')
            return std::nullopt;
    if (typed.isEmpty())
        return QString();
    QString text = typed;
    // Examples: ":45" becomes "0:45", "7:" becomes "7:00", and "7" becomes "7:00", giving "00:45"
    // and "07:00". "3::" becomes "3::00" and fails on its empty seconds part.
    if (text.startsWith(u':'))
        text.prepend(u'0');
    if (text.endsWith(u':'))
        text.append(QStringLiteral("00"));
    if (!text.contains(u':'))
        text.append(QStringLiteral(":00"));
    const QStringList parts = text.split(u':');
    if (parts.size() > 3)
        return std::nullopt;
    const std::optional<int> minutes = timePart(parts.at(0), MaxMinutes);
    const std::optional<int> seconds = timePart(parts.at(1), 59);
    // A third part must still be 0 to 59 to pass, though the result drops it.
    if (!minutes || !seconds || (parts.size() == 3 && !timePart(parts.at(2), 59)))
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(*minutes, 2, 10, QChar(u'0')).arg(*seconds, 2, 10, QChar(u'0'));
}

} // namespace zorvaks
