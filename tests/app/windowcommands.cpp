/*
 * Runs each window command of the program while the catalogue refuses it in one of several ways,
 * and checks three things: the command shows exactly one box saying that refusal, the program does
 * not end, and the catalogue's rows come back unchanged. windowCommands_data crosses each refusal
 * with the Commands table, keeping the pairs RunsUnder admits and NextRowIsThisShards gives this
 * process. For each row, Run prepares a fixture on a catalogue file or on a MariaDB catalogue,
 * reached directly, through a time-limited account or through a TcpRelay. Each command's lambda
 * wraps the step under test in Run::refused, which snapshots the rows, starts the refusal, runs
 * the step, lifts the refusal and keeps the boxes shown. Search dialogs and modal windows the
 * program opens are answered through the fixture's onShowModal hook, which calls Run::shownModal.
 */
#include "windowcommands.h"
#include "cataloguefault.h"
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/mainmenu.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/settingsrow.h"
#include "dvd/dvdrecord.h"
#include "dvd/frmdvdfile.h"
#include "dvd/frmvendors.h"
#include "editchecks.h"
#include "framework/frameworkglobals.h"
#include "framework/frmsearch.h"
#include "framework/navigation.h"
#include "keyboardtypist.h"
#include "mainmenufixture.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "oldcatalogue.h"
#include "platform/messages.h"
#include "recordings/frmcreatecd.h"
#include "recordings/frmcreatetape.h"
#include "recordings/frmmp3directories.h"
#include "reports/frmreports.h"
#include "reports/reportoutput.h"
#include "rowshard.h"
#include "tcprelay.h"
#include "windowcontrols.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace zorvaks::test {

namespace {

// The tables that snapshot reads, that TablesRenamed renames all at once and that the lock
// refusals lock for writing. Both snapshots read them in this order, so their texts can be
// compared as plain strings.
const QStringList CatalogueTables{"ZORVAK",   "CDTitles",       "MyCDs",          "CDTYPE",     "CDSPAR",
                                  "CDSTORE",  "UPCCodes",       "MP3Directories", "DVDs",       "LastViewed",
                                  "DVDTypes", "Ratings",        "Tapes",          "TapeTitles", "TapeManufacturers",
                                  "TapeSize", "NoiseReduction", "LP's",           "LPTitles",   "INIFile"};

// A table's column, as the catalogue's messages name it.
using TableColumn = QPair<QString, QString>;

// Whether a box says the refusal; a column renamed away is named with its table.
bool IsRefusalText(CatalogueRefusal refusal, const QString &text, const TableColumn &renamed)
{
    // Catalogue messages begin "The catalogue " and carry words that tell which refusal they
    // report; a box counts only when it has both.
    const auto catalogueSays = [&text](const char *words) {
        return text.startsWith(QLatin1String("The catalogue ")) && text.contains(QLatin1String(words));
    };
    // The return after the switch is reached only by a value that no case names, and such a value
    // never counts as a refusal box.
    switch (refusal) {
    case CatalogueRefusal::FileLocked:
    case CatalogueRefusal::TablesLocked:
        // A locked file and locked server tables are reported with the same words.
        return text.contains(QLatin1String(" is in use by another program or user"));
    case CatalogueRefusal::ServerGone:
        // The dropped relay is told only by the message's opening words, because its reason text
        // can vary.
        return text.startsWith(QLatin1String("The connection to the catalogue "));
    case CatalogueRefusal::FileDamaged:
        // The damaged file is the only refusal in this function that names " is damaged.".
        return catalogueSays(" is damaged.");
    case CatalogueRefusal::FileReplaced:
    case CatalogueRefusal::TablesRenamed:
        // A replaced file and tables renamed on the server both leave the program without its
        // tables, so both name a missing table.
        return catalogueSays(" does not hold the table '");
    case CatalogueRefusal::FileOlder:
    case CatalogueRefusal::ColumnsGone:
    case CatalogueRefusal::ColumnsGoneInGerman:
        // These three refusals name a missing column but not which one, because several columns
        // are gone at once.
        return catalogueSays(" does not hold the column '");
    case CatalogueRefusal::FileColumnRenamed:
    case CatalogueRefusal::ServerColumnRenamed:
        // A single renamed column must also be named with its table. For renamed {"MyCDs",
        // "Review"}, the text must contain "the column 'Review' of the table 'MyCDs'": the second
        // member fills %1 and the first fills %2.
        return catalogueSays(" does not hold the column '") &&
               text.contains(QStringLiteral("the column '%1' of the table '%2'").arg(renamed.second, renamed.first));
    case CatalogueRefusal::TimeLimit:
        // A statement stopped by the time-limited account is told by its own closing words.
        return catalogueSays(" longer than its server lets a statement run");
    }
    return false;
}

// These refusals are made on the catalogue file in the fixture's folder, so they need no MariaDB
// server. snapshot and renameInFile open that file through QSQLITE.
bool OnFile(CatalogueRefusal refusal)
{
    return refusal == CatalogueRefusal::FileLocked || refusal == CatalogueRefusal::FileDamaged ||
           refusal == CatalogueRefusal::FileReplaced || refusal == CatalogueRefusal::FileOlder ||
           refusal == CatalogueRefusal::FileColumnRenamed;
}

// A catalogue without its tables passes the update check's version gate, which reads no more than
// the version table's row.
bool PassesVersionGate(CatalogueRefusal refusal)
{
    // A replaced file and renamed server tables fail only for commands that read tables, so a
    // VersionRowOnly command does not run under them.
    return refusal == CatalogueRefusal::FileReplaced || refusal == CatalogueRefusal::TablesRenamed;
}

// The catalogue's tables renamed on the server (away), or given their names back.
QStringList Renamings(bool away)
{
    // One RENAME TABLE statement covers every table, so the catalogue is never left half renamed.
    // Away gives "`ZORVAK` TO `ZORVAK_gone`, ..." and back gives the reverse pairs.
    QStringList renamings;
    for (const QString &table : CatalogueTables) {
        // The "_gone" name is the one the names-back statement looks for, so away and back must
        // build it the same way.
        const QString gone = u'`' + table + QStringLiteral("_gone`");
        const QString named = u'`' + table + u'`';
        renamings << (away ? named + QStringLiteral(" TO ") + gone : gone + QStringLiteral(" TO ") + named);
    }
    // The list has a single element, so runOnServer sends exactly one statement.
    return {QStringLiteral("RENAME TABLE ") + renamings.join(QStringLiteral(", "))};
}

// The column renamed away (away), as another program may rename it, or given its name back; the
// names quoted between open and close.
QString ColumnRenaming(const TableColumn &column, bool away, QChar open, QChar close)
{
    // For {"MyCDs", "Review"} with away true and backticks, the result is "ALTER TABLE `MyCDs`
    // RENAME COLUMN `Review` TO `Review_gone`". With away false, the two column names change
    // places.
    const QString gone = open + column.second + QStringLiteral("_gone") + close;
    const QString named = open + column.second + close;
    // Each chained arg fills the lowest placeholder still unfilled: open, table and close take %1
    // to %3, and the last call fills %4 and %5 together.
    return QStringLiteral("ALTER TABLE %1%2%3 RENAME COLUMN %4 TO %5")
        .arg(open)
        .arg(column.first)
        .arg(close)
        .arg(away ? named : gone, away ? gone : named);
}

// The columns older catalogues lack renamed on the server (away), as if dropped, or given their
// names back.
QStringList ColumnRenamings(bool away)
{
    QStringList renamings;
    // Each missing column gets a statement of its own, run one after another by
    // MariaDbCatalogue::run.
    for (const TableColumn &column : OlderCatalogueMissingColumns())
        renamings << ColumnRenaming(column, away, u'`', u'`');
    return renamings;
}

// The program's session on the server gives its messages in German from here on, as a server set
// up for German users does.
void MessagesInGerman()
{
    // Only the program's own connection (CatalogueConnection) is switched. stopRefusing sets
    // lc_messages back to DEFAULT on that same connection.
    CatalogueConnection().Execute(QStringLiteral("SET SESSION lc_messages = 'de_DE'"));
}

// Why the test server cannot give its messages in German (no German message file under its
// lc_messages_dir, say); "" when it can.
QString NoGermanMessages(const MariaDbServer &server)
{
    // The probe uses a connection of its own, so the program's sessions keep their language.
    const QString name = QStringLiteral("refusal-german-probe");
    QString reason;
    {
        // The connection and query live in this inner block, so both are destroyed before
        // removeDatabase runs, as Qt requires of a connection being removed.
        QSqlDatabase db = server.addQtDatabase(name);
        QSqlQuery query(db);
        // There are three ways to fail, checked in order: the connection cannot open, the session
        // refuses the German setting, or a query on an unknown column gives no error containing
        // "Unbekannt".
        if (!db.open())
            reason = db.lastError().text();
        else if (!query.exec(QStringLiteral("SET SESSION lc_messages = 'de_DE'")))
            reason = query.lastError().text();
        else if (query.exec(QStringLiteral("SELECT zv_no_such_column")) ||
                 !query.lastError().databaseText().contains(QLatin1String("Unbekannt")))
            reason = QStringLiteral("its message for an unknown column is not German: ") +
                     query.lastError().databaseText();
    }
    QSqlDatabase::removeDatabase(name);
    // An empty reason means German messages are available. windowCommands skips the German row
    // when it is not empty.
    return reason;
}

// Stands in for the report printer while a Run lives: a default printer named "Desk", Letter
// paper, and print discards the document, so printed reports reach no device.
class NoPrinter : public ReportPrinter {
public:
    QString defaultPrinterName() override { return QStringLiteral("Desk"); }
    QPageSize defaultPaper() override { return QPageSize(QPageSize::Letter); }
    void print(const ReportDocument &, const QString &) override {}
};

// One command's run: the main window on the fixture's albums (two DVDs, an LP and the stores
// beside them); the catalogue refuses only while the command itself runs.
class Run {
public:
    Run(CatalogueRefusal refusal, const MariaDbServer &server, const TableColumn &renamed)
        : m_refusal(refusal), m_server(server), m_renamed(renamed)
    {
        // Installed for the whole run; the destructor sets it back to nullptr.
        setReportPrinter(&m_printer);
    }
    ~Run()
    {
        // The LoadedMainWindow wraps the fixture's window, so it goes before the fixture. The
        // server catalogue is released last, after everything that reaches it.
        m_main.reset();
        m_relay.reset();
        m_fixture.reset();
        m_catalogue.reset();
        setReportPrinter(nullptr);
    }

