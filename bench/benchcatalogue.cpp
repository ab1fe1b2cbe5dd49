#include "benchcatalogue.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/sqldialect.h"
#include "framework/frameworkglobals.h"
#include "platform/adodb.h"
#include "syntheticwords.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace zorvaks::bench {

namespace {

bool fillCatalogue(const QString &path, int albums, int tracksPerAlbum)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    bool ok = db.open() && db.transaction();
    {
        QSqlQuery album(db), track(db);
        album.prepare(QStringLiteral("INSERT INTO ZORVAK (CDNumber, UPCCode, ArticleTitle, Title, [Artist/Composer], "
                                     "Label, Type, SPAR, [#Disks], ReleaseDate, MP3File, HasArtwork) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, 0)"));
        track.prepare(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                     "SelectionArtist, NewTrackTime) VALUES (?, 1, ?, ?, ?, '00:04:00')"));
        QRandomGenerator random(20261214);
        for (int i = 0; ok && i < albums; ++i) {
            const QString number = QStringLiteral("CD%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString artist = words(random, 2);
            album.addBindValue(number);
            album.addBindValue(QStringLiteral("0%1").arg(100000000 + i, 11, 10, QLatin1Char('0')));
            album.addBindValue(random.bounded(4));
            album.addBindValue(words(random, 3));
            album.addBindValue(artist);
            album.addBindValue(words(random, 1));
            album.addBindValue(1 + random.bounded(26));
            album.addBindValue(1 + random.bounded(3));
            album.addBindValue(QString::number(1960 + random.bounded(60)));
            ok = album.exec();
            for (int t = 1; ok && t <= tracksPerAlbum; ++t) {
                track.addBindValue(number);
                track.addBindValue(t);
                track.addBindValue(words(random, 2 + random.bounded(3)));
                track.addBindValue(t % 4 ? artist : words(random, 2));
                ok = track.exec();
            }
        }
        ok = ok && db.commit();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

} // namespace

BenchCatalogue::BenchCatalogue() = default;

BenchCatalogue::~BenchCatalogue()
{
    ResetCatalogueDatabase();
    gControlDB.reset();
}

QString BenchCatalogue::cataloguePath() const
{
    return m_folder.filePath(QStringLiteral("ZorvaksDB.mdb"));
}

bool BenchCatalogue::open(int albums, int tracksPerAlbum)
{
    QTextStream out(stdout);
    // A program folder with the delivered databases beside the build's executable.
    const QString delivered = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
    for (const QString &file : {QStringLiteral("zorvaks.CFG"), QStringLiteral("ZorvaksDB.mdb")})
        if (!QFile::copy(delivered + file, m_folder.filePath(file))) {
            out << "missing delivered file " << file << '\n';
            return false;
        }
    QFile::setPermissions(m_folder.filePath(QStringLiteral("zorvaks.CFG")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir(m_folder.path()).mkdir(QStringLiteral("Graphics"));
    gAppDir = m_folder.path() + u'/';
    gProgramName = QStringLiteral("zorvaks");
    gProgramTitle = QStringLiteral("Zorvaks");
    out << "filling " << albums << " albums with " << tracksPerAlbum << " tracks each..." << Qt::endl;
    if (!fillCatalogue(cataloguePath(), albums, tracksPerAlbum)) {
        out << "could not fill the catalogue\n";
        return false;
    }

    SetFieldColors();
    gFrameworkPauses = {0, 0};
    gControlDB = std::make_unique<Connection>();
    gControlDB->Open(
        ControlDatabaseConnectString(m_folder.filePath(QStringLiteral("zorvaks.CFG")), ControlDatabasePassword()));
    QString file = cataloguePath();
    gConnectString = BuildConnectionString(ProviderJet40, file, QString(), QString(), QString(), QString());
    SetSQLGlobals();
    cnZorvaks = std::make_unique<Connection>();
    cnZorvaks->Open(gConnectString);
    for (auto *rs : {&rsZorvaks, &rsCDTitles, &rsMyCDs, &rsDVDs, &rsMP3Directories, &rsSearch})
        *rs = std::make_unique<Recordset>();
    return true;
}

double median(QVector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void PrintRatioTable(int albums, int tracks, const QString &baseline, const QVector<double> &baseTimes,
                     const QString &measured, const QVector<double> &times)
{
    QTextStream out(stdout);
    out << QStringLiteral("| albums | tracks | %1 ms | %2 ms | ratio |\n").arg(baseline, measured);
    out << QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
               .arg(albums)
               .arg(albums * tracks)
               .arg(median(baseTimes), 0, 'f', 1)
               .arg(median(times), 0, 'f', 1)
               .arg(median(times) / median(baseTimes), 0, 'f', 2);
}

double timed(const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace zorvaks::bench
