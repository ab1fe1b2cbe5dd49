// Recordset against plain QSqlQuery iteration of the same statement, on a synthetic catalogue.
//   bench_recordset [albums...]        (default: 10000 100000)
// Prints, per catalogue size and operation, the median time of both and their ratio.
#include "platform/adodb.h"
#include "platform/findcriteria.h"

#include "syntheticwords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace zorvaks;

namespace {

// A title: the words with the first one capitalised.
QString titleWords(QRandomGenerator &random, int count)
{
    // Only the first character is raised to upper case; the other words keep the case that words
    // gives them.
    QString text = bench::words(random, count);
    text[0] = text[0].toUpper();
    return text;
}

QString cdNumber(int i)
{
    // Zero-padded to six digits, so 42 gives "CD000042", and text order matches number order up to
    // 999,999 albums.
    return QStringLiteral("CD%1").arg(i, 6, 10, QLatin1Char('0'));
}

// ZORVAK and CDTitles with the given number of albums, 12 tracks each.
bool makeCatalogue(const QString &path, int albums)
{
    // A connection of its own name, so it does not collide with the "raw" one that Bench opens on
    // the same file; it is removed once filling is done.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(path);
    bool ok = db.open();
    {
        QSqlQuery q(db);
        // Each step runs only if every earlier one succeeded; the transaction opens after both
        // tables exist, so all rows are committed in one go.
        ok = ok &&
             q.exec(QStringLiteral("CREATE TABLE ZORVAK (CDNumber TEXT COLLATE NOCASE PRIMARY KEY, Title TEXT COLLATE "
                                   "NOCASE, [Artist/Composer] TEXT COLLATE NOCASE, ReleaseDate DATE, HasArtwork "
                                   "BOOLEAN)")) &&
             q.exec(QStringLiteral("CREATE TABLE CDTitles (CDNumber TEXT COLLATE NOCASE, DiscNumber INTEGER, "
                                   "TrackNumber INTEGER, Title TEXT COLLATE NOCASE, PRIMARY KEY (CDNumber, "
                                   "DiscNumber, TrackNumber))")) &&
             db.transaction();
        QSqlQuery album(db), track(db);
        album.prepare(QStringLiteral("INSERT INTO ZORVAK VALUES (?, ?, ?, ?, ?)"));
        track.prepare(QStringLiteral("INSERT INTO CDTitles VALUES (?, 1, ?, ?)"));
        // A fixed seed gives the same titles, dates and flags on every run, so catalogues of the
        // same size hold the same data.
        QRandomGenerator random(20261214);
        for (int i = 0; ok && i < albums; ++i) {
            album.addBindValue(cdNumber(i));
            album.addBindValue(titleWords(random, 3));
            album.addBindValue(titleWords(random, 2));
            // Days are added to 1960-01-01, so dates fall in the 20,000 days after it, written as
            // ISO text.
            album.addBindValue(QDate(1960, 1, 1).addDays(random.bounded(20000)).toString(Qt::ISODate));
            // The boolean is stored as -1 for true and 0 for false.
            album.addBindValue(random.bounded(2) ? -1 : 0);
            ok = album.exec();
            // The loop stops at the first failed insert; at 12 tracks per album, 100,000 albums
            // give 1,200,000 track rows.
            for (int t = 1; ok && t <= 12; ++t) {
                track.addBindValue(cdNumber(i));
                track.addBindValue(t);
                // Each track title has 2 to 4 words.
                track.addBindValue(titleWords(random, 2 + random.bounded(3)));
                ok = track.exec();
            }
        }
        ok = ok && db.commit();
    }
    // The handle is dropped before removeDatabase, because Qt warns while a QSqlDatabase copy of
    // the connection is still alive.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return ok;
}

struct Timing {
    double raw = 0;
    double recordset = 0;
};

// Medians of nine runs, in milliseconds; the two sides take turns so that a change in the
// machine's load falls on both alike.
Timing timeBoth(const std::function<void()> &raw, const std::function<void()> &recordset)
{
    QVector<double> rawTimes, recordsetTimes;
    auto time = [](const std::function<void()> &run) {
        QElapsedTimer clock;
        clock.start();
        run();
        return clock.nsecsElapsed() / 1e6;
    };
    // Both sides run once per turn, nine turns in all; after sorting, index 4 is the middle of
    // nine.
    for (int i = 0; i < 9; ++i) {
        rawTimes << time(raw);
        recordsetTimes << time(recordset);
    }
    std::sort(rawTimes.begin(), rawTimes.end());
    std::sort(recordsetTimes.begin(), recordsetTimes.end());
    return {rawTimes[4], recordsetTimes[4]};
}

volatile qsizetype gSink = 0; // keeps the reads from being optimised away

void consume(const QVariant &v)
{
    gSink = gSink + (v.isNull() ? 0 : 1);
}

class Bench {
public:
    Bench(const QString &path, int albums) : m_albums(albums)
    {
        // Both sides open the same file, the plain query through QSQLITE and the Recordset through
        // m_cn, so only the layer in between differs.
        m_raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        m_raw.setDatabaseName(path);
        m_raw.open();
        m_cn.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Mode=ReadWrite").arg(path));
        // Twenty keys from a fixed seed, each below albums; a key may repeat, and both sides look
        // up the same list.
        QRandomGenerator random(7);
        for (int i = 0; i < 20; ++i)
            m_keys << cdNumber(random.bounded(albums));
    }
    ~Bench()
    {
        // As in makeCatalogue, the handle goes before the connection is removed.
        m_raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }

