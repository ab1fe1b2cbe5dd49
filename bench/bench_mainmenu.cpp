// Start-up of the main window to the first album shown, against opening the same album query into
// a recordset, on a catalogue of the delivered schema.
//   bench_mainmenu [albums] [tracks per album]     (default: 100000 12)
// Prints the median time of both (five runs each, taking turns) and their ratio.
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/sqldialect.h"
#include "framework/frameworkglobals.h"
#include "platform/adodb.h"
#include "syntheticwords.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <memory>

using namespace zorvaks;

namespace {

// Albums with a title, artist, label, category and SPAR code, and their tracks, in the delivered
// catalogue file.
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
            const QString artist = bench::words(random, 2);
            album.addBindValue(number);
            album.addBindValue(QStringLiteral("0%1").arg(100000000 + i, 11, 10, QLatin1Char('0')));
            album.addBindValue(random.bounded(4));
            album.addBindValue(bench::words(random, 3));
            album.addBindValue(artist);
            album.addBindValue(bench::words(random, 1));
            album.addBindValue(1 + random.bounded(26));
            album.addBindValue(1 + random.bounded(3));
            album.addBindValue(QString::number(1960 + random.bounded(60)));
            ok = album.exec();
            for (int t = 1; ok && t <= tracksPerAlbum; ++t) {
                track.addBindValue(number);
                track.addBindValue(t);
                track.addBindValue(bench::words(random, 2 + random.bounded(3)));
                track.addBindValue(t % 4 ? artist : bench::words(random, 2));
                ok = track.exec();
            }
        }
        ok = ok && db.commit();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

double median(QVector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double timed(const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int albums = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int tracks = args.size() > 2 ? args.at(2).toInt() : 12;
    QTextStream out(stdout);

    // A program folder with the delivered databases beside the build's executable.
    QTemporaryDir folder;
    const QString delivered = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
    for (const QString &file : {QStringLiteral("zorvaks.CFG"), QStringLiteral("ZorvaksDB.mdb")})
        if (!QFile::copy(delivered + file, folder.filePath(file))) {
            out << "missing delivered file " << file << '\n';
            return 1;
        }
    QFile::setPermissions(folder.filePath(QStringLiteral("zorvaks.CFG")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir(folder.path()).mkdir(QStringLiteral("Graphics"));
    gAppDir = folder.path() + u'/';
    gProgramName = QStringLiteral("zorvaks");
    gProgramTitle = QStringLiteral("Zorvaks");
    const QString catalogue = folder.filePath(QStringLiteral("ZorvaksDB.mdb"));
    out << "filling " << albums << " albums with " << tracks << " tracks each..." << Qt::endl;
    if (!fillCatalogue(catalogue, albums, tracks)) {
        out << "could not fill the catalogue\n";
        return 1;
    }

    SetFieldColors();
    gFrameworkPauses = {0, 0};
    gControlDB = std::make_unique<Connection>();
    gControlDB->Open(
        ControlDatabaseConnectString(folder.filePath(QStringLiteral("zorvaks.CFG")), ControlDatabasePassword()));
    QString file = catalogue;
    gConnectString = BuildConnectionString(ProviderJet40, file, QString(), QString(), QString(), QString());
    SetSQLGlobals();
    cnZorvaks = std::make_unique<Connection>();
    cnZorvaks->Open(gConnectString);
    for (auto *rs : {&rsZorvaks, &rsCDTitles, &rsMyCDs, &rsDVDs, &rsMP3Directories, &rsSearch})
        *rs = std::make_unique<Recordset>();

    const QString query = CleanSQL(AlbumView{}.query());
    QVector<double> raw, startUp;
    QString first;
    for (int run = 0; run < 5; ++run) {
        raw << timed([&] {
            Recordset albumsRead;
            albumsRead.Open(query, *cnZorvaks, adOpenKeyset, adLockOptimistic);
        });
        // The window goes after the clock stops: its end waits for the type-ahead lists.
        std::unique_ptr<MainMenu> window;
        startUp << timed([&] {
            window = std::make_unique<MainMenu>();
            window->load();
            window->showMainWindow();
            first = window->cdPage->txtCDNumber->text();
        });
        window.reset();
    }
    out << "first album " << first << '\n';
    out << QStringLiteral("| albums | tracks | album query ms | start-up to first album ms | ratio |\n");
    out << QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
               .arg(albums)
               .arg(albums * tracks)
               .arg(median(raw), 0, 'f', 1)
               .arg(median(startUp), 0, 'f', 1)
               .arg(median(startUp) / median(raw), 0, 'f', 2);
    ResetCatalogueDatabase();
    gControlDB.reset();
    return 0;
}
