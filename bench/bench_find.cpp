// The main window's track-title search (Find with "Search for Selection Name") from the command to
// the first album found on screen, against the raw SQL query of the same search (the albums whose
// tracks match, read through QSqlQuery), on a catalogue of the delivered schema: in the catalogue
// file and, when the ZV_MARIADB_* variables name a server, in the same run on that server, in a
// database of the character set given (an older server's utf8mb3, the latin1 of a server without a
// character-set setting).
//   bench_find [albums] [tracks per album] [text] [server character set]
//                                                     (default: 100000 12 "river song" utf8mb4)
// Prints the median time of both (five runs each, taking turns) and their ratio per back end, and
// in rows of their own Find with Find Next pressed at once (which waits for the whole list of
// albums found), the longest the window went without answering in that (its thread handling no
// event), and the search with the pauses the program makes for the user. A text that is
// found nowhere measures the search to its "not found" message, answered as the user would.
#include "benchcatalogue.h"
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/mainmenu.h"
#include "framework/frmsearch.h"
#include "platform/messages.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace zorvaks;
using namespace zorvaks::bench;

namespace {

// Answers the search dialog with the track-title option and the text, as a user would. Shown again
// in the same Find (nothing was found), it is closed as the user would, which ends the Find.
class SearchAnswers : public QtWindowService {
public:
    explicit SearchAnswers(QString text) : m_text(std::move(text)) { setWindows(this); }
    ~SearchAnswers() override { setWindows(nullptr); }

    // The next showing of the dialog starts a Find.
    void newFind() { m_answered = false; }

    int showModal(QWidget *window) override
    {
        auto *search = qobject_cast<frmSearch *>(window);
        if (!search)
            return QtWindowService::showModal(window);
        if (m_answered) {
            search->cmdReturn->click();
            return 0;
        }
        m_answered = true;
        search->cboSearchOption->setCurrentIndex(search->cboSearchOption->findData(int(SearchSelectionName)));
        search->SearchText->setText(m_text);
        search->cmdOption[2]->click();
        return 1;
    }

private:
    QString m_text;
    bool m_answered = false;
};

// Takes the default button of every message box at once (the "not found" one of a search that
// finds nothing); the rest is left to the program's own service.
class DefaultAnswers : public Messages {
public:
    DefaultAnswers() : m_program(messages()) { setMessages(this); }
    ~DefaultAnswers() override { setMessages(nullptr); }

    int msgBox(const QString &, int style, const QString &) override { return defaultAnswerOfStyle(style); }
    std::optional<QString> inputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        return m_program.inputBox(prompt, title, defaultText);
    }
    void beep() override { m_program.beep(); }
    void setHourglass(bool on) override { m_program.setHourglass(on); }
    void yield() override { m_program.yield(); }

private:
    Messages &m_program;
};

// The longest stretch in which the window's thread handled no event (it neither painted nor
// answered) while the call ran, in milliseconds: a timer due every millisecond notes each gap.
double longestStop(const std::function<void()> &run)
{
    QElapsedTimer clock;
    double longest = 0;
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, &probe, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, (now - last) / 1e6);
        last = now;
    });
    probe.start(1);
    clock.start();
    run();
    return qMax(longest, (clock.nsecsElapsed() - last) / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int albums = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int tracks = args.size() > 2 ? args.at(2).toInt() : 12;
    const QString text = args.size() > 3 ? args.at(3) : QStringLiteral("river song");
    const QString characterSet = args.size() > 4 ? args.at(4) : QStringLiteral("utf8mb4");
    QTextStream out(stdout);

    BenchCatalogue catalogue;
    if (!catalogue.fill(albums, tracks, characterSet))
        return 1;

    SearchAnswers answers(text);
    DefaultAnswers boxes;
    QList<RatioRow> rows;
    for (const BenchBackEnd backEnd : catalogue.backEnds()) {
        catalogue.open(backEnd);
        const QString rawName = QStringLiteral("raw");
        {
            QSqlDatabase raw = catalogue.rawDatabase(backEnd, rawName);
            if (!raw.open()) {
                out << "could not open the " << backEndName(backEnd) << " catalogue\n";
                return 1;
            }
            auto window = std::make_unique<MainMenu>();
            window->load();
            window->showMainWindow();
            QAction *findFirst = window->findChild<QAction *>(QStringLiteral("mnuFindFirst"));
            QAction *findNext = window->findChild<QAction *>(QStringLiteral("mnuFindNext"));
            const QString pattern = u'%' + text + u'%';
            // The search as the back end runs it on its own, written here and not taken from the
            // program: what the program's statement asks of the back end beyond it shows in the ratio.
            const QString sql = QStringLiteral(
                "SELECT DISTINCT CDNumber FROM CDTitles WHERE SelectionName LIKE ? ESCAPE '!' ORDER BY CDNumber");
            RatioRow row{backEnd, {}, {}};
            RatioRow paused{backEnd, {}, {}, QStringLiteral("with pauses")};
            RatioRow walked{backEnd, {}, {}, QStringLiteral("then Find Next at once")};
            RatioRow stopped{backEnd, {}, {}, QStringLiteral("then Find Next at once, longest stop of the window")};
            QString first;
            int found = 0;
            for (int run = 0; run < 5; ++run) {
                row.baseline << timed([&] {
                    QSqlQuery albumsFound(raw);
                    albumsFound.setForwardOnly(true);
                    albumsFound.prepare(sql);
                    albumsFound.addBindValue(pattern);
                    albumsFound.exec();
                    for (found = 0; albumsFound.next(); ++found)
                        albumsFound.value(0).toString();
                });
                const auto find = [&] {
                    answers.newFind();
                    findFirst->trigger();
                    first = window->findChild<QLineEdit *>(QStringLiteral("txtCDNumber"))->text();
                };
                // The rest of the list is read after the first album shows; Find Next waits
                // for it. Each run waits for it too, so that no reading overlaps the next run.
                paused.baseline << row.baseline.last();
                walked.baseline << row.baseline.last();
                window->RecordData(1);
                row.measured << timed(find);
                findNext->trigger();
                window->RecordData(1);
                stopped.baseline << row.baseline.last();
                walked.measured << timed([&] {
                    stopped.measured << longestStop([&] {
                        find();
                        findNext->trigger();
                    });
                });
                window->RecordData(1);
                paused.measured << timedWithPauses(find);
                findNext->trigger();
            }
            out << backEndName(backEnd) << ": albums found " << found << ", album shown " << first << Qt::endl;
            rows << row << walked << stopped << paused;
        }
        QSqlDatabase::removeDatabase(rawName);
    }
    PrintRatioTable(albums, tracks, QStringLiteral("raw SQL query"), QStringLiteral("Find to first album"), rows);
    return 0;
}
