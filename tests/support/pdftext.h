#pragma once
// A PDF file read back with the poppler tools: its text (pdftotext -layout), page size and page
// count; empty when the tools are missing.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace zorvaks::test {

struct PdfReadBack {
    QString text;
    QString pageSize; // "612 x 792 pts"
    int pages = 0;
};
PdfReadBack ReadPdfFile(const QString &path);

// A word of a PDF page as pdftotext -bbox places it, in points from the page's top left corner.
struct PdfWord {
    int page = 0; // 0 up
    QRectF box;
    QString text;
};
struct PdfWords {
    QList<QSizeF> pageSizes; // points
    QList<PdfWord> words;
};
PdfWords ReadPdfWords(const QString &path);
bool PdfToolsInstalled();

} // namespace zorvaks::test
