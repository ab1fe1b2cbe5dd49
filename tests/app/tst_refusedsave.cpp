// A save the catalogue file refuses, as a user meets it: the program started through its real
// start-up on a fresh copy of the delivered program folder, then an album changed and saved while
// the file is read-only, held locked by another program, or deleted. The window, the mode and the
// entries stay; nothing is written; the message names the catalogue.
#include "cdcatalogue/cdpage.h"
#include "editchecks.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "journey.h"
#include "platform/messages.h"
#include "testmain.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <optional>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Another program writing to the file at this moment.
class OtherWriter {
public:
    explicit OtherWriter(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(path);
        m_locked = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~OtherWriter()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("other"), false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    bool locked() const { return m_locked; }

private:
    bool m_locked = false;
};

} // namespace

class TestRefusedSave : public QObject {
    Q_OBJECT

private slots:
    void readOnlyCatalogueOffersNoEdit()
    {
        ProgramJourney program;
        QVERIFY(program.start(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        MainMenu &w = program.window();
        for (const char *command : {"new", "modify", "delete", "save"})
            QVERIFY2(!ToolbarButton(&w, QLatin1String(command))->isEnabled(), command);
        for (const char *item : {"mnuNew", "mnuModify", "mnuDelete"})
            if (auto *action = w.findChild<QAction *>(QLatin1String(item)))
                QVERIFY2(!action->isEnabled(), item);
    }

    void saveRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        QTest::newRow("read-only file") << "read-only" << "' is read-only";
        QTest::newRow("locked by another program") << "locked" << "' is in use by another program";
        QTest::newRow("file deleted while open") << "deleted" << "' is no longer there";
    }
    void saveRefused()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        ProgramJourney program;
        QVERIFY(program.start(fault == u"read-only" ? QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                    : QFileDevice::Permissions()));
        MainMenu &w = program.window();
        showAlbum(w, QStringLiteral("A300"));
        const QVariant stored = queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'"));
        // Modify as its command does (on a read-only file it is not offered; a script can still).
        w.mnuModify_Click();
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
        std::optional<OtherWriter> other;
        if (fault == u"locked") {
            other.emplace(program.catalogue());
            QVERIFY(other->locked());
        } else if (fault == u"deleted") {
            QVERIFY(QFile::rename(program.catalogue(), program.catalogue() + QStringLiteral(".moved")));
        }
        program.changeTitleAndSave(QStringLiteral("Not stored"));
        const QString text = program.messages.last().text;
        QVERIFY2(text.startsWith(QStringLiteral("The catalogue ")) && text.contains(program.catalogue() + said),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("still on screen")));
        QCOMPARE(program.messages.boxes.size(), 2); // the disc question, then this
        QVERIFY(w.isVisible());
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
        QCOMPARE(w.cdInformation()->txtTitle->text(), QStringLiteral("Not stored"));
        other.reset();
        if (fault == u"deleted")
            QVERIFY(QFile::rename(program.catalogue() + QStringLiteral(".moved"), program.catalogue()));
        QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")), stored);
        if (fault != u"locked")
            return;
        // Once the other program is done, the same edit saves.
        program.messages.clear();
        program.messages.answer(vbNo);
        w.mnuSave_Click();
        QCOMPARE(gReturnCode, 0);
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
        QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
                 QStringLiteral("Not stored"));
    }
};

ZV_TEST_MAIN(TestRefusedSave)
#include "tst_refusedsave.moc"
