#pragma once
// The tape and LP copy windows' surroundings: a fresh program folder with its control database
// and the catalogue connection, scripted message boxes, recorded window unloads, a stand-in main
// window and a printer that keeps what it was sent.
#include "fakemainwindow.h"
#include "recordingwindows.h"
#include "reports/reportoutput.h"
#include "scriptedmessages.h"
#include "testprogramfolder.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;

namespace zorvaks::test {

// The texts of a combo's items in order.
QStringList ComboItems(const QComboBox *combo);

class KeptPrinter : public ReportPrinter {
public:
    QStringList jobs;
    QStringList texts; // each job's texts, page after page, one a line
    QString defaultPrinterName() override { return QStringLiteral("Desk"); }
    QPageSize defaultPaper() override { return QPageSize(QPageSize::Letter); }
    void print(const ReportDocument &document, const QString &jobName) override
    {
        jobs << jobName;
        QStringList pages;
        for (int page = 0; page < document.pages.size(); ++page)
            pages << document.textOfPage(page);
        texts << pages.join(u'\n');
    }
};

class RecordingsFixture {
public:
    // The main window is browsing on the page (its record slot) mainPage.
    explicit RecordingsFixture(int mainPage);
    ~RecordingsFixture();
    RecordingsFixture(const RecordingsFixture &) = delete;
    RecordingsFixture &operator=(const RecordingsFixture &) = delete;

    // Runs a statement on the catalogue (Jet dialect) with bound values.
    void exec(const QString &sql, const QVariantList &values = {});
    // The rows of a query as "a|b|c" texts, read through a connection of their own (so they also
    // tell what a failed write left behind).
    QStringList rows(const QString &sql, const QVariantList &values = {});
    // Adds an album with tracks of the given lengths in minutes (0: no time), on disc 1.
    void addAlbum(const QString &cdNumber, const QList<double> &lengths, const QString &artist = QString());

    const TestProgramFolder &folder() const { return m_folder; }
    FakeMainWindow &mainWindow() { return m_main.window(); }
    ScriptedMessages messages;
    RecordingWindows windows;
    KeptPrinter printer;

private:
    TestProgramFolder m_folder;
    FakeMainWindowFactory m_main;
};

} // namespace zorvaks::test
