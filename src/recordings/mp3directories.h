#pragma once
// What the MP3 folders window works out without a window: how many disc rows a disc count asks
// for, and the folder of a chosen cover file relative to the music folder. The rows themselves
// are written through framework/mp3folderrecord.
#include <QString>
#include <optional>

namespace zorvaks {

// The window has a row for each of the first eight discs.
constexpr int MaxMP3DirectoryRows = 8;

// The disc count of a disc-count text: its leading number rounded to a whole number (halves to
// the even one); 0 when there is none or it is below 0. Not limited to the window's rows.
int DiscCountOf(const QString &discs);

// The folder of a chosen file relative to the music folder, with "/" between and after its parts.
// An empty root gives the file's whole folder. Nothing (std::nullopt) when the file does not lie
// in a folder below the root.
std::optional<QString> RelativeMP3Folder(const QString &root, const QString &chosenFile);

} // namespace zorvaks