    // Returns false with the reason in error when the server catalogue cannot be loaded or has no
    // time-limited account. For file refusals the connect string stays empty and the fixture is
    // built on its own folder.
    bool prepare(QString *error)
    {
        QString connectString;
        if (!OnFile(m_refusal)) {
            m_catalogue = std::make_unique<MariaDbCatalogue>(m_server);
            if (!m_catalogue->load(error))
                return false;
            // From here on, snapshot, the relay and the time-limited account all use the server of
            // the loaded catalogue.
            m_server = m_catalogue->server();
            MariaDbServer reached =
                m_refusal == CatalogueRefusal::TimeLimit ? m_server.withStatementTimeLimit() : m_server;
            // An empty user means the server offers no account of the kind asked for. So far only
            // the time-limited account can be missing.
            if (reached.user.isEmpty()) {
                *error = QStringLiteral("the test server has no account with a time limit (scripts/mariadb.sh)");
                return false;
            }
            if (m_refusal == CatalogueRefusal::ServerGone) {
                // Listening on port 0 lets the system choose a free port; the probe is closed so
                // the relay can take that port at once.
                QTcpServer probe;
                probe.listen(QHostAddress::LocalHost, 0);
                m_relayPort = probe.serverPort();
                probe.close();
                // The program connects to the relay rather than to the server, so startRefusing
                // can cut the connection by dropping the relay, and stopRefusing restores it on
                // the same port.
                reach();
                reached.host = QStringLiteral("127.0.0.1");
                reached.port = QString::number(m_relayPort);
            }
            connectString = reached.odbcConnectString();
        }
        m_fixture = std::make_unique<MainMenuFixture>(connectString);
        // The fixture's rows: its albums, with A400 marked as an MP3 album, two DVDs, and an LP
        // with one track. These are the rows the commands move over, find, copy and save.
        m_fixture->addAlbums();
        m_fixture->exec(QStringLiteral("UPDATE ZORVAK SET MP3File = -1 WHERE CDNumber = 'A400'"));
        m_fixture->exec(QStringLiteral("INSERT INTO DVDs (UPCCode, Title, Stars, WideScreen, [B&W], BlueRay, Mono) "
                                       "VALUES ('111', 'Matrix', 'Keanu Reeves', -1, 0, 0, 0), "
                                       "('222', 'Zulu', 'Michael Caine', -1, 0, 0, 0)"));
        m_fixture->exec(
            QStringLiteral("INSERT INTO [LP's] (LPNumber, Title, Mono, OnCD) VALUES ('LP1', 'Vinyl', 0, 0)"));
        m_fixture->exec(QStringLiteral("INSERT INTO LPTitles (RecordNumber, Disc, Side, TrackNumber, SelectionName) "
                                       "VALUES ('LP1', 1, 1, 1, 'Groove')"));
        // Every window the program shows modally goes through shownModal; its return value becomes
        // the dialog's result.
        m_fixture->windows.onShowModal = [this](QWidget *shown) { return shownModal(shown); };
        return true;
    }

