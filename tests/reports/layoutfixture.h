#pragma once
// A catalogue for the layout tests (the delivered SQLite file in a fresh program folder, or where
// ReportsOnServer() the test server's), reports run through the runner to a printer that
// keeps their pages, and the pages read back from a PDF file.
#include "mariadbserver.h"
#include "pdftext.h"
#include "reports/displaylist.h"
#include "reports/reportoutput.h"
#include "scriptedmessages.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace zorvaks::test {

class MariaDbCatalogue;
class TestProgramFolder;

class KeepingPrinter : public ReportPrinter {
public:
    QList<ReportDocument> printed;
    QString defaultPrinterName() override { return QStringLiteral("Office"); }
    // A default paper other than Letter, so the cut-out layouts show that they keep theirs.
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageSize defaultPaper() override { return paper; }
    void print(const ReportDocument &document, const QString &) override { printed << document; }
};

// Whether the report tests run on the test MariaDB server rather than on the delivered SQLite
// catalogue: ctest runs the query and layout tests once more with ZV_REPORTS_ON_MARIADB set.
bool ReportsOnServer();

// In a test class's initTestCase: makes the fixture and opens its catalogue, skipping the class
// without a test server where it runs on one.
#define ZV_REQUIRE_LAYOUT_SERVER()                                                                                 \
    do {                                                                                                           \
        if (ReportsOnServer())                                                                                     \
            ZV_REQUIRE_MARIADB(MariaDbServer::fromEnvironment());                                                  \
    } while (false)
#define ZV_OPEN_LAYOUT_FIXTURE(fixture)                                                                            \
    do {                                                                                                           \
        (fixture) = std::make_unique<LayoutFixture>();                                                             \
        QString reason;                                                                                            \
        if (!(fixture)->open(&reason)) {                                                                           \
            ZV_REQUIRE_LAYOUT_SERVER();                                                                            \
            QFAIL(qPrintable(reason));                                                                             \
        }                                                                                                          \
    } while (false)

class LayoutFixture {
public:
    LayoutFixture();
    ~LayoutFixture();

    // Opens the catalogue; false with the reason (the server variant without a server).
    bool open(QString *reason);
    void exec(const QString &sql, const QVariantList &values = {});
    // The program folder (artwork goes into its GRAPHICS folder).
    QString folder() const;
    void addArtwork(const QString &fileName, const QByteArray &content = QByteArray());

    // Runs the report through the runner to the printer; its pages (none when nothing printed).
    ReportDocument run(int number, const QString &name = QStringLiteral("Fixture Report"));

    ScriptedMessages messages;
    KeepingPrinter printer;

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MariaDbCatalogue> m_server;
};

// A PDF written from the pages, read back.
PdfReadBack ReadBackPdf(const ReportDocument &document, const QString &folder);

// The items of a page (none past the last page).
const QVector<DisplayItem> &pageItems(const ReportDocument &document, int page);
// Every line of every page, as Rows gives them.
QStringList AllRows(const ReportDocument &document);
// Text items of the pages, in the order they were laid out.
const DisplayItem *FindText(const ReportDocument &document, int page, const QString &text);
// The texts of one page whose box starts at the left edge given (twips from the paper's edge).
QStringList TextsAt(const ReportDocument &document, int page, double left);
// The texts of a page line by line: items with (nearly) the same top joined by " | ", check boxes as
// "[x]" or "[ ]", lines top to bottom.
QStringList Rows(const ReportDocument &document, int page);
// "Page n of N" as the page footer prints it.
QString PageFooterText(const ReportDocument &document, int page);

} // namespace zorvaks::test
