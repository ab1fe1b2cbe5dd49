#pragma once
// A track time as the user types it: minutes and seconds ("3:45", ":45", "7", "7:"), which the
// catalogue keeps with the minutes in the hour place of a time value.
#include <QString>
#include <optional>

namespace zorvaks {

// Minutes and seconds as "MM:SS" (a third part, seconds of the clock reading, is dropped); ""
// for an empty entry; nothing for an entry that is no track time. Tracks of up to 99 minutes can
// be typed.
std::optional<QString> TrackTimeEntry(const QString &typed);

} // namespace zorvaks