    MainMenuFixture &fixture() { return *m_fixture; }
    // The window is loaded lazily on the first call, so the "load" commands can run their loading
    // inside refused.
    MainMenu &main()
    {
        if (!m_loaded) {
            // The flag is set before loading, so a load ended by ProgramEnded is not tried again
            // by a later call.
            m_loaded = true;
            m_fixture->load();
            m_fixture->window().show();
            m_main = std::make_unique<LoadedMainWindow>(m_fixture->window());
        }
        return m_fixture->window();
    }
    // Runs the main window's menu action with that object name.
    void trigger(const char *item) { MainAction(main(), QString::fromLatin1(item))->trigger(); }

    // Runs the work while the catalogue refuses: the boxes shown meanwhile are the command's.
    void refused(const std::function<void()> &work)
    {
        // The snapshot is taken before the refusal starts, and windowCommands compares the rows
        // against it once the refusal is lifted.
        m_before = snapshot();
        // Boxes are cleared first, so m_boxes holds only the boxes shown while the command ran.
        m_fixture->messages.clear();
        startRefusing();
        try {
            work();
        } catch (const ProgramEnded &) {
            m_ended = true;
        }
        stopRefusing();
        m_boxes = m_fixture->messages.boxes;
    }

    // The next search dialog is answered with the option and text, any later one cancelled.
    void searchFor(int option, const QString &text) { m_searches.append({option, text}); }

    // The work is done in the window of the class once it is shown modally (then left).
    template <typename Window> void inModal(const std::function<void(Window &)> &work)
    {
        // Replaces any earlier work. Windows of other classes pass through untouched. show() is
        // called because the fixture's hook stands in for showing the window modally.
        m_modal = [work](QWidget *shown) {
            if (auto *window = qobject_cast<Window *>(shown)) {
                window->show();
                work(*window);
            }
        };
    }

    // The catalogue's rows, read in a session of its own.
    QString snapshot()
    {
        const QString name = QStringLiteral("refusal-snapshot");
        QString rows;
        {
            // The file refusals read the catalogue file through SQLite; the others read the server
            // with a session of their own.
            QSqlDatabase db = OnFile(m_refusal) ? QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name)
                                                : m_server.addQtDatabase(name);
            if (OnFile(m_refusal))
                db.setDatabaseName(m_fixture->folder().filePath(QStringLiteral("ZorvaksDB.mdb")));
            // When the connection fails to open, its error starts the text and each table's query
            // then adds its own error, so a failure still shows up when the texts are compared.
            if (!db.open())
                rows = db.lastError().text();
            for (const QString &table : CatalogueTables) {
                // Table names are quoted in the file's style with brackets and in the server's
                // style with backticks; "LP's" needs the quoting.
                const QString quoted = OnFile(m_refusal) ? u'[' + table + u']' : u'`' + table + u'`';
                QSqlQuery query(db);
                // Ordering by the first column makes the text independent of the order in which
                // rows are stored.
                if (!query.exec(QStringLiteral("SELECT * FROM ") + quoted + QStringLiteral(" ORDER BY 1"))) {
                    rows += table + QStringLiteral(": ") + query.lastError().text() + u'\n';
                    continue;
                }
                while (query.next()) {
                    QStringList values;
                    for (int i = 0; i < query.record().count(); ++i)
                        values << query.value(i).toString();
                    // Each row becomes a line such as "ZORVAK:N100|Typed|..." (table, colon,
                    // values joined by "|"). storedBySave searches for lines in this form.
                    rows += table + u':' + values.join(u'|') + u'\n';
                }
            }
        }
        // Reached after the inner block has destroyed the connection and its queries.
        QSqlDatabase::removeDatabase(name);
        return rows;
    }

    bool ended() const { return m_ended; }
    const QString &before() const { return m_before; }
    // The texts of the boxes the command showed.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : m_boxes)
            texts << box.text;
        return texts;
    }
    // Every box shown so far.
    QString shownTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : m_fixture->messages.boxes)
            texts << box.text;
        return texts.join(QStringLiteral("\n--\n"));
    }
    // windowCommands requires exactly one such box: no box at all, or the same refusal reported
    // twice, both fail the row.
    qsizetype refusalBoxes() const
    {
        qsizetype n = 0;
        for (const ShownBox &box : m_boxes)
            n += IsRefusalText(m_refusal, box.text, m_renamed) ? 1 : 0;
        return n;
    }

