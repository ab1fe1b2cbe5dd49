/*
 * Sets up the recording windows' surroundings: the window framework runs in the test program
 * folder, and the catalogue globals point at ZorvaksDB.mdb inside it. The constructor opens the
 * global connection and puts the main page and the CD slot into view mode. It also sends printed
 * reports to the kept printer. The destructor detaches that printer and resets the seams and core
 * globals.
 */
#include "recordingsfixture.h"
#include "app/startup.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/corereset.h"
#include "core/sqldialect.h"
#include "datawindowfixture.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/windowseams.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "reports/reportglobals.h"

#include <QComboBox>
#include <QDir>

namespace zorvaks::test {

QStringList ComboItems(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

RecordingsFixture::RecordingsFixture(int mainPage)
{
    StartWindowFramework(m_folder);
    ConnectWindowSeams();
    ResetReportGlobals();
    QString file = m_folder.filePath(QStringLiteral("ZorvaksDB.mdb"));
    gConnectString = BuildConnectionString(ProviderJet40, file, QString(), QString(), QString(), QString());
    gDatabaseLocation = m_folder.path();
    // Runs only after the connection string and database location are set, and before the
    // connection is opened with them.
    SetSQLGlobals();
    cnZorvaks = std::make_unique<Connection>();
    cnZorvaks->Open(gConnectString);
    QDir(m_folder.path()).mkdir(QStringLiteral("Graphics"));
    gFormIndex = mainPage;
    RecordModeOf(FormIndexCD) = RecordModeView;
    RecordModeOf(mainPage) = RecordModeView;
    gReportOutput = ReportOutputPrint;
    setReportPrinter(&printer);
}

RecordingsFixture::~RecordingsFixture()
{
    // Cleared first, so no report can reach the printer member once it is being destroyed.
    setReportPrinter(nullptr);
    ResetWindowSeams();
    ResetCoreGlobals();
}

void RecordingsFixture::exec(const QString &sql, const QVariantList &values)
{
    // Statements pass through CleanSQL before reaching the global connection.
    cnZorvaks->Execute(CleanSQL(sql), values);
}

QStringList RecordingsFixture::rows(const QString &sql, const QVariantList &values)
{
    return StoredRows(sql, values);
}

void RecordingsFixture::addAlbum(const QString &cdNumber, const QList<double> &lengths, const QString &artist)
{
    exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer]) VALUES (?, 'Album', 'Band')"),
         {cdNumber});
    for (int i = 0; i < lengths.size(); ++i) {
        // Minutes become whole seconds rounded half up, so 3.5 gives 210 seconds, stored as
        // QTime(3, 30); a length of 0 stores a null time.
        const int seconds = int(lengths[i] * 60 + 0.5);
        // A TrackTime holds the minutes in its hour field and the seconds in its minute field.
        const QVariant time = lengths[i] > 0 ? QVariant(QTime(seconds / 60, seconds % 60)) : QVariant();
        exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                            "SelectionArtist, TrackTime) VALUES (?, 1, ?, ?, ?, ?)"),
             {cdNumber, i + 1, QStringLiteral("Track %1").arg(i + 1), artist, time});
    }
}

} // namespace zorvaks::test
