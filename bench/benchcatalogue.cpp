/*
 * Builds the benchmarks' catalogue in a temporary program folder. fill copies the delivered files
 * there, points the program's globals at the folder, and writes the same seeded albums and tracks
 * through fillThrough and fillCatalogue. They go into the SQLite file and, when a server is
 * configured, into a fresh MariaDB database. BatchInsert groups the rows into multi-row INSERTs
 * inside one transaction. After fill, open moves the program's catalogue connection and shared
 * recordsets onto one back end, and rawDatabase gives a plain QtSql connection for baselines. The
 * timing helpers return milliseconds, and PrintRatioTable prints the medians and their ratio.
 */
#include "benchcatalogue.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/sqldialect.h"
#include "framework/frameworkglobals.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "platform/vberror.h"
#include "syntheticwords.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <utility>

namespace zorvaks::bench {

namespace {

// Rows of one table written through the program's connection by multi-row INSERTs, every value
// bound: one statement per row takes far too long over the network for a million tracks.
class BatchInsert {
public:
    // The head is built once with every column in brackets, e.g. "INSERT INTO ZORVAK ([CDNumber],
    // [UPCCode], ...) VALUES ".
    BatchInsert(Connection &connection, const QString &table, const QStringList &columns)
        : m_connection(connection), m_columns(int(columns.size())),
          m_head(QStringLiteral("INSERT INTO %1 ([%2]) VALUES ").arg(table, columns.join(QStringLiteral("], ["))))
    {
    }

    void add(const QVariantList &row)
    {
        // Each row must hold exactly as many values as there are columns, since flush derives the
        // row count by dividing.
        m_values << row;
        // A batch is flushed once one more row would pass kValues. Albums (12 columns) flush at 20
        // rows, because 240 + 12 > 250. Tracks (6 columns) flush at 41 rows, because 246 + 6 >
        // 250.
        if (m_values.size() + m_columns > kValues)
            flush();
    }

    void flush()
    {
        if (m_values.isEmpty())
            return;
        const int rows = int(m_values.size()) / m_columns;
        // The statement text is cached by row count. Every full batch reuses it, and only a
        // shorter last batch builds a new one.
        if (m_statement.first != rows)
            m_statement = {rows, statement(rows)};
        // The pending values are passed in row order, matching the placeholders of the cached
        // statement.
        m_connection.Execute(m_statement.second, m_values);
        m_values.clear();
    }

private:
    // Each statement's values: SQLite looks its parameters up by a linear search, so a statement
    // of many thousands costs more than the round trips it saves.
    static constexpr int kValues = 250;

    // For 2 rows of 3 columns the head gets "(?,?,?),(?,?,?)" appended.
    QString statement(int rows) const
    {
        const QString row = u'(' + QStringList(m_columns, QStringLiteral("?")).join(u',') + u')';
        return CleanSQL(m_head + QStringList(rows, row).join(u','));
    }

