// Start-up of the main window to the first album shown, against reading the same album query
// through a plain forward-only QSqlQuery on the same driver, on a catalogue of the delivered
// schema: in the catalogue file and, when the ZV_MARIADB_* variables name a server, in the same
// run on that server.
//   bench_mainmenu [albums] [tracks per album]     (default: 100000 12)
// Prints the median time of both (five runs each, taking turns) and their ratio per back end, and
// in a row of its own the start-up with the pauses the program makes for the user.
#include "benchcatalogue.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "core/cataloguedb.h"
#include "core/sqldialect.h"
#include "platform/adodb.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <memory>

using namespace zorvaks;
using namespace zorvaks::bench;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int albums = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int tracks = args.size() > 2 ? args.at(2).toInt() : 12;
    QTextStream out(stdout);

    BenchCatalogue catalogue;
    if (!catalogue.fill(albums, tracks))
        return 1;

    QList<RatioRow> rows;
    const QString rawName = QStringLiteral("raw");
    for (const BenchBackEnd backEnd : catalogue.backEnds()) {
        catalogue.open(backEnd);
        const QString query = cnZorvaks->prepareStatement(CleanSQL(AlbumView{}.query()));
        QSqlDatabase raw = catalogue.rawDatabase(backEnd, rawName);
        if (!raw.open()) {
            out << "could not open the " << backEndName(backEnd) << " catalogue\n";
            return 1;
        }
        RatioRow row{backEnd, {}, {}};
        RatioRow paused{backEnd, {}, {}, QStringLiteral("with pauses")};
        QString first;
        for (int run = 0; run < 5; ++run) {
            row.baseline << timed([&] {
                QSqlQuery albumsRead(raw);
                albumsRead.setForwardOnly(true);
                albumsRead.exec(query);
                const int columns = albumsRead.record().count();
                while (albumsRead.next())
                    for (int c = 0; c < columns; ++c)
                        albumsRead.value(c);
            });
            paused.baseline << row.baseline.last();
            // The window goes after the clock stops.
            std::unique_ptr<MainMenu> window;
            const auto startUp = [&] {
                window = std::make_unique<MainMenu>();
                window->load();
                window->showMainWindow();
                first = window->cdInformation()->txtCDNumber->text();
            };
            row.measured << timed(startUp);
            window.reset();
            paused.measured << timedWithPauses(startUp);
            window.reset();
        }
        out << backEndName(backEnd) << ": first album " << first << Qt::endl;
        rows << row << paused;
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(rawName);
    }
    PrintRatioTable(albums, tracks, QStringLiteral("raw album query"), QStringLiteral("start-up to first album"), rows);
    return 0;
}
