#pragma once
// Window set-up decisions free of any window: the size presets, the status text folded to one
// line, the help file and the texts of the shared questions.
#include <QSize>
#include <QString>

namespace zorvaks {

// The target size of a window in twips for a size preset; preset 0 (and any unknown preset)
// keeps the current size.
QSize PresetSizeTwips(int preset, QSize currentTwips);

// A status text on one line: CR LF, LF and CR each become a blank, then each pair of blanks one
// blank (in one pass, so three blanks become two).
QString FoldStatusText(const QString &text);

// The program's help file: the first of <program>.chm and HelpFiles/<program>.chm, then the same
// with .hlp, found without regard to letter case; empty when there is none.
QString FindHelpFile(const QString &appDir, const QString &programName);

// A file in a folder by name without regard to letter case (the path as it exists); empty when
// the folder has no such file.
QString FindFileIgnoringCase(const QString &folder, const QString &name);

// The texts of the shared questions and notices.
QString NoRecordsText();
QString AbandonChangesText();
QString DefaultHelpStatusText();

} // namespace zorvaks
