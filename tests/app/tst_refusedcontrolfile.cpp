// The control file held by another program, damaged, or replaced by another database (one without
// its tables, told as a damaged file) while the program runs. Each reading of it (the entries'
// check at Save, the field rules of a window that opens, the report menu, the database window's
// list of drivers) ends in one message that names the file and what is wrong; the program goes
// on, the album being typed in the main window stays on screen, and once the file is itself again
// Save stores the album. A window that holds its rules already keeps them.
#include "cataloguefault.h"
#include "cdcatalogue/mainmenu.h"
#include "core/controldb.h"
#include "corewindows/frmdatabase.h"
#include "dvd/frmdvdfile.h"
#include "editchecks.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/windowseams.h"
#include "mainmenufixture.h"
#include "platform/messages.h"
#include "runlogtext.h"
#include "testmain.h"
#include "windowcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <memory>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

QLineEdit *box(QWidget &window, const char *name)
{
    return NamedChild<QLineEdit>(window, QString::fromLatin1(name));
}

// The first column of the first row of a query on a database file, read through a connection of
// the test's own; Null without a row.
QVariant valueIn(const QString &file, const QString &sql)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-reading"));
        db.setDatabaseName(file);
        QSqlQuery query(db);
        if (db.open() && query.exec(sql) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-reading"));
    return value;
}

// One table of the control file damaged in place: its first page overwritten, and the file's
// change counter moved on, so that the program's connection reads the page afresh. Undone when
// the object goes.
class DamagedTable {
public:
    DamagedTable(const QString &path, const QString &table) : m_file(path)
    {
        const int page = valueIn(path, QStringLiteral("PRAGMA page_size")).toInt();
        const int root =
            valueIn(path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table)).toInt();
        m_at = qint64(page) * (root - 1);
        if (page <= 0 || root <= 1 || !m_file.open(QIODevice::ReadWrite) || !m_file.seek(m_at))
            qFatal("cannot damage the table %s", qPrintable(table));
        m_page = m_file.read(page);
        m_file.seek(24);
        m_counter = m_file.read(4);
        write(m_at, QByteArray(page, '\xff'));
        write(24, QByteArray::fromHex("7fffffff"));
    }
    ~DamagedTable()
    {
        write(m_at, m_page);
        write(24, m_counter);
    }
    DamagedTable(const DamagedTable &) = delete;
    DamagedTable &operator=(const DamagedTable &) = delete;

private:
    void write(qint64 at, const QByteArray &bytes)
    {
        m_file.seek(at);
        m_file.write(bytes);
        m_file.flush();
    }

    QFile m_file;
    qint64 m_at = 0;
    QByteArray m_page;
    QByteArray m_counter;
};

// The main window on the fixture's albums with a new album typed (its number and title), the
// windows it opens answered by the test.
class Typing {
public:
    Typing()
    {
        f.addAlbums();
        f.load();
        f.window().show();
        main = std::make_unique<LoadedMainWindow>(f.window());
        f.windows.onShowModal = [this](QWidget *shown) {
            if (modal)
                modal(shown);
            return 0;
        };
        trigger("mnuNew");
        box(f.window(), "txtCDNumber")->setText(QStringLiteral("N100"));
        box(f.window(), "txtTitle")->setText(QStringLiteral("Typed"));
        markChanged(f.window());
    }
    ~Typing()
    {
        main.reset();
        ResetWindowSeams();
    }

    QString controlFile() const { return f.folder().filePath(QStringLiteral("zorvaks.CFG")); }
    QString catalogue() const { return f.folder().filePath(QStringLiteral("ZorvaksDB.mdb")); }
    void trigger(const char *item) { MainAction(f.window(), QString::fromLatin1(item))->trigger(); }

    // The control file suffers the fault ("locked", "damaged", "damaged <table>", or "replaced" by
    // the catalogue copied over it) until release().
    void startFault(const QString &fault)
    {
        if (fault.startsWith(QLatin1String("damaged "))) {
            m_table = std::make_unique<DamagedTable>(controlFile(), fault.section(u' ', 1));
            return;
        }
        m_held = std::make_unique<CatalogueFault>(fault, controlFile(), catalogue());
        if (!m_held->error().isEmpty())
            qWarning("the fault could not be made: %s", qPrintable(m_held->error()));
    }
    void release()
    {
        m_held.reset();
        m_table.reset();
    }

