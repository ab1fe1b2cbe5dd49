#pragma once
// Texts cut to a length. Lengths are counted in UTF-16 units, as the boxes' limits and the
// catalogue's column lengths are: a character beyond the first 65,536 (an emoji, a CJK extension
// character such as U+20BB7) takes two. A cut between the two would leave the first half of a
// character alone, which is no text at all: the file catalogue would keep it as corrupted data and
// a server would refuse it or store "?". So a character that does not fit whole is left out whole.
#include <QString>
#include <QStringView>

namespace zorvaks {

// Whether the text ends in the first half of a character whose second half is not there.
bool EndsInHalfCharacter(QStringView text);

// The beginning of the text of at most `length` units, without the first half of a character
// the cut would split.
QString LeftWholeCharacters(const QString &text, qsizetype length);

// A box limited to `limit` units takes the beginning of what is typed, pasted or set into it, as
// much as fits, and so may cut a character in two: the text after such a cut, with the cursor
// after what was taken, loses the half that was taken (the cursor moving back over it). Returns
// whether it did.
bool DropHalfCharacterCut(QString &text, int &cursor, int limit);

} // namespace zorvaks
