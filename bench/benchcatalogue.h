#pragma once
// The synthetic catalogue of the main window's benchmarks: a program folder with the delivered
// databases, the catalogue filled with albums (title, artist, label, category, SPAR code) and
// their tracks, in the catalogue file and, when the ZV_MARIADB_* variables name a server (as
// scripts/mariadb.sh prints them), in a database of its own on that server made from the
// delivered server catalogue; and the program's connection and shared recordsets on either.
// Also the timing helpers.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <functional>
#include <memory>

namespace zorvaks::test {
class FreshMariaDb;
}

namespace zorvaks::bench {

enum class BenchBackEnd { SQLite, MariaDB };
QString backEndName(BenchBackEnd backEnd);

class BenchCatalogue {
public:
    BenchCatalogue();
    ~BenchCatalogue();
    BenchCatalogue(const BenchCatalogue &) = delete;
    BenchCatalogue &operator=(const BenchCatalogue &) = delete;

    // Fills the catalogue file, and the server's database (made in the character set) when a
    // server is configured, with the same albums; false (with a message printed) when the
    // delivered files are missing or a filling failed. Says so when there is no server.
    bool fill(int albums, int tracksPerAlbum, const QString &serverCharacterSet = QStringLiteral("utf8mb4"));
    // The back ends filled: the file, then the server when there is one.
    QList<BenchBackEnd> backEnds() const;
    // Opens the program's connection and shared recordsets on the back end, as the program does.
    void open(BenchBackEnd backEnd);
    // A plain QtSql connection of its own on the back end's catalogue, through the driver the
    // program uses, for the raw baselines; the caller removes it by its name.
    QSqlDatabase rawDatabase(BenchBackEnd backEnd, const QString &name) const;

private:
    QString cataloguePath() const;
    QString connectString(BenchBackEnd backEnd) const;

    QTemporaryDir m_folder;
    std::unique_ptr<test::FreshMariaDb> m_server;
};

// The title of the catalogue's last track, which no other track has.
inline QString LastTrackTitle()
{
    return QStringLiteral("the very last song");
}

double median(QVector<double> times);

// The medians of one back end's baseline and measured runs; what, when given, follows the back
// end's name in the table ("with pauses").
struct RatioRow {
    BenchBackEnd backEnd;
    QVector<double> baseline, measured;
    QString what = QString();
};
// Prints a benchmark's table: a row per back end with the albums, tracks, the medians of the
// baseline and of the measured work in milliseconds under their captions, and their ratio.
void PrintRatioTable(int albums, int tracks, const QString &baseline, const QString &measured,
                     const QList<RatioRow> &rows);
// Milliseconds the call took.
double timed(const std::function<void()> &run);
// Milliseconds the call took with the program's pauses for the user (the wait after the field
// rules, the one per status text) as the program has them; the benchmark runs without them
// otherwise.
double timedWithPauses(const std::function<void()> &run);

} // namespace zorvaks::bench
