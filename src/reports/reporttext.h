#pragma once
// A laid-out report as plain text: the text runs of each page gathered into the lines they are
// printed on, top to bottom, each run at the column of its place across the page.
#include "reports/displaylist.h"

#include <QString>

namespace zorvaks {

// Twips across the page per text column (12 columns to the inch).
constexpr double TwipsPerTextColumn = 120;

// The report's text: one line per printed line, pages in order with an empty line between them.
QString ReportText(const ReportDocument &document);

// Writes the report's text (UTF-8) through a save file, so a failed write leaves any old file
// whole. Error 75 with the reason when the file cannot be written.
void SaveTextFile(const ReportDocument &document, const QString &path);

} // namespace zorvaks
