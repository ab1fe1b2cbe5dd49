// Start-up of the main window to the first album shown, against opening the same album query into
// a recordset, on a catalogue of the delivered schema: in the catalogue file and, when the
// ZV_MARIADB_* variables name a server, in the same run on that server.
//   bench_mainmenu [albums] [tracks per album]     (default: 100000 12)
// Prints the median time of both (five runs each, taking turns) and their ratio per back end.
#include "benchcatalogue.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "core/cataloguedb.h"
#include "core/sqldialect.h"
#include "platform/adodb.h"

#include <QApplication>
#include <QLineEdit>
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
    for (const BenchBackEnd backEnd : catalogue.backEnds()) {
        catalogue.open(backEnd);
        const QString query = CleanSQL(AlbumView{}.query());
        RatioRow row{backEnd, {}, {}};
        QString first;
        for (int run = 0; run < 5; ++run) {
            row.baseline << timed([&] {
                Recordset albumsRead;
                albumsRead.Open(query, *cnZorvaks, adOpenKeyset, adLockOptimistic);
            });
            // The window goes after the clock stops: its end waits for the type-ahead lists.
            std::unique_ptr<MainMenu> window;
            row.measured << timed([&] {
                window = std::make_unique<MainMenu>();
                window->load();
                window->showMainWindow();
                first = window->cdPage->txtCDNumber->text();
            });
            window.reset();
        }
        out << backEndName(backEnd) << ": first album " << first << Qt::endl;
        rows << row;
    }
    PrintRatioTable(albums, tracks, QStringLiteral("album query"), QStringLiteral("start-up to first album"), rows);
    return 0;
}
