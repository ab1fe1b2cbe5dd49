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
    back.pageSize = QRegularExpression(QStringLiteral("Page size:\\s+(\\S+ x \\S+ pts)")).match(details).captured(1);
    back.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(details).captured(1).toInt();
    return back;
}

} // namespace zorvaks::test