    void run(QTextStream &out)
    {
        // SQLite matches table names without regard to case, so this reads the ZORVAK table.
        const QString albums = QStringLiteral("SELECT * FROM Zorvak ORDER BY Title");
        report(out, QStringLiteral("open + walk, fields by index"),
               timeBoth([&] { rawWalk(albums); }, [&] { recordsetWalk(albums, false); }));
        report(out, QStringLiteral("open + walk, fields by name"),
               timeBoth([&] { rawWalk(albums); }, [&] { recordsetWalk(albums, true); }));

        // The recordset is opened once, outside the timing, so only the Finds are timed; each Find
        // starts again from the first record.
        Recordset open;
        open.Open(albums, m_cn, adOpenKeyset, adLockOptimistic);
        report(out, QStringLiteral("Find by CDNumber (20 finds)"),
               timeBoth([&] { rawFind(albums); },
                        [&] {
                            for (const QString &key : m_keys) {
                                // The keys have the form CDnnnnnn with no quote in them, so
                                // building the criterion from plain text is enough.
                                open.Find(QStringLiteral("CDNumber = '") + key + u'\'', 0, adSearchForward,
                                          adBookmarkFirst);
                                consume(open.Fields(0));
                            }
                        }));

        // This reuses the same open recordset and moves its position through every row.
        likeMatching(out, open);

        // The pattern matches titles holding "love" with "night" somewhere after it; the walk
        // reads only the distinct CDNumber column.
        const QString tracks = QStringLiteral("SELECT DISTINCT CDNumber FROM CDTitles WHERE Title LIKE '%love%night%'");
        report(out, QStringLiteral("track-title LIKE search"),
               timeBoth([&] { rawWalk(tracks); }, [&] { recordsetWalk(tracks, false); }));
    }

private:
    void rawWalk(const QString &sql)
    {
        QSqlQuery q(m_raw);
        q.setForwardOnly(true);
        q.exec(sql);
        // The column count is read once, before the walk; SELECT * on ZORVAK gives five columns.
        const int n = q.record().count();
        while (q.next())
            for (int c = 0; c < n; ++c)
                consume(q.value(c));
    }

    void recordsetWalk(const QString &sql, bool byName)
    {
        Recordset rs;
        rs.Open(sql, m_cn, adOpenKeyset, adLockOptimistic);
        const int n = rs.FieldCount();
        // Names are gathered before the walk, so the by-name case times only the lookup by name
        // and not FieldName.
        QStringList names;
        for (int c = 0; c < n; ++c)
            names << rs.FieldName(c);
        for (; !rs.Eof(); rs.MoveNext())
            for (int c = 0; c < n; ++c)
                consume(byName ? rs.Fields(names[c]) : rs.Fields(c));
    }

