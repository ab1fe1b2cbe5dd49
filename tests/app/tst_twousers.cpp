// Two users of one catalogue file, as they meet: the program started through its real start-up on
// a fresh copy of the delivered program folder shows an album; another copy of the program, on
// the same file, saves a new title for it through the same database layer; this copy, opened
// earlier, changes only the label and saves. The other user's title is never lost without a word.
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/cdpage.h"
#include "editchecks.h"
#include "framework/frameworkglobals.h"
#include "journey.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "testmain.h"

#include <QLineEdit>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// The other copy's save of the album's title: its own connection and album recordset, the row
// written as the main window's save writes it.
void otherCopySavesTitle(const QString &connectString, const QString &cdNumber, const QString &title)
{
    Connection connection;
    connection.Open(connectString);
    Recordset albums;
    albums.Open(QStringLiteral("SELECT * FROM ZORVAK ORDER BY Title, [Artist/Composer]"), connection, adOpenKeyset,
                adLockOptimistic);
    albums.Find(QStringLiteral("CDNumber = '%1'").arg(cdNumber));
    RowValues row;
    row.columns = {{QStringLiteral("Title"), title}, {QStringLiteral("ArticleTitle"), QVariant()}};
    WriteRow(albums, connection, row, false);
}

} // namespace

class TestTwoUsers : public QObject {
    Q_OBJECT

private slots:
    void olderScreenNeverOverwritesUnseen()
    {
        ProgramJourney program;
        QVERIFY(program.start());
        MainMenu &w = program.window();
        showAlbum(w, QStringLiteral("A300"));
        w.mnuModify_Click();

        otherCopySavesTitle(program.connectString(), QStringLiteral("A300"), QStringLiteral("Their Title"));

        // This copy changes only the label: refused, said, kept on screen.
        w.cdInformation()->txtLabelName->setText(QStringLiteral("My Label"));
        markChanged(w);
        program.messages.clear();
        program.messages.answer(vbNo); // no disc to read now
        program.messages.answer(vbNo); // keep my changes on screen
        w.mnuSave_Click();
        const QString text = program.messages.last().text;
        QVERIFY2(text.startsWith(QStringLiteral("Another user has changed this record in the catalogue '") +
                                 program.catalogue() + u'\''),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Do you want to see the record as it is stored now?")));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
        QCOMPARE(w.cdInformation()->txtLabelName->text(), QStringLiteral("My Label"));
        QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
                 QStringLiteral("Their Title"));
        QCOMPARE(queryValue(QStringLiteral("SELECT Label FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
                 QStringLiteral("Blue Hour"));

        // The user asks to see the stored album, then makes the change on it: both changes kept.
        program.messages.clear();
        program.messages.answer(vbNo);
        program.messages.answer(vbYes);
        w.mnuSave_Click();
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
        QCOMPARE(w.cdInformation()->txtTitle->text(), QStringLiteral("Their Title"));
        QCOMPARE(w.cdInformation()->txtLabelName->text(), QStringLiteral("Blue Hour"));
        w.mnuModify_Click();
        w.cdInformation()->txtLabelName->setText(QStringLiteral("My Label"));
        markChanged(w);
        program.messages.clear();
        program.messages.answer(vbNo);
        w.mnuSave_Click();
        QCOMPARE(gReturnCode, 0);
        QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
                 QStringLiteral("Their Title"));
        QCOMPARE(queryValue(QStringLiteral("SELECT Label FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
                 QStringLiteral("My Label"));
    }
};

ZV_TEST_MAIN(TestTwoUsers)
#include "tst_twousers.moc"