    Connection &m_connection;
    int m_columns;
    QString m_head;
    // Starts at 0 rows, so the first flush always builds its statement.
    std::pair<int, QString> m_statement{0, QString()};
    QVariantList m_values;
};

// The same albums and tracks on every call: the generator is seeded.
void fillCatalogue(Connection &connection, int albums, int tracksPerAlbum)
{
    // All inserts of both tables run in this one transaction, which is committed only after the
    // last partial batches are flushed.
    ScopedTransaction transaction(connection);
    BatchInsert album(connection, QStringLiteral("ZORVAK"),
                      {QStringLiteral("CDNumber"), QStringLiteral("UPCCode"), QStringLiteral("ArticleTitle"),
                       QStringLiteral("Title"), QStringLiteral("Artist/Composer"), QStringLiteral("Label"),
                       QStringLiteral("Type"), QStringLiteral("SPAR"), QStringLiteral("#Disks"),
                       QStringLiteral("ReleaseDate"), QStringLiteral("MP3File"), QStringLiteral("HasArtwork")});
    BatchInsert track(connection, QStringLiteral("CDTitles"),
                      {QStringLiteral("CDNumber"), QStringLiteral("DiscNumber"), QStringLiteral("TrackNumber"),
                       QStringLiteral("SelectionName"), QStringLiteral("SelectionArtist"),
                       QStringLiteral("NewTrackTime")});
    // A fixed seed and a fixed order of draws give every call, and so both back ends, identical
    // rows. Reordering any draw changes every later title.
    QRandomGenerator random(20261214);
    // As in a collection, most artists have an album or two; a guest artist of a track is one of
    // many too. Numbering them keeps the seeded words (and so every title) as they were.
    const int artists = qMax(1, albums / 2);
    for (int i = 0; i < albums; ++i) {
        // Zero-padded to six digits, e.g. album 42 is "CD000042".
        const QString number = QStringLiteral("CD%1").arg(i, 6, 10, QLatin1Char('0'));
        const QString artist = words(random, 2) + u' ' + QString::number(i % artists);
        const int articleTitle = random.bounded(4);
        const QString title = words(random, 3);
        const QString label = words(random, 1);
        const int type = 1 + random.bounded(26);
        const int spar = 1 + random.bounded(3);
        // The UPC is "0" plus 100000000 + i padded to 11 digits, e.g. i = 42 gives "000100000042".
        // The disk count is 1, the release year runs from 1960 to 2019 as text, and MP3File and
        // HasArtwork are 0.
        album.add({number, QStringLiteral("0%1").arg(100000000 + i, 11, 10, QLatin1Char('0')), articleTitle, title,
                   artist, label, type, spar, 1, QString::number(1960 + random.bounded(60)), 0, 0});
        for (int t = 1; t <= tracksPerAlbum; ++t) {
            // Drawn even for the last track, whose name is then replaced, so the generator's
            // sequence stays the same.
            QString name = words(random, 2 + random.bounded(3));
            // A title only the last album's last track has: a search that finds one album at the end.
            if (i == albums - 1 && t == tracksPerAlbum)
                name = LastTrackTitle();
            // Tracks 1 to 3 of every four take the album's artist. Each fourth track draws a
            // guest, e.g. i = 3, t = 4, 50 artists gives number (21 + 4) % 50 = 25.
            const QString guest = t % 4 ? artist : words(random, 2) + u' ' + QString::number((i * 7 + t) % artists);
            track.add({number, 1, t, name, guest, QStringLiteral("00:04:00")});
        }
    }
    // Without these flushes the rows of the last partial batches would be missing from the commit.
    album.flush();
    track.flush();
    transaction.commit();
}

// Fills the catalogue through a connection of its own, with the SQL dialect of its back end.
bool fillThrough(const QString &connectString, int albums, int tracksPerAlbum)
{
    try {
        QElapsedTimer clock;
        clock.start();
        Connection connection;
        connection.Open(connectString);
        // The dialect globals are set after the connection opens and before any row is inserted.
        SetSQLGlobals(connectString);
        fillCatalogue(connection, albums, tracksPerAlbum);
        QTextStream(stdout) << "  filled in " << clock.elapsed() / 1000.0 << " s" << Qt::endl;
        return true;
    } catch (const VbError &error) {
        QTextStream(stdout) << "could not fill the catalogue: " << error.description() << '\n';
        return false;
    }
}

} // namespace

QString backEndName(BenchBackEnd backEnd)
{
    // Every value other than MariaDB is named SQLite.
    return backEnd == BenchBackEnd::MariaDB ? QStringLiteral("MariaDB") : QStringLiteral("SQLite");
}

BenchCatalogue::BenchCatalogue() = default;

BenchCatalogue::~BenchCatalogue()
{
    // The connections close here, before the members go: m_server first, then m_folder, whose
    // QTemporaryDir deletes the folder with its files.
    ResetCatalogueDatabase();
    gControlDB.reset();
}

QString BenchCatalogue::cataloguePath() const
{
    return m_folder.filePath(QStringLiteral("ZorvaksDB.mdb"));
}

QString BenchCatalogue::connectString(BenchBackEnd backEnd) const
{
    // MariaDB needs m_server, which exists only after fill has created it.
    if (backEnd == BenchBackEnd::MariaDB)
        return m_server->server().odbcConnectString();
    QString file = cataloguePath();
    // Built with the ProviderJet40 provider and the catalogue file; the remaining four arguments
    // are empty.
    return BuildConnectionString(ProviderJet40, file, QString(), QString(), QString(), QString());
}

bool BenchCatalogue::fill(int albums, int tracksPerAlbum, const QString &serverCharacterSet)
{
    QTextStream out(stdout);
    // A program folder with the delivered databases beside the build's executable.
    const QString delivered = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
    // QFile::copy fails when the target already exists, so fill succeeds only once per
    // BenchCatalogue.
    for (const QString &file : {QStringLiteral("zorvaks.CFG"), QStringLiteral("ZorvaksDB.mdb")})
        if (!QFile::copy(delivered + file, m_folder.filePath(file))) {
            out << "missing delivered file " << file << '\n';
            return false;
        }
    // Leaves the copied configuration file readable and writable by its owner only.
    QFile::setPermissions(m_folder.filePath(QStringLiteral("zorvaks.CFG")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir(m_folder.path()).mkdir(QStringLiteral("Graphics"));
    // The program's globals point at the temporary folder, with a trailing slash, before either
    // fill and before the control database opens.
    gAppDir = m_folder.path() + u'/';
    gProgramName = QStringLiteral("zorvaks");
    gProgramTitle = QStringLiteral("Zorvaks");
    out << "filling " << albums << " albums with " << tracksPerAlbum << " tracks each..." << Qt::endl;
    // The SQLite fill comes first; its failure stops fill before any server work.
    if (!fillThrough(connectString(BenchBackEnd::SQLite), albums, tracksPerAlbum))
        return false;

    const test::MariaDbServer server = test::MariaDbServer::fromEnvironment();
    if (!server.configured()) {
        out << "no MariaDB server (ZV_MARIADB_* not set): SQLite only" << Qt::endl;
    } else {
        out << "filling the same on the MariaDB server " << server.host << ':' << server.port << " ("
            << serverCharacterSet << ")..." << Qt::endl;
        m_server = std::make_unique<test::FreshMariaDb>(server, serverCharacterSet);
        QString error;
        if (!m_server->created() || !m_server->loadDeliveredCatalogue(&error)) {
            out << "could not make the server catalogue: " << error << '\n';
            return false;
        }
        // Possible only now that m_server is set, because connectString reads the server from it.
        if (!fillThrough(connectString(BenchBackEnd::MariaDB), albums, tracksPerAlbum))
            return false;
    }

    SetFieldColors();
    // Benchmarks run without the program's pauses; timedWithPauses restores them for single calls.
    gFrameworkPauses = {0, 0};
    gControlDB = std::make_unique<Connection>();
    gControlDB->Open(
        ControlDatabaseConnectString(m_folder.filePath(QStringLiteral("zorvaks.CFG")), ControlDatabasePassword()));
    return true;
}

QList<BenchBackEnd> BenchCatalogue::backEnds() const
{
    if (m_server)
        return {BenchBackEnd::SQLite, BenchBackEnd::MariaDB};
    return {BenchBackEnd::SQLite};
}

void BenchCatalogue::open(BenchBackEnd backEnd)
{
    // The previous back end's connection is reset before the new one opens. Each of the five
    // shared recordsets is then replaced with an empty one.
    ResetCatalogueDatabase();
    test::OpenCatalogueConnection(connectString(backEnd));
    for (auto *rs : {&rsZorvaks, &rsCDTitles, &rsMyCDs, &rsDVDs, &rsMP3Directories})
        *rs = std::make_unique<Recordset>();
}

QSqlDatabase BenchCatalogue::rawDatabase(BenchBackEnd backEnd, const QString &name) const
{
    if (backEnd == BenchBackEnd::SQLite) {
        // The connection is only added here and not opened. Reusing a name replaces the earlier
        // connection of that name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(cataloguePath());
        return db;
    }
    return m_server->server().addQtDatabase(name);
}

// The vector is taken by value, so sorting leaves the caller's copy untouched. It needs at least
// one time. For an even count it returns the upper middle value, e.g. [1,2,3,4] gives 3.
double median(QVector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void PrintRatioTable(int albums, int tracks, const QString &baseline, const QString &measured,
                     const QList<RatioRow> &rows)
{
    QTextStream out(stdout);
    // Both captions are substituted in one pass, so a caption containing "%1" is not substituted
    // again.
    out << QStringLiteral("| back end | albums | tracks | %1 ms | %2 ms | ratio |\n").arg(baseline, measured);
    out << "|---|---|---|---|---|---|\n";
    for (const RatioRow &row : rows)
        out << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                   .arg(row.what.isEmpty() ? backEndName(row.backEnd) : backEndName(row.backEnd) + u' ' + row.what)
                   .arg(albums)
                   .arg(qint64(albums) * tracks)
                   .arg(median(row.baseline), 0, 'f', 1)
                   .arg(median(row.measured), 0, 'f', 1)
                   .arg(median(row.measured) / median(row.baseline), 0, 'f', 2);
}

double timedWithPauses(const std::function<void()> &run)
{
    // Swaps in a default-constructed FrameworkPauses for the call and keeps the current value,
    // zero after fill, to put back.
    const FrameworkPauses none = std::exchange(gFrameworkPauses, FrameworkPauses());
    const double ms = timed(run);
    gFrameworkPauses = none;
    return ms;
}

double timed(const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    // Nanoseconds divided by 1e6 give milliseconds with a fraction, e.g. 1500000 ns gives 1.5.
    return clock.nsecsElapsed() / 1e6;
}

} // namespace zorvaks::bench
