#pragma once
// The MP3 folder of each disc of an album (table MP3Directories), as the MP3 folders window keeps
// them: how many disc rows a disc count asks for, the folder of a chosen cover file relative to
// the music folder, and the writing of the shown rows.
#include <QString>
#include <QStringList>
#include <optional>

namespace zorvaks {

class Connection;
class Recordset;

// The window has a row for each of the first eight discs.
constexpr int MaxMP3DirectoryRows = 8;

// The disc count of a disc-count text: its leading number rounded to a whole number (halves to
// the even one); 0 when there is none or it is below 0. Not limited to the window's rows.
int DiscCountOf(const QString &discs);

// The folder of a chosen file relative to the music folder, with "/" between and after its parts.
// An empty root gives the file's whole folder. Nothing (std::nullopt) when the file does not lie
// in a folder below the root.
std::optional<QString> RelativeMP3Folder(const QString &root, const QString &chosenFile);

// Opens the album's rows, by disc, into the recordset.
void OpenMP3Directories(Recordset &folders, Connection &connection, const QString &cdNumber);

// Writes one row per folder (disc 1 first): the disc's row of the recordset is changed, or added
// when the album has none. Rows of other discs stay as they are.
void WriteMP3Directories(Recordset &folders, const QString &cdNumber, const QStringList &discFolders);

} // namespace zorvaks
