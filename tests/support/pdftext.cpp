/*
 * Runs the poppler command-line tools pdftotext and pdfinfo as child processes and turns their
 * standard output into text, page figures and positioned words. Each reader checks
 * PdfToolsInstalled first and returns an empty result when either tool is missing. Each tool run
 * is waited on for up to 30 seconds.
 */
#include "pdftext.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zorvaks::test {

bool PdfToolsInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

PdfReadBack ReadPdfFile(const QString &path)
{
    PdfReadBack back;
    if (!PdfToolsInstalled())
        return back;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    text.waitForFinished(30000);
    back.text = QString::fromUtf8(text.readAllStandardOutput());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(30000);
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    // From a pdfinfo line such as "Page size:      612 x 792 pts" this keeps "612 x 792 pts"; with
    // no match pageSize stays empty and pages becomes 0.
    back.pageSize = QRegularExpression(QStringLiteral("Page size:\\s+(\\S+ x \\S+ pts)")).match(details).captured(1);
    back.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(details).captured(1).toInt();
    return back;
}

PdfWords ReadPdfWords(const QString &path)
{
    PdfWords read;
    if (!PdfToolsInstalled())
        return read;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    // One alternation matches page and word elements in document order, so each word is met after
    // the page element that precedes it.
    static const QRegularExpression element(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto match = element.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        if (!m.captured(1).isEmpty()) {
            read.pageSizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        PdfWord word;
        // A word belongs to the last page seen, so the first page's words get 0; a word met before
        // any page would get -1.
        word.page = int(read.pageSizes.size()) - 1;
        word.box = QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                          QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
        // Undoes these five XML escapes in the word text; any other entity stays as written.
        word.text = m.captured(7).replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                        .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        read.words << word;
    }
    return read;
}

} // namespace zorvaks::test