private:
    // A new relay on the same port, forwarding to the server. The program's connect string still
    // names that port.
    void reach() { m_relay = std::make_unique<TcpRelay>(m_relayPort, m_server.host, m_server.port.toUShort()); }

    void startRefusing()
    {
        // Every case either sets m_held or changes the catalogue in place. stopRefusing undoes the
        // in-place changes, and dropping m_held ends the rest.
        switch (m_refusal) {
        case CatalogueRefusal::FileLocked:
        case CatalogueRefusal::FileDamaged:
        case CatalogueRefusal::FileReplaced: {
            const QString kind = m_refusal == CatalogueRefusal::FileLocked    ? QStringLiteral("locked")
                                 : m_refusal == CatalogueRefusal::FileDamaged ? QStringLiteral("damaged")
                                                                              : QStringLiteral("replaced");
            // The file is locked, damaged or replaced by a CatalogueFault that also receives the
            // configuration file's path. The fault is held until stopRefusing drops it.
            m_held =
                std::make_unique<CatalogueFault>(kind, m_fixture->folder().filePath(QStringLiteral("ZorvaksDB.mdb")),
                                                 m_fixture->folder().filePath(QStringLiteral("zorvaks.CFG")));
            break;
        }
        case CatalogueRefusal::FileOlder: {
            const QString path = m_fixture->folder().filePath(QStringLiteral("ZorvaksDB.mdb"));
            const QString older = m_fixture->folder().filePath(QStringLiteral("Older.mdb"));
            QString error;
            // A failed copy is only warned about; the row then fails on its count of refusal
            // boxes.
            if (!MakeOlderCopy(path, older, &error))
                qWarning("the older catalogue could not be made: %s", qPrintable(error));
            // The older copy is swapped in for the catalogue file as a "replaced" fault.
            m_held = std::make_unique<CatalogueFault>(QStringLiteral("replaced"), path, older);
            break;
        }
        case CatalogueRefusal::TablesRenamed:
            runOnServer(Renamings(true));
            break;
        case CatalogueRefusal::ColumnsGone:
            runOnServer(ColumnRenamings(true));
            break;
        case CatalogueRefusal::ColumnsGoneInGerman:
            runOnServer(ColumnRenamings(true));
            // The columns are renamed first, so the program's next statement that names a column
            // fails with a German message.
            MessagesInGerman();
            break;
        case CatalogueRefusal::FileColumnRenamed:
            renameInFile(true);
            break;
        case CatalogueRefusal::ServerColumnRenamed:
            runOnServer({ColumnRenaming(m_renamed, true, u'`', u'`')});
            break;
        case CatalogueRefusal::ServerGone:
            // Dropping the relay cuts the program's open connection to the server.
            m_relay.reset();
            break;
        case CatalogueRefusal::TablesLocked:
        case CatalogueRefusal::TimeLimit: {
            QStringList tables;
            // Write locks on every table are taken from a session the CatalogueFault holds, so the
            // program's statements must wait for them. Under TimeLimit, the program connects
            // through the time-limited account (see prepare).
            for (const QString &table : CatalogueTables)
                tables << u'`' + table + QStringLiteral("` WRITE");
            m_held = std::make_unique<CatalogueFault>(
                m_server, QStringList{QStringLiteral("LOCK TABLES ") + tables.join(QStringLiteral(", "))});
            break;
        }
        }
        // A fault that could not be made is only warned about; the missing refusal box then fails
        // the row.
        if (m_held && !m_held->error().isEmpty())
            qWarning("the fault could not be made: %s", qPrintable(m_held->error()));
    }
    void stopRefusing()
    {
        // Dropping the fault first releases the file or the table locks before any names are given
        // back.
        m_held.reset();
        if (m_refusal == CatalogueRefusal::ServerGone)
            reach();
        if (m_refusal == CatalogueRefusal::TablesRenamed)
            runOnServer(Renamings(false));
        if (m_refusal == CatalogueRefusal::ColumnsGone || m_refusal == CatalogueRefusal::ColumnsGoneInGerman)
            runOnServer(ColumnRenamings(false));
        // The program's session language is set back after the column names are restored.
        if (m_refusal == CatalogueRefusal::ColumnsGoneInGerman)
            CatalogueConnection().Execute(QStringLiteral("SET SESSION lc_messages = DEFAULT"));
        if (m_refusal == CatalogueRefusal::FileColumnRenamed)
            renameInFile(false);
        if (m_refusal == CatalogueRefusal::ServerColumnRenamed)
            runOnServer({ColumnRenaming(m_renamed, false, u'`', u'`')});
    }
    // Another program renames the column in the catalogue file the program has open.
    void renameInFile(bool away)
    {
        // Opens the program's catalogue file from a second connection, as another program would,
        // and quotes names in brackets.
        const QString name = QStringLiteral("refusal-rename");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_fixture->folder().filePath(QStringLiteral("ZorvaksDB.mdb")));
            QSqlQuery query(db);
            // On a failure, the warning carries the query's error; when the file did not open,
            // that error may be empty.
            if (!db.open() || !query.exec(ColumnRenaming(m_renamed, away, u'[', u']')))
                qWarning("the column could not be renamed: %s", qPrintable(query.lastError().text()));
        }
        // Reached after the inner block has destroyed the connection and its query.
        QSqlDatabase::removeDatabase(name);
    }
    // m_catalogue exists only for server refusals, and only the server cases call this.
    void runOnServer(const QStringList &renamings)
    {
        QString error;
        if (!m_catalogue->run(renamings, &error))
            qWarning("the tables or columns could not be renamed: %s", qPrintable(error));
    }

    int shownModal(QWidget *shown)
    {
        // Search dialogs take queued answers in order: each answer chooses the option whose item
        // data matches, types the text and clicks the third option button, giving result 1. With
        // no answer queued, the dialog is returned from with result 0.
        if (auto *search = qobject_cast<frmSearch *>(shown)) {
            if (m_searches.isEmpty()) {
                search->cmdReturn->click();
                return 0;
            }
            const auto [option, text] = m_searches.takeFirst();
            search->cboSearchOption->setCurrentIndex(search->cboSearchOption->findData(option));
            search->SearchText->setText(text);
            search->cmdOption[2]->click();
            return 1;
        }
        // Any other window is handed to the work set by inModal, and the result is 0.
        if (m_modal)
            m_modal(shown);
        return 0;
    }

    CatalogueRefusal m_refusal;
    MariaDbServer m_server;
    // The column of an ItsColumn command; empty for the other commands.
    TableColumn m_renamed;
    NoPrinter m_printer;
    std::unique_ptr<MariaDbCatalogue> m_catalogue;
    std::unique_ptr<TcpRelay> m_relay;
    quint16 m_relayPort = 0;
    std::unique_ptr<MainMenuFixture> m_fixture;
    std::unique_ptr<LoadedMainWindow> m_main;
    // The fault in force between startRefusing and stopRefusing; null for refusals that change the
    // catalogue in place.
    std::unique_ptr<CatalogueFault> m_held;
    bool m_loaded = false;
    bool m_ended = false;
    // The rows as they stood just before the last refused started.
    QString m_before;
    QList<ShownBox> m_boxes;
    // Answers for upcoming search dialogs, first queued first used.
    QList<QPair<int, QString>> m_searches;
    std::function<void(QWidget *)> m_modal;
};

QLineEdit *box(QWidget &window, const char *name)
{
    // The window's QLineEdit with that object name.
    return NamedChild<QLineEdit>(window, QString::fromLatin1(name));
}

// A box the user leaves (by Tab): its exit rule runs.
void leave(QLineEdit *field)
{
    // The focus-out event is sent directly, so the box's exit rule runs without real focus.
    // processEvents then runs anything the rule queued.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
    QCoreApplication::processEvents();
}

template <typename Window> Window *shownWindow()
{
    // Returns the first visible top-level window of the class, or nullptr when none is shown.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(top); window && window->isVisible())
            return window;
    return nullptr;
}

// A new album with its number and title typed on the CD page.
void typeNewAlbum(Run &r)
{
    // Starts a new album; markChanged makes the window count the typed fields as edited.
    r.trigger("mnuNew");
    box(r.main(), "txtCDNumber")->setText(QStringLiteral("N100"));
    box(r.main(), "txtTitle")->setText(QStringLiteral("Typed"));
    markChanged(r.main());
}

void expectTyped(QWidget &window, const char *field, const QString &text)
{
    QCOMPARE(box(window, field)->text(), text);
}

// The albums in title order (the one without a title first: A400, A200, A100, A300), the one of
// the number shown.
void showInTitleOrder(Run &r, const QString &number)
{
    // The first view item puts the albums in title order. At most four moves are made: A100 is
    // reached after two (A400, A200, A100). expectTyped fails when the number is not reached.
    r.trigger("mnuView_1");
    r.main().RecordData(DataActionFirst);
    for (int moves = 0; moves < 4 && box(r.main(), "txtCDNumber")->text() != number; ++moves)
        r.main().RecordData(DataActionNext);
    expectTyped(r.main(), "txtCDNumber", number);
}