    // Runs the work while the control file suffers the fault (none when empty: the work starts
    // it); false when the program ended.
    bool refused(const QString &fault, const std::function<void()> &work)
    {
        f.messages.clear();
        f.windows.shownModal.clear();
        if (!fault.isEmpty())
            startFault(fault);
        bool wentOn = true;
        try {
            work();
        } catch (const ProgramEnded &) {
            wentOn = false;
        }
        release();
        return wentOn;
    }

    // The texts of the boxes shown.
    QString shown() const
    {
        QStringList texts;
        for (const ShownBox &shownBox : f.messages.boxes)
            texts << shownBox.text;
        return texts.join(QStringLiteral("\n--\n"));
    }

    // The album typed is still on screen, being added, and not stored; then, the file being itself
    // again, Save stores it.
    void savedOnceFree()
    {
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeNew));
        QCOMPARE(box(f.window(), "txtCDNumber")->text(), QStringLiteral("N100"));
        QCOMPARE(box(f.window(), "txtTitle")->text(), QStringLiteral("Typed"));
        QVERIFY(valueIn(catalogue(), QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'N100'")).isNull());

        f.messages.clear();
        f.messages.answer(vbNo); // no disc to read its ID from now
        trigger("mnuSave");
        QCOMPARE(valueIn(catalogue(), QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'N100'")).toString(),
                 QStringLiteral("Typed"));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    }

    MainMenuFixture f;
    std::unique_ptr<LoadedMainWindow> main;
    // What is done in a window shown modally.
    std::function<void(QWidget *)> modal;

private:
    std::unique_ptr<CatalogueFault> m_held;
    std::unique_ptr<DamagedTable> m_table;
};

struct Reader {
    const char *name;
    std::function<void(Typing &)> read;
    bool opensWindow = false; // the window that read it shows all the same
};

void openReportMenu(Typing &)
{
    QString name = QStringLiteral("MainMenu");
    ShowReportMenu(name);
}

const QList<Reader> &Readers()
{
    static const QList<Reader> readers{
        {"save", [](Typing &t) { t.trigger("mnuSave"); }},
        {"DVD window opened", [](Typing &t) { t.trigger("mnuDVDs"); }},
        {"stores window opened", [](Typing &t) { t.trigger("mnuVendors"); }},
        {"tape window opened", [](Typing &t) { t.trigger("mnuCreateTape"); }},
        {"MP3 folders window opened",
         [](Typing &t) {
             NamedChild<QCheckBox>(t.f.window(), QStringLiteral("chkMP3"))->setChecked(true);
             NamedChild<QPushButton>(t.f.window(), QStringLiteral("cmdMP3Directories"))->click();
         }},
        {"report menu opened", openReportMenu},
        // The window opens without drivers to choose from, so that it can be left.
        {"database window opened",
         [](Typing &t) {
             t.modal = [](QWidget *shown) {
                 auto *window = qobject_cast<frmDatabase *>(shown);
                 QVERIFY(window);
                 QCOMPARE(window->cboDataProvider->count(), 0);
                 window->cmdReturn_Click();
             };
             ShowDatabaseWindow();
         },
         true},
    };
    return readers;
}

int readerNamed(const char *name)
{
    for (qsizetype i = 0; i < Readers().size(); ++i)
        if (qstrcmp(Readers().at(i).name, name) == 0)
            return int(i);
    qFatal("no reader %s", name);
}

} // namespace

