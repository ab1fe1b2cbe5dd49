/*
 * Gives the layout tests a fresh program folder with a catalogue, opened from the folder's
 * catalogue file or, where ReportsOnServer(), from a loaded test server. It runs numbered reports
 * through PrintReports to the fixture's KeepingPrinter and hands back the first printed document.
 * Free helpers then read that document's pages by finding texts, columns and grouped rows. A test
 * constructs the fixture, calls open, seeds data with exec and addArtwork, then calls run.
 */
#include "layoutfixture.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/sqldialect.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "reports/modprintreports.h"
#include "reports/reportglobals.h"
#include "testprogramfolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <limits>

namespace zorvaks::test {

bool ReportsOnServer()
{
    // Only presence counts: the variable's value, even an empty one, is never read.
    return qEnvironmentVariableIsSet("ZV_REPORTS_ON_MARIADB");
}

LayoutFixture::LayoutFixture() : m_folder(std::make_unique<TestProgramFolder>())
{
    // The printer is installed before the globals are reset, and the destructor detaches it,
    // because the printer is a member that dies with the fixture.
    setReportPrinter(&printer);
    ResetFrameworkGlobals();
    ResetReportGlobals();
}

LayoutFixture::~LayoutFixture()
{
    setReportPrinter(nullptr);
    // The catalogue is closed before m_server is released, so the connection goes before the
    // catalogue object it was opened on.
    CloseCatalogue();
    ResetFrameworkGlobals();
    m_server.reset();
}

bool LayoutFixture::open(QString *reason)
{
    if (ReportsOnServer()) {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        if (!server.configured()) {
            *reason = QStringLiteral("no test MariaDB server");
            return false;
        }
        m_server = std::make_unique<MariaDbCatalogue>(server);
        if (!m_server->load(reason))
            return false;
        OpenCatalogueConnection(m_server->server().odbcConnectString());
    } else {
        OpenCatalogue(m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
    }
    // Every test starts with an empty Tapes table, whichever catalogue was opened.
    exec(QStringLiteral("DELETE FROM Tapes"));
    return true;
}

void LayoutFixture::exec(const QString &sql, const QVariantList &values)
{
    cnZorvaks->Execute(CleanSQL(sql), values);
}

QString LayoutFixture::folder() const
{
    return m_folder->path();
}

void LayoutFixture::addArtwork(const QString &fileName, const QByteArray &content)
{
    QDir(folder()).mkpath(QStringLiteral("GRAPHICS"));
    QFile file(folder() + QStringLiteral("GRAPHICS/") + fileName);
    // A failed open is ignored, and the test then sees no artwork.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

ReportDocument LayoutFixture::run(int number, const QString &name)
{
    // Cleared so that value(0) is this run's first document; when nothing printed, value(0) yields
    // an empty, default-constructed document.
    printer.printed.clear();
    gReportOutput = ReportOutputPrint;
    QString reportName = name;
    PrintReports(number, reportName);
    return printer.printed.value(0);
}

PdfReadBack ReadBackPdf(const ReportDocument &document, const QString &folder)
{
    const QString path = folder + QStringLiteral("readback.pdf");
    SavePdfFile(document, path, QStringLiteral("Read back"));
    return ReadPdfFile(path);
}

const QVector<DisplayItem> &pageItems(const ReportDocument &document, int page)
{
    // A static empty vector lets a reference be returned for pages out of range, including
    // negative ones.
    static const QVector<DisplayItem> none;
    return page >= 0 && page < document.pages.size() ? document.pages.at(page).items : none;
}

const DisplayItem *FindText(const ReportDocument &document, int page, const QString &text)
{
    for (const DisplayItem &item : pageItems(document, page))
        if (item.kind == DisplayItem::Text && item.text == text)
            return &item;
    return nullptr;
}

QStringList TextsAt(const ReportDocument &document, int page, double left)
{
    QStringList texts;
    for (const DisplayItem &item : pageItems(document, page))
        if (item.kind == DisplayItem::Text && qAbs(item.rect.left() - left) < 0.5)
            texts << item.text;
    return texts;
}

QStringList AllRows(const ReportDocument &document)
{
    QStringList rows;
    for (int page = 0; page < document.pages.size(); ++page)
        rows << Rows(document, page);
    return rows;
}

QStringList Rows(const ReportDocument &document, int page)
{
    QMap<qint64, QMap<qint64, QString>> byTop;
    for (const DisplayItem &item : pageItems(document, page)) {
        QString text;
        if (item.kind == DisplayItem::Text)
            text = item.text;
        else if (item.kind == DisplayItem::CheckBox)
            text = item.checked ? QStringLiteral("[x]") : QStringLiteral("[ ]");
        else
            continue;
        // Items are keyed by rounded top, then rounded left, so an item at the same rounded
        // position replaces the earlier one.
        byTop[qRound64(item.rect.top())][qRound64(item.rect.left())] = text;
    }
    // A total in a smaller face stands a little lower on its caption's line: a line takes the
    // items whose tops lie within a small step of its first.
    QStringList rows;
    // Halved so that subtracting it cannot overflow, and the first top always opens a new line.
    qint64 lineTop = std::numeric_limits<qint64>::min() / 2;
    QMap<qint64, QString> line;
    for (auto row = byTop.cbegin(); row != byTop.cend(); ++row) {
        // The gap is measured from the line's first top, not the previous one: tops 1000, 1040 and
        // 1100 give lines {1000, 1040} and {1100}.
        if (row.key() - lineTop > 60) {
            if (!line.isEmpty())
                rows << line.values().join(QStringLiteral(" | "));
            line.clear();
            lineTop = row.key();
        }
        // Within a line, entries are merged and ordered by left, so the joined row reads left to
        // right.
        line.insert(row.value());
    }
    if (!line.isEmpty())
        rows << line.values().join(QStringLiteral(" | "));
    return rows;
}

QString PageFooterText(const ReportDocument &document, int page)
{
    const QVector<DisplayItem> &items = pageItems(document, page);
    // The footer is the first text starting with "Page " joined to the item laid out after it; a
    // last item is never tried, having no successor.
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (items[i].text.startsWith(QLatin1String("Page ")))
            return items[i].text + items[i + 1].text;
    return QString();
}

} // namespace zorvaks::test