// The automatic update checks switched on or off, and never run: a check is due.
void updateCheckDue(bool automatic)
{
    // The option is -1 for on and 0 for off. The last check date is null.
    gINIOpt3 = automatic ? -1 : 0;
    gINILastDate = QDate();
}

// A menu item of the main window chosen, while the catalogue refuses, on a new album being typed:
// what was typed stays.
void refusedWhileTyping(Run &r, const char *item)
{
    // The album is typed before the refusal starts, so only the menu item runs under it. The typed
    // title must survive the refused item.
    typeNewAlbum(r);
    r.refused([&] { r.trigger(item); });
    expectTyped(r.main(), "txtTitle", QStringLiteral("Typed"));
}

// A menu item of the main window chosen while the catalogue refuses.
void refusedItem(Run &r, const char *item)
{
    // The window is loaded before the refusal starts, so only the item itself is refused.
    r.main();
    r.refused([&] { r.trigger(item); });
}

// A text typed in a data window, then Save while the catalogue refuses: the text stays on screen.
// The window is left after, its changes dropped.
template <typename Window> void saveRefused(Run &r, Window &w, QLineEdit *typed)
{
    typed->setText(QStringLiteral("Typed"));
    // Only the save runs under the refusal.
    r.refused([&] { w.mnuSave_Click(); });
    QCOMPARE(typed->text(), QStringLiteral("Typed"));
    // Queued for the box that Return shows about the unsaved changes, so those changes are
    // dropped.
    r.fixture().messages.answer(vbYes);
    w.Return();
}

// What of the catalogue a command reaches.
enum class Reaches {
    // Reaches any table of the catalogue. RunsUnder runs these commands under every refusal except
    // those of a single column or of the added columns.
    Tables,
    // No table but the version row: a catalogue without its tables, or without the columns the
    // upgrade adds, passes its version gate as one without a version table does, and the check
    // goes on.
    VersionRowOnly,
    // A column the upgrade adds (OlderCatalogueMissingColumns), which it reads or writes by name:
    // an older catalogue refuses it. Commands that reach none work on an older catalogue as on
    // the current one.
    AddedColumns,
    // The same, the column named in a statement the command sends on the program's own session:
    // the server's message names the column, in the server's language.
    AddedColumnsNamed,
    // A column of its own (the command's column), which it reads by name from a table it reads
    // whole (SELECT *): refused while another program has renamed it.
    ItsColumn,
};

// One row of the command table: the window's name and the command's name make up the test row's
// title, and run drives the command through a Run.
struct Command {
    const char *window;
    const char *command;
    std::function<void(Run &)> run;
    Reaches reaches = Reaches::Tables;
    // Checks, once the catalogue serves again, what the command left on screen.
    std::function<void(Run &)> onceBack = nullptr;
    // The table and the column of ItsColumn.
    TableColumn column = {};
};

// Whether the command's row runs under the refusal.
bool RunsUnder(CatalogueRefusal refusal, const Command &command)
{
    // Under FileOlder and ColumnsGone, only commands that reach the added columns run. Under
    // ColumnsGoneInGerman, only those whose statement names the column run. A single renamed
    // column runs only ItsColumn commands. The remaining refusals run the rest, except that a
    // replaced file or renamed tables also leave out VersionRowOnly: "check for updates" runs
    // under FileLocked but not under TablesRenamed.
    switch (refusal) {
    case CatalogueRefusal::FileOlder:
    case CatalogueRefusal::ColumnsGone:
        return command.reaches == Reaches::AddedColumns || command.reaches == Reaches::AddedColumnsNamed;
    case CatalogueRefusal::ColumnsGoneInGerman:
        return command.reaches == Reaches::AddedColumnsNamed;
    case CatalogueRefusal::FileColumnRenamed:
    case CatalogueRefusal::ServerColumnRenamed:
        return command.reaches == Reaches::ItsColumn;
    default:
        return command.reaches != Reaches::ItsColumn &&
               !(PassesVersionGate(refusal) && command.reaches == Reaches::VersionRowOnly);
    }
}

// The new album typed (typeNewAlbum) is stored by the next Save.
void storedBySave(Run &r)
{
    // The next box asks about reading the disc; it is answered no.
    r.fixture().messages.answer(vbNo); // no disc to read its ID from now
    r.trigger("mnuSave");
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    // The album counts as stored when a ZORVAK line starts with its number and one of its fields
    // is "Typed". On failure, every box shown so far is printed.
    const QStringList rows = r.snapshot().split(u'\n');
    const auto stored = std::find_if(rows.cbegin(), rows.cend(),
                                     [](const QString &row) { return row.startsWith(QLatin1String("ZORVAK:N100|")); });
    QVERIFY2(stored != rows.cend() && stored->split(u'|').contains(QStringLiteral("Typed")),
             qPrintable(r.shownTexts()));
}

// The DVD window, its commands run once it shows.
void inDvds(Run &r, const std::function<void(frmDVDFile &)> &work)
{
    // The hook is set before the menu item runs, because the DVD window is shown modally and the
    // work runs inside that call.
    r.inModal<frmDVDFile>(work);
    r.trigger("mnuDVDs");
}

void inStores(Run &r, const std::function<void(frmVendors &)> &work)
{
    r.inModal<frmVendors>(work);
    r.trigger("mnuVendors");
}

// A window the main window's menu item shows beside itself (the tape and LP copy windows): the
// work is done in it, then it is left.
template <typename Window> void inWindowOf(Run &r, const char *item, const std::function<void(Window &)> &work)
{
    // These windows are not shown modally: the item returns with the window still open, and it is
    // then found among the top-level windows.
    r.trigger(item);
    // A QPointer becomes null if the window deletes itself while the work runs, so both Return and
    // delete are skipped in that case.
    QPointer<Window> window = shownWindow<Window>();
    QVERIFY(window);
    work(*window);
    if (window)
        window->Return();
    delete window;
}

// The DVD window shown, a command run in it while the catalogue refuses, the window left.
void refusedInDvds(Run &r, const std::function<void(frmDVDFile &)> &command)
{
    // Only the command runs under the refusal; the window opens and is left outside it.
    inDvds(r, [&r, command](frmDVDFile &w) {
        r.refused([&] { command(w); });
        w.Return();
    });
}

// Runs a report of the main window's report menu, printed.
void printReport(Run &r, const QString &name)
{
    // Chooses the report by its listed name, prints it under the refusal and then leaves the
    // report menu; the menu opens modally through the print item.
    r.inModal<frmReports>([&r, name](frmReports &menu) {
        menu.cboReportNames->setCurrentIndex(menu.cboReportNames->findText(name));
        r.refused([&] { menu.mnuPrint_Click(); });
        menu.mnuReturn_Click();
    });
    r.trigger("mnuPrint");
}

