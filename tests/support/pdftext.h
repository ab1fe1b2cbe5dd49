#pragma once
// A PDF file read back with the poppler tools: its text (pdftotext -layout), page size and page
// count; empty when the tools are missing.
#include <QString>

namespace zorvaks::test {

struct PdfReadBack {
    QString text;
    QString pageSize; // "612 x 792 pts"
    int pages = 0;
};
PdfReadBack ReadPdfFile(const QString &path);
bool PdfToolsInstalled();

} // namespace zorvaks::test
