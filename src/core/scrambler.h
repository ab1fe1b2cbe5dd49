#pragma once
// The character scrambler that keeps the stored settings from being read or edited as plain text.
// It is a substitution, not encryption: it hides values from a casual look only.
#include <QString>

namespace zorvaks {

enum ScrambleMode : int { ScrambleEncode = 0, ScrambleDecode = 1 };

// Codes 35 to 126 are replaced through the built-in table of that number (the settings row uses
// table 1); mode 0 scrambles, 1 unscrambles, any other mode returns the text unchanged. The blank,
// "!", '"', control characters and codes above 126 pass through.
QString ScrambleString(const QString &text, int mode, int table);

// The 92 characters of a built-in table (one per code 35 to 126); error 9 for an unknown number.
QString ScrambleTable(int table);

} // namespace zorvaks
