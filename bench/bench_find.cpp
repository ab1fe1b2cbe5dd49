// The main window's track-title search (Find with "Search for Selection Name") from the command to
// the first album found on screen, against the raw SQL query of the same search (the albums whose
// tracks match, read through QSqlQuery), on a catalogue of the delivered schema.
//   bench_find [albums] [tracks per album] [text]     (default: 100000 12 "river song")
// Prints the median time of both (five runs each, taking turns) and their ratio.
#include "benchcatalogue.h"
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "framework/frmsearch.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <QToolButton>
#include <memory>

using namespace zorvaks;
using namespace zorvaks::bench;

namespace {

// Answers the search dialog with the track-title option and the text, as a user would.
class SearchAnswers : public QtWindowService {
public:
    explicit SearchAnswers(QString text) : m_text(std::move(text)) { setWindows(this); }
    ~SearchAnswers() override { setWindows(nullptr); }

    int showModal(QWidget *window) override
    {
        auto *search = qobject_cast<frmSearch *>(window);
        if (!search)
            return QtWindowService::showModal(window);
        search->cboSearchOption->setCurrentIndex(search->cboSearchOption->findData(int(SearchSelectionName)));
        search->SearchText->setText(m_text);
        search->cmdOption[2]->click();
        return 1;
    }

private:
    QString m_text;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int albums = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int tracks = args.size() > 2 ? args.at(2).toInt() : 12;
    const QString text = args.size() > 3 ? args.at(3) : QStringLiteral("river song");
    QTextStream out(stdout);

    BenchCatalogue catalogue;
    if (!catalogue.open(albums, tracks))
        return 1;
    QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    raw.setDatabaseName(catalogue.cataloguePath());
    if (!raw.open()) {
        out << "could not open the catalogue\n";
        return 1;
    }

    auto window = std::make_unique<MainMenu>();
    window->load();
    window->showMainWindow();
    SearchAnswers answers(text);
    QVector<double> query, find;
    QString first;
    int found = 0;
    for (int run = 0; run < 5; ++run) {
        query << timed([&] {
            QSqlQuery albumsFound(raw);
            albumsFound.prepare(TrackSearchQuery(SearchSelectionName));
            albumsFound.addBindValue(QString(u'%' + text + u'%'));
            albumsFound.exec();
            for (found = 0; albumsFound.next(); ++found)
                albumsFound.value(0).toString();
        });
        window->RecordData(1);
        find << timed([&] {
            window->mnuFindFirst->trigger();
            first = window->cdPage->txtCDNumber->text();
        });
    }
    window.reset();
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    out << "albums found " << found << ", first album " << first << Qt::endl;
    PrintRatioTable(albums, tracks, QStringLiteral("raw SQL query"), query, QStringLiteral("Find to first album"),
                    find);
    return 0;
}
