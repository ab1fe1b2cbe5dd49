#pragma once
// The two catalogue queries the freedb import needs: the category a freedb category name stands
// for, and the disc number the tracks of a newly imported disc go under. Both raise a refusal of
// the catalogue (locked, out of reach) to the caller; any other error ends the program.
#include <QString>

namespace zorvaks {

// The number of the first category whose description begins with the freedb name ("newage" is
// read as "new age"), as text; "-1" when none does.
QString GetCategoryID(const QString &category);

// One more than the album's highest disc number, as text; "1" for an album without tracks.
QString getDiscNo(const QString &cdNumber);

} // namespace zorvaks
