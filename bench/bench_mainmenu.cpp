// Start-up of the main window to the first album shown, against opening the same album query into
// a recordset, on a catalogue of the delivered schema.
//   bench_mainmenu [albums] [tracks per album]     (default: 100000 12)
// Prints the median time of both (five runs each, taking turns) and their ratio.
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
    if (!catalogue.open(albums, tracks))
        return 1;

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
    out << "first album " << first << Qt::endl;
    PrintRatioTable(albums, tracks, QStringLiteral("album query"), raw, QStringLiteral("start-up to first album"),
                    startUp);
    return 0;
}