const QList<Command> &Commands()
{
    // A command's index in this list is the test row's data, so both sides read the same static
    // list.
    static const QList<Command> commands{
        {"main window", "load", [](Run &r) { r.refused([&] { r.main(); }); }},
        {"main window", "load, update check due",
         [](Run &r) {
             // Automatic checks are switched on and made due, so loading runs an update check
             // under the refusal.
             updateCheckDue(true);
             r.refused([&] { r.main(); });
         }},
        {"main window", "move",
         [](Run &r) {
             // Loaded before the refusal starts, so only the move is refused.
             r.main();
             r.refused([&] { r.main().RecordData(DataActionNext); });
         }},
        {"main window", "sort by artist", [](Run &r) { refusedItem(r, "mnuView_2"); }},
        {"main window", "view by type", [](Run &r) { refusedItem(r, "mnuViewType"); }},
        {"main window", "new, save",
         [](Run &r) {
             // Under the refusal the save must keep the typed title on screen. storedBySave then
             // saves the same album once the catalogue serves again.
             typeNewAlbum(r);
             r.refused([&] { r.trigger("mnuSave"); });
             expectTyped(r.main(), "txtTitle", QStringLiteral("Typed"));
         },
         Reaches::AddedColumns, storedBySave},
        {"main window", "modify, save",
         [](Run &r) {
             // Modify on the album shown; the changed title must stay on screen after the refused
             // save.
             r.trigger("mnuModify");
             box(r.main(), "txtTitle")->setText(QStringLiteral("Typed"));
             markChanged(r.main());
             r.refused([&] { r.trigger("mnuSave"); });
             expectTyped(r.main(), "txtTitle", QStringLiteral("Typed"));
         },
         Reaches::AddedColumns},
        {"main window", "delete", [](Run &r) { refusedItem(r, "mnuDelete"); }},
        {"main window", "find",
         [](Run &r) {
             // The queued answer is used by the search dialog that find first opens.
             r.searchFor(SearchCDTitle, QStringLiteral("Owl"));
             refusedItem(r, "mnuFindFirst");
         }},
        {"main window", "find a track",
         [](Run &r) {
             r.searchFor(SearchSelectionName, QStringLiteral("Moth"));
             refusedItem(r, "mnuFindFirst");
         }},
        {"main window", "find next",
         [](Run &r) {
             r.searchFor(SearchArtistComposer, QStringLiteral("e"));
             // The first find runs before the refusal; only find next is refused.
             r.trigger("mnuFindFirst");
             refusedItem(r, "mnuFindNext");
         }},
        {"main window", "UPC typed",
         [](Run &r) {
             typeNewAlbum(r);
             // Only the setting of the UPC text runs under the refusal; the album typed before it
             // must keep its title.
             r.refused([&] { box(r.main(), "txtUPCCode")->setText(QStringLiteral("012345678905")); });
             expectTyped(r.main(), "txtTitle", QStringLiteral("Typed"));
         }},
        {"main window", "UPC typed digit by digit, then Tab",
         [](Run &r) {
             typeNewAlbum(r);
             QLineEdit *upc = box(r.main(), "txtUPCCode");
             // Real keystrokes need the window to be active and the focus to be in the UPC box, so
             // both are checked before typing.
             r.main().activateWindow();
             QVERIFY(QTest::qWaitForWindowActive(&r.main()));
             QCOMPARE(QApplication::focusWidget(), upc);
             r.refused([&] {
                 // Types the twelve digits and a Tab; the Tab moves the focus on, which makes the
                 // box's leave run.
                 KeyboardTypist::type(QStringLiteral("012345678905\t"), 0, 20);
                 QTRY_VERIFY(!upc->hasFocus());
                 // The box's leave, queued once the focus has gone on.
                 QCoreApplication::processEvents();
             });
             expectTyped(r.main(), "txtUPCCode", QStringLiteral("012345678905"));
             expectTyped(r.main(), "txtTitle", QStringLiteral("Typed"));
         }},
        {"main window", "UPC left",
         [](Run &r) {
             typeNewAlbum(r);
             // Nine digits are set before the refusal starts; the change to ten digits and the
             // leave then run under it.
             box(r.main(), "txtUPCCode")->setText(QStringLiteral("012345678"));
             r.refused([&] {
                 box(r.main(), "txtUPCCode")->setText(QStringLiteral("0123456789"));
                 leave(box(r.main(), "txtUPCCode"));
             });
             expectTyped(r.main(), "txtTitle", QStringLiteral("Typed"));
         }},
        {"main window", "UPC of 13 digits left",
         [](Run &r) {
             typeNewAlbum(r);
             r.refused([&] {
                 // Thirteen digits, set and left under the refusal.
                 box(r.main(), "txtUPCCode")->setText(QStringLiteral("0012345678905"));
                 leave(box(r.main(), "txtUPCCode"));
             });
             expectTyped(r.main(), "txtTitle", QStringLiteral("Typed"));
         }},
        {"main window", "UPC typed in Modify",
         [](Run &r) {
             r.main();
             // The UPC change here is made in Modify, on the stored album, not on a new one.
             r.trigger("mnuModify");
             box(r.main(), "txtTitle")->setText(QStringLiteral("Typed"));
             r.refused([&] { box(r.main(), "txtUPCCode")->setText(QStringLiteral("071234567890")); });
             expectTyped(r.main(), "txtTitle", QStringLiteral("Typed"));
         }},
        {"main window", "tracks page",
         [](Run &r) {
             r.main();
             // Switching to the tracks page is the step under the refusal.
             r.refused([&] { PageTabs(r.main())->setCurrentIndex(PageTracks); });
         }},
        {"main window", "album with a purchase row shown",
         [](Run &r) {
             showInTitleOrder(r, QStringLiteral("A100"));
             // Moving away from A100 and back reads its purchase rows again while MyCDs' Review
             // column is renamed away.
             r.refused([&] {
                 r.main().RecordData(DataActionNext);
                 r.main().RecordData(DataActionPrevious);
             });
             expectTyped(r.main(), "txtCDNumber", QStringLiteral("A100"));
             // A purchase row that could not be read whole is not offered to be changed.
             QCOMPARE(RecordCountOf(PageMyCDs), 0);
         },
         Reaches::ItsColumn, nullptr, {"MyCDs", "Review"}},
        {"main window", "album with tracks shown",
         [](Run &r) {
             // A track is given to A200 so that moving to it reads CDTitles while NewTrackTime is
             // renamed away.
             r.fixture().exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                             "NewTrackTime) VALUES ('A200', 1, 1, 'Rain', '00:02:00')"));
             showInTitleOrder(r, QStringLiteral("A100"));
             // In title order, A200 comes just before A100.
             r.refused([&] { r.main().RecordData(DataActionPrevious); });
             expectTyped(r.main(), "txtCDNumber", QStringLiteral("A200"));
             // Tracks that could not be read are not shown, nor are the album's before.
             QCOMPARE(NamedChild<QTableView>(r.main(), QStringLiteral("grdTracks"))->model()->rowCount(), 0);
             QCOMPARE(RecordCountOf(PageTracks), 0);
         },
         Reaches::ItsColumn, nullptr, {"CDTitles", "NewTrackTime"}},
        {"main window", "find a conductor in the albums read again",
         [](Run &r) {
             r.main();
             r.searchFor(SearchConductor, QStringLiteral("Karl"));
             r.refused([&] {
                 // The albums are read again in title order and searched for a conductor while
                 // ZORVAK's Conductor column is renamed away.
                 r.trigger("mnuView_1");
                 r.trigger("mnuFindFirst");
             });
             // The search is over: no hourglass, nor its status, stays behind.
             QVERIFY(!r.fixture().messages.hourglass);
             QVERIFY(StatusText(r.main()) != QLatin1String("Searching..."));
         },
         Reaches::ItsColumn, nullptr, {"ZORVAK", "Conductor"}},
        {"main window", "check for updates", [](Run &r) { refusedWhileTyping(r, "mnuUpdateCheck"); },
         Reaches::VersionRowOnly},
        {"main window", "enable automatic updates",
         [](Run &r) {
             // Automatic checks are off and a check is due, so switching them on is the step under
             // the refusal.
             updateCheckDue(false);
             refusedWhileTyping(r, "mnuAutoUpdate");
         },
         Reaches::VersionRowOnly},
        {"report menu", "print", [](Run &r) { printReport(r, QStringLiteral("CD Library by Title")); }},
        {"report menu", "CDs without artwork", [](Run &r) { printReport(r, QStringLiteral("CDs without Artwork")); },
         Reaches::AddedColumns},
        {"report menu", "tape liner", [](Run &r) { printReport(r, QStringLiteral("Cassette Tape Liner")); }},
        {"report menu", "fiscal-year dates",
         [](Run &r) {
             // The control database's row for report 7 of the main menu is given its date settings
             // before the menu opens. Choosing that report in the list is then the step under the
             // refusal.
             gControlDB->Execute(QStringLiteral("UPDATE Reports SET DateRange = 45, UseStartDate = -1 "
                                                "WHERE ReportForm = 'MainMenu' AND ReportNumber = 7"));
             r.inModal<frmReports>([&r](frmReports &menu) {
                 const int index = menu.cboReportNames->findText(QStringLiteral("CD Library by Title"));
                 r.refused([&] { menu.cboReportNames->setCurrentIndex(index); });
                 menu.mnuReturn_Click();
             });
             r.trigger("mnuPrint");
         }},
        {"DVD", "load",
         [](Run &r) {
             r.main();
             // Opening the DVD window is itself refused; afterwards no modal window may stay
             // listed as shown.
             r.refused([&] { inDvds(r, [](frmDVDFile &w) { w.Return(); }); });
             QVERIFY(r.fixture().windows.shownModal.isEmpty());
         }},
        {"DVD", "move", [](Run &r) { refusedInDvds(r, [](frmDVDFile &w) { w.RecordData(DataActionLast); }); }},
        {"DVD", "new, save",
         [](Run &r) {
             inDvds(r, [&r](frmDVDFile &w) {
                 w.mnuNew_Click();
                 // The UPC is filled in before the refused save of the typed title.
                 w.txtUPCCode->setText(QStringLiteral("222"));
                 saveRefused(r, w, w.txtTitle);
             });
         },
         Reaches::AddedColumnsNamed},
        {"DVD", "modify, save",
         [](Run &r) {
             inDvds(r, [&r](frmDVDFile &w) {
                 w.mnuModify_Click();
                 // Modify on the DVD shown; the stars field is the text typed before the save.
                 saveRefused(r, w, w.txtStars);
             });
         },
         Reaches::AddedColumnsNamed},
        {"DVD", "delete", [](Run &r) { refusedInDvds(r, [](frmDVDFile &w) { w.mnuDelete_Click(); }); }},
        {"DVD", "find",
         [](Run &r) {
             inDvds(r, [&r](frmDVDFile &w) {
                 // The search for a title runs under the refusal.
                 r.searchFor(DvdSearchTitle, QStringLiteral("Matrix"));
                 r.refused([&] { w.mnuFindFirst_Click(); });
                 // The list shown before stays to be browsed.
                 w.RecordData(DataActionLast);
                 QCOMPARE(w.txtTitle->text(), QStringLiteral("Zulu"));
                 w.Return();
             });
         }},
        {"DVD", "find next",
         [](Run &r) {
             inDvds(r, [&r](frmDVDFile &w) {
                 // The first find runs before the refusal; only find next is refused.
                 r.searchFor(DvdSearchStars, QStringLiteral("e"));
                 w.mnuFindFirst_Click();
                 r.refused([&] { w.mnuFindNext_Click(); });
                 w.Return();
             });
         }},
        {"DVD", "find a star",
         [](Run &r) {
             inDvds(r, [&r](frmDVDFile &w) {
                 // The stars search runs while the DVDs' Stars column is renamed away.
                 r.searchFor(DvdSearchStars, QStringLiteral("Keanu"));
                 r.refused([&] { w.mnuFindFirst_Click(); });
                 w.Return();
             });
         },
         Reaches::ItsColumn, nullptr, {"DVDs", "Stars"}},
        {"DVD", "view by type", [](Run &r) { refusedInDvds(r, [](frmDVDFile &w) { w.mnuViewType_Click(); }); }},
        {"DVD", "UPC left",
         [](Run &r) {
             inDvds(r, [&r](frmDVDFile &w) {
                 // A new DVD with a title and a UPC typed in; only leaving the UPC box runs under
                 // the refusal.
                 w.mnuNew_Click();
                 w.txtTitle->setText(QStringLiteral("Typed"));
                 w.txtUPCCode->setText(QStringLiteral("012345678905"));
                 r.refused([&] { leave(w.txtUPCCode); });
                 expectTyped(w, "txtTitle", QStringLiteral("Typed"));
                 // Queued for the box that Return shows about the unsaved new DVD.
                 r.fixture().messages.answer(vbYes);
                 w.Return();
             });
         }},
        {"stores", "load",
         [](Run &r) {
             r.main();
             // Opening the stores window is refused; no modal window may stay listed as shown.
             r.refused([&] { inStores(r, [](frmVendors &w) { w.Return(); }); });
             QVERIFY(r.fixture().windows.shownModal.isEmpty());
         },
         Reaches::AddedColumnsNamed},
        {"stores", "new, save",
         [](Run &r) {
             inStores(r, [&r](frmVendors &w) {
                 w.mnuNew_Click();
                 // A new store with its source typed in, saved under the refusal.
                 saveRefused(r, w, w.txtSource);
             });
         },
         Reaches::AddedColumnsNamed},
        {"stores", "modify, save",
         [](Run &r) {
             inStores(r, [&r](frmVendors &w) {
                 w.mnuModify_Click();
                 saveRefused(r, w, w.txtSource);
             });
         },
         Reaches::AddedColumnsNamed},
        {"MP3 folders", "load",
         [](Run &r) {
             r.main();
             // The window is left as soon as it shows, in case it opens despite the refusal.
             r.inModal<frmMP3Directories>([](frmMP3Directories &w) { w.Return(); });
             r.refused([&] { NamedChild<QPushButton>(r.main(), QStringLiteral("cmdMP3Directories"))->click(); });
             // The refused opening must leave no modal window listed and the main window still
             // visible.
             QVERIFY(r.fixture().windows.shownModal.isEmpty() && r.main().isVisible());
         }},
        {"MP3 folders", "save",
         [](Run &r) {
             r.main();
             // The first folder box is the text typed before the refused save.
             r.inModal<frmMP3Directories>([&r](frmMP3Directories &w) { saveRefused(r, w, w.txtMP3Directory[0]); });
             NamedChild<QPushButton>(r.main(), QStringLiteral("cmdMP3Directories"))->click();
         }},
        {"tape", "load",
         [](Run &r) {
             refusedItem(r, "mnuCreateTape");
             // The tape window must not show when its opening is refused, and the main window must
             // stay visible.
             QVERIFY(!shownWindow<frmCreateTape>() && r.main().isVisible());
         }},
        {"tape", "existing tape",
         [](Run &r) {
             inWindowOf<frmCreateTape>(r, "mnuCreateTape", [&r](frmCreateTape &w) {
                 r.refused([&] {
                     // Choosing the existing-tape option and the first tape number are both
                     // refused.
                     w.optTapeMode[1]->click();
                     w.cboTapeNumber->setCurrentIndex(0);
                 });
                 // Queued for the box that Return shows when the tape window is left.
                 r.fixture().messages.answer(vbYes);
             });
         }},
        {"tape", "create",
         [](Run &r) {
             inWindowOf<frmCreateTape>(r, "mnuCreateTape", [&r](frmCreateTape &w) {
                 // The new-tape option, the first tape number and a title are set before the
                 // refusal; only Create is refused.
                 w.optTapeMode[0]->click();
                 w.cboTapeNumber->setCurrentIndex(0);
                 w.txtTitle[0]->setText(QStringLiteral("Typed"));
                 r.refused([&] { w.cmdCreate->click(); });
                 QCOMPARE(w.txtTitle[0]->text(), QStringLiteral("Typed"));
                 r.fixture().messages.answer(vbYes);
             });
         }},
        {"LP copy", "load",
         [](Run &r) {
             refusedItem(r, "mnuCreateCD");
             // The LP copy window must not show when its opening is refused, and the main window
             // must stay visible.
             QVERIFY(!shownWindow<frmCreateCD>() && r.main().isVisible());
         }},
        {"LP copy", "create",
         [](Run &r) {
             inWindowOf<frmCreateCD>(r, "mnuCreateCD", [&r](frmCreateCD &w) {
                 // A CD-R number and the first LP are chosen before the refusal; only Create is
                 // refused, and the number must stay.
                 w.txtCDRNumber->setText(QStringLiteral("CDR-1"));
                 w.cboLPNames->setCurrentIndex(0);
                 r.refused([&] { w.cmdCreate->click(); });
                 QCOMPARE(w.txtCDRNumber->text(), QStringLiteral("CDR-1"));
                 r.fixture().messages.answer(vbYes);
             });
         }},
    };
    return commands;
}

} // namespace