    // The same 20 look-ups as the recordset's Find: each iterates the album query to the key.
    void rawFind(const QString &sql)
    {
        for (const QString &key : m_keys) {
            // Each key executes the query again and scans rows in title order until the number
            // matches, so a key's cost grows with its album's place in that order.
            QSqlQuery q(m_raw);
            q.setForwardOnly(true);
            q.exec(sql);
            while (q.next())
                if (q.value(0).toString().compare(key, Qt::CaseInsensitive) == 0) {
                    consume(q.value(0));
                    break;
                }
        }
    }

    // What a Find of a title no album holds does with each title: the criterion's LIKE, every title
    // held as the value the Find compares. The baseline matches them as the Find did before it took
    // characters beyond the first 65,536 whole: its pattern (built a unit at a time, the same for
    // this text) straight on the title. Nothing else of the Find is timed, so the matching's own
    // cost is all the ratio shows.
    void likeMatching(QTextStream &out, Recordset &rs)
    {
        // The titles are read once, outside the timing, so both sides match the same QVariant
        // values, nulls included.
        QVector<QVariant> titles;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            titles << rs.Fields(QStringLiteral("Title"));
        const QString text = QStringLiteral("no such title");
        const FindCriterion criterion = FindCriterion::parse(QStringLiteral("Title LIKE '*%1*'").arg(text));
        // The pattern is anchored at both ends and lets the dot cross line breaks, so a title
        // matches only as a whole; the text is escaped so that it matches literally.
        const QRegularExpression before(
            QStringLiteral("\\A.*") + QRegularExpression::escape(text) + QStringLiteral(".*\\z"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        // Counts the titles that a matcher accepts and adds the count to gSink, so the work is not
        // optimised away.
        auto count = [&titles](auto matches) {
            qsizetype found = 0;
            for (const QVariant &title : titles)
                found += matches(title) ? 1 : 0;
            gSink = gSink + found;
        };
        report(out, QStringLiteral("title LIKE found nowhere, matching alone (baseline: before whole characters)"),
               timeBoth(
                   [&] {
                       count([&](const QVariant &title) {
                           // On the baseline side, a null title never matches.
                           return !title.isNull() && before.match(title.toString()).hasMatch();
                       });
                   },
                   [&] { count([&](const QVariant &title) { return criterion.matches(title); }); }));
    }

    void report(QTextStream &out, const QString &what, const Timing &t)
    {
        // The ratio is Recordset time over QSqlQuery time: 12.0 ms and 30.0 ms give 2.50, so above
        // 1 means the Recordset is slower.
        out << QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
                   .arg(m_albums)
                   .arg(what)
                   .arg(t.raw, 0, 'f', 1)
                   .arg(t.recordset, 0, 'f', 1)
                   .arg(t.recordset / t.raw, 0, 'f', 2);
        // The row is flushed at once, so each row shows as soon as it is measured.
        out.flush();
    }

    int m_albums;
    QSqlDatabase m_raw;
    Connection m_cn;
    QStringList m_keys;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    // Each argument after the program name is one catalogue size; a word that is not a number
    // reads as 0.
    for (const QString &arg : app.arguments().mid(1))
        sizes << arg.toInt();
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    QTextStream out(stdout);
    // Prints the Markdown table header; report writes one row for each operation.
    out << "| albums | operation | QSqlQuery ms | Recordset ms | ratio |\n|---|---|---|---|---|\n";
    for (int albums : sizes) {
        // Each size gets a fresh folder, removed with its file at the end of the iteration; the
        // temporary Bench closes its connections at the end of its statement, before that happens.
        QTemporaryDir dir;
        // The file is an SQLite database; only its name ends in .mdb.
        const QString path = dir.filePath(QStringLiteral("bench.mdb"));
        if (!makeCatalogue(path, albums)) {
            QTextStream(stderr) << "could not make the catalogue\n";
            return 1;
        }
        Bench(path, albums).run(out);
    }
    return 0;
}
