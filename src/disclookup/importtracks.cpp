/*
 * Decides whether a track import may start from the album's track and disc boxes, and reads a
 * time-out box as whole seconds.
 */
#include "disclookup/importtracks.h"
#include "platform/vbformat.h"

namespace zorvaks {

TrackImportStart TrackImportCheck(const QString &tracks, const QString &discs)
{
    if (Val(tracks) <= 0)
        return TrackImportStart::Open;
    return Val(discs) > 1 ? TrackImportStart::AskAnotherDisc : TrackImportStart::Refuse;
}

std::optional<int> TimeoutSeconds(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Only the ASCII digits 0 to 9 pass, so a sign, a space or a decimal point gives nothing.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return text.toInt();
}

} // namespace zorvaks