// Each row carries the refusal and the command's index in Commands() as ints. Rows are titled as
// "refusal: window, command".
void WindowCommandTests::windowCommands_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("command");
    // The rows are dealt out to tests that run side by side: each waits for its refusal, mostly
    // idle.
    for (const auto &[refusal, name] : refusals())
        for (qsizetype i = 0; i < Commands().size(); ++i)
            if (RunsUnder(refusal, Commands().at(i)) && NextRowIsThisShards())
                QTest::addRow("%s: %s, %s", name, Commands().at(i).window, Commands().at(i).command)
                    << int(refusal) << int(i);
}

// Runs one row: prepares the Run, runs the command, then checks the command's outcome and, if the
// command has one, its onceBack check.
void WindowCommandTests::windowCommands()
{
    QFETCH(int, refusal);
    QFETCH(int, command);
    const MariaDbServer server = MariaDbServer::fromEnvironment();
    // Only the server refusals need a MariaDB server; the file refusals run without one.
    if (!OnFile(CatalogueRefusal(refusal)))
        ZV_REQUIRE_MARIADB(server);
    // The German row is skipped, with the probe's reason, when the server cannot give German
    // messages.
    if (CatalogueRefusal(refusal) == CatalogueRefusal::ColumnsGoneInGerman)
        if (const QString reason = NoGermanMessages(server); !reason.isEmpty())
            QSKIP(qPrintable(QStringLiteral("the test server gives no messages in German (lc_messages 'de_DE'): ") +
                             reason));
    // The command's column is passed to the Run; it is empty except for the ItsColumn commands.
    Run r(CatalogueRefusal(refusal), server, Commands().at(command).column);
    QString error;
    QVERIFY2(r.prepare(&error), qPrintable(error));
    try {
        Commands().at(command).run(r);
    } catch (const ProgramEnded &) {
        // refused catches an ending of the program under the refusal, so an ending that reaches
        // this point happened outside it.
        QFAIL(qPrintable(QStringLiteral("the program ended outside the command: ") + r.shownTexts()));
    }
    const QString boxes = r.boxTexts().join(QStringLiteral("\n--\n"));
    QVERIFY2(!r.ended(), qPrintable(boxes));
    // Exactly one box must say the refusal; the boxes' texts are printed on failure.
    QVERIFY2(r.refusalBoxes() == 1, qPrintable(boxes));
    // Taken after the refusal is lifted, so renamed tables and columns must be back and nothing
    // the refused command did may have changed a row.
    QCOMPARE(r.snapshot(), r.before());
    if (const auto &onceBack = Commands().at(command).onceBack)
        onceBack(r);
}

} // namespace zorvaks::test
