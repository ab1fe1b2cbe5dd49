// Which refused saves the windows take for a key already in the catalogue.
#include "framework/duplicaterecord.h"
#include "platform/vberror.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

class TestDuplicateRecord : public QObject {
    Q_OBJECT
private slots:
    void duplicateKey_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("duplicate");
        // A DuplicateKey error counts as a duplicate whatever its description says.
        QTest::newRow("3022") << int(VbErr::DuplicateKey) << "x" << true;
        // A ProviderFailure counts as a duplicate only when its text names a PRIMARY key
        // violation. The generic index text alone, in the next row, does not.
        QTest::newRow("server primary key") << int(VbErr::ProviderFailure) << "violation of PRIMARY key" << true;
        QTest::newRow("index text alone") << int(VbErr::ProviderFailure) << "Duplicate values in the index" << false;
        // Other errors, such as no current record, are never taken for duplicates.
        QTest::newRow("no current record") << int(VbErr::NoCurrentRecord) << "no current record" << false;
    }
    void duplicateKey()
    {
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(bool, duplicate);
        // Wraps each row's number and text in a VbError and compares IsDuplicateKey's verdict with
        // the expected one.
        QCOMPARE(IsDuplicateKey(VbError(number, description)), duplicate);
    }
};

ZV_TEST_GUILESS_MAIN(TestDuplicateRecord)
#include "tst_duplicaterecord.moc"