class TestRefusedControlFile : public QObject {
    Q_OBJECT
private slots:
    void readingRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("reader");
        const QList<std::pair<const char *, const char *>> faults{
            {"locked", "Another program holds the file locked."},
            {"damaged", "The file is damaged: restore it from a backup"},
            {"replaced", "The file is damaged: restore it from a backup"}};
        for (const auto &[fault, reason] : faults)
            for (qsizetype i = 0; i < Readers().size(); ++i)
                QTest::addRow("%s, %s", fault, Readers().at(i).name) << fault << reason << int(i);
        // The menu's rules read, its table of reports not.
        QTest::addRow("Reports table damaged, report menu opened")
            << "damaged Reports"
            << "The report menu cannot open: its reports could not be read from" << readerNamed("report menu opened");
    }
    void readingRefused()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QFETCH(int, reader);
        Typing t;
        QVERIFY2(t.refused(fault, [&] { Readers().at(reader).read(t); }), qPrintable(t.shown()));
        QVERIFY2(t.f.messages.boxes.size() == 1, qPrintable(t.shown()));
        const QString text = t.f.messages.last().text;
        QVERIFY2(text.contains(QStringLiteral(" the control file '") + t.controlFile() + QStringLiteral("'. ")) &&
                     text.contains(reason),
                 qPrintable(text));
        QCOMPARE(t.f.windows.shownModal.size(), Readers().at(reader).opensWindow ? 1 : 0);
        t.savedOnceFree();
    }

    // A window that reads its rules again as it becomes the user's window once more keeps those it
    // read when it opened, without a word: the DVD window brought back over its own, the main
    // window come back to from it.
    void rulesReadBeforeAreKept_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("locked") << "locked";
        QTest::newRow("damaged") << "damaged";
        QTest::newRow("replaced") << "replaced";
    }
    void rulesReadBeforeAreKept()
    {
        QFETCH(QString, fault);
        Typing t;
        t.f.exec(QStringLiteral("INSERT INTO DVDs (UPCCode, Title, WideScreen, [B&W], BlueRay, Mono) "
                                "VALUES ('111', 'Matrix', -1, 0, 0, 0)"));
        int dvdRules = 0;
        t.modal = [&](QWidget *shown) {
            auto *window = qobject_cast<frmDVDFile *>(shown);
            QVERIFY(window);
            window->show();
            t.startFault(fault);
            window->Form_Activate();
            dvdRules = FieldRulesOf(window).count();
            window->Return();
        };
        const int mainRules = FieldRulesOf(&t.f.window()).count();
        QVERIFY(t.refused(QString(), [&] { t.trigger("mnuDVDs"); }));
        QVERIFY2(t.f.messages.boxes.isEmpty(), qPrintable(t.shown()));
        QCOMPARE(t.f.windows.shownModal, QStringList{"frmDVDFile"});
        QVERIFY(dvdRules > 0);
        QCOMPARE(FieldRulesOf(&t.f.window()).count(), mainRules);
        QCOMPARE(ReadRunLog().count(QStringLiteral(" could not read its field rules again from the control file ")), 2);
        t.savedOnceFree();
    }

    // The program's own window loads without its rules, said once; its next activation reads them.
    void mainWindowLoadsWithoutItsRules_data() { rulesReadBeforeAreKept_data(); }
    void mainWindowLoadsWithoutItsRules()
    {
        QFETCH(QString, fault);
        MainMenuFixture f;
        f.addAlbums();
        {
            CatalogueFault held(fault, f.folder().filePath(QStringLiteral("zorvaks.CFG")),
                                f.folder().filePath(QStringLiteral("ZorvaksDB.mdb")));
            try {
                f.load();
            } catch (const ProgramEnded &) {
                QFAIL(qPrintable(f.messages.last().text));
            }
        }
        QCOMPARE(f.messages.boxes.size(), 1);
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("The field rules of the main window could not be "
                                                                  "read from the control file '") +
                                                   f.folder().filePath(QStringLiteral("zorvaks.CFG")) + u'\''),
                 qPrintable(f.messages.last().text));
        QCOMPARE(FieldRulesOf(&f.window()).count(), 0);
        f.window().showMainWindow();
        QVERIFY(FieldRulesOf(&f.window()).count() > 0);
        QCOMPARE(f.messages.boxes.size(), 1);
    }
};

ZV_TEST_MAIN(TestRefusedControlFile)
#include "tst_refusedcontrolfile.moc"
