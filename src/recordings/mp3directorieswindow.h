#pragma once
// Opening the MP3 folders window from the main window.
#include <QString>

namespace zorvaks {

// Shows the window modally for an album: its number, title and disc count as the main window shows them.
// A catalogue that refuses the album's folders is raised to the caller; the window does not open.
void ShowMP3DirectoriesWindow(const QString &cdNumber, const QString &title, const QString &discs);

} // namespace zorvaks
