#pragma once
// The decisions of the track import that need no window.
#include <QString>
#include <optional>

namespace zorvaks {

// Whether the import may start for the album's track and disc boxes: at once when it has no
// tracks; with a question when it has tracks and more than one disc (another disc is added);
// not at all when it has tracks on a single disc.
enum class TrackImportStart { Open, AskAnotherDisc, Refuse };
TrackImportStart TrackImportCheck(const QString &tracks, const QString &discs);

// The seconds a time-out box holds; nothing for an empty box or text that is no number, so
// that the reader keeps the time-out it has.
std::optional<int> TimeoutSeconds(const QString &text);

} // namespace zorvaks
