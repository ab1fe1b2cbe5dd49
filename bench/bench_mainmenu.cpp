// Start-up of the main window to the first album shown, against reading the same album query
// through a plain forward-only QSqlQuery on the same driver, on a catalogue of the delivered
// schema: in the catalogue file and, when the ZV_MARIADB_* variables name a server, in the same
// run on that server.
//   bench_mainmenu [albums] [tracks per album]     (default: 100000 12)
// The start-up runs to the window's first painting, as the user sees it. Prints the median time of
// both (five runs each, taking turns) and their ratio per back end, and
// in a row of its own the start-up with the pauses the program makes for the user; then the time
// each type-ahead list takes to read (medians of three), and what starting a process of the
// program's libraries takes before its first step.
#include "benchcatalogue.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/typeaheadlists.h"
#include "core/cataloguedb.h"
#include "core/sqldialect.h"
#include "framework/listrows.h"
#include "platform/adodb.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QTimer>
#include <memory>

using namespace zorvaks;
using namespace zorvaks::bench;

namespace {

const char *const kProcessStart = "--process-start";

// Notes the window's first painting, and ends a loop that waits for it.
class PaintSeen : public QObject {
public:
    bool painted = false;
    QEventLoop *waiting = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted = true;
            if (waiting)
                waiting->quit();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop, as the program does once started, until the window has painted itself
// (what the user sees; at most ten seconds), unless it has already.
void waitForPainting(PaintSeen &seen)
{
    if (seen.painted)
        return;
    QEventLoop loop;
    seen.waiting = &loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    seen.waiting = nullptr;
}

// Milliseconds from starting a process of the program's libraries to its end, right after its
// application object is made: what a start costs before the program's own first step.
double processStart(const QString &program)
{
    QVector<double> times;
    for (int run = 0; run < 5; ++run)
        times << timed([&] {
            QProcess process;
            process.start(program, {QString::fromLatin1(kProcessStart)});
            process.waitForFinished(30000);
        });
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String(kProcessStart))
        return 0;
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
                PaintSeen seen;
                window->installEventFilter(&seen);
                window->load();
                window->showMainWindow();
                waitForPainting(seen);
                window->removeEventFilter(&seen);
                first = window->findChild<QLineEdit *>(QStringLiteral("txtCDNumber"))->text();
            };
            row.measured << timed(startUp);
            window.reset();
            paused.measured << timedWithPauses(startUp);
            window.reset();
        }
        out << backEndName(backEnd) << ": first album " << first << Qt::endl;
        rows << row << paused;
        // Each type-ahead list as its reading thread reads it, beside the same raw album query.
        for (const TypeAheadSource &source : TypeAheadSources()) {
            RatioRow list{backEnd, {}, {}, QStringLiteral("type-ahead list ") + source.column};
            qsizetype items = 0;
            for (int run = 0; run < 3; ++run) {
                list.baseline << row.baseline.at(run);
                list.measured << timed([&] { items = ReadDistinctRows(source.table, source.column).texts.size(); });
            }
            out << backEndName(backEnd) << ": " << source.column << ' ' << items << " items" << Qt::endl;
            rows << list;
        }
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(rawName);
    }
    PrintRatioTable(albums, tracks, QStringLiteral("raw album query"), QStringLiteral("start-up to first album"), rows);
    out << "process start to its application object (comes before the start-up): "
        << QString::number(processStart(QCoreApplication::applicationFilePath()), 'f', 1) << " ms" << Qt::endl;
    return 0;
}
