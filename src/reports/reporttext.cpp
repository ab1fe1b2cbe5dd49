#include "reports/reporttext.h"
#include "platform/vberror.h"

#include <QSaveFile>
#include <QStringList>
#include <algorithm>

namespace zorvaks {

namespace {

struct TextRun {
    QRectF rect;
    QString text;
    int alignment = AlignLeft;
};

// The column a run starts at, by its alignment in its box.
int startColumn(const TextRun &run)
{
    const auto length = double(run.text.size());
    switch (run.alignment) {
    case AlignRight: return qRound(run.rect.right() / TwipsPerTextColumn - length);
    case AlignCenter: return qRound(run.rect.center().x() / TwipsPerTextColumn - length / 2);
    default: return qRound(run.rect.left() / TwipsPerTextColumn);
    }
}

// Runs that share a printed line, left to right, as one line of text; a run that would overlap
// the one before keeps one blank after it.
QString lineText(QVector<TextRun> runs)
{
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TextRun &a, const TextRun &b) { return a.rect.left() < b.rect.left(); });
    QString line;
    for (const TextRun &run : runs) {
        int column = qMax(0, startColumn(run));
        if (!line.isEmpty())
            column = qMax(column, int(line.size()) + 1);
        line += QString(qMax(0, column - int(line.size())), u' ') + run.text;
    }
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// The page's text runs; a run of several lines gives one run per line, a line height apart.
QVector<TextRun> textRuns(const ReportPage &page)
{
    QVector<TextRun> runs;
    for (const DisplayItem &item : page.items) {
        if ((item.kind != DisplayItem::Text && item.kind != DisplayItem::CheckBox) || item.text.isEmpty())
            continue;
        const QStringList parts = item.text.split(u'\n');
        const double lineHeight = item.font.size * 20 * 1.2;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QRectF rect = item.rect;
            rect.translate(0, double(i) * lineHeight);
            if (i > 0)
                rect.setHeight(lineHeight);
            runs.append({rect, parts[i].trimmed(), item.alignment});
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun &a, const TextRun &b) {
        return a.rect.top() < b.rect.top();
    });
    return runs;
}

QStringList pageLines(const ReportPage &page)
{
    QStringList lines;
    QVector<TextRun> line;
    QRectF first;
    for (const TextRun &run : textRuns(page)) {
        // A run belongs to the line when its middle is within the height of the line's first run.
        const double middle = run.rect.center().y();
        if (!line.isEmpty() && (middle < first.top() || middle >= first.bottom())) {
            lines << lineText(line);
            line.clear();
        }
        if (line.isEmpty())
            first = run.rect;
        line.append(run);
    }
    if (!line.isEmpty())
        lines << lineText(line);
    return lines;
}

} // namespace

QString ReportText(const ReportDocument &document)
{
    QStringList pages;
    for (const ReportPage &page : document.pages)
        pages << pageLines(page).join(u'\n') + u'\n';
    return pages.join(u'\n');
}

void SaveTextFile(const ReportDocument &document, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw VbError(75, file.errorString(), QStringLiteral("CreateTextFile"));
    if (file.write(ReportText(document).toUtf8()) < 0 || !file.commit())
        throw VbError(75, file.errorString(), QStringLiteral("CreateTextFile"));
}

} // namespace zorvaks
