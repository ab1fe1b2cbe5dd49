/*
 * Checks SameQtRelease, which compares the Qt version the program runs on with the one it was
 * built with. The data table expects true only for the identical, non-empty full version; a patch
 * level either way, another minor or major version, a shorter form, a pre-release suffix or an
 * empty version all count as different.
 */
#include "platform/qtbuild.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

class TestQtBuild : public QObject {
    Q_OBJECT
private slots:
    void sameRelease_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("built");
        QTest::addColumn<bool>("same");
        QTest::newRow("the build's own") << "6.4.2" << "6.4.2" << true;
        QTest::newRow("a patch release later") << "6.4.3" << "6.4.2" << false;
        QTest::newRow("a patch release earlier") << "6.4.1" << "6.4.2" << false;
        QTest::newRow("another minor version") << "6.5.2" << "6.4.2" << false;
        // 6.10.0 and 6.1.0 begin with the same text, so a check on leading characters alone could
        // not tell these two minor versions apart.
        QTest::newRow("two-digit minor, not a prefix") << "6.10.0" << "6.1.0" << false;
        QTest::newRow("another major version") << "7.4.2" << "6.4.2" << false;
        QTest::newRow("the release less its patch level") << "6.4" << "6.4.2" << false;
        QTest::newRow("a pre-release of it") << "6.4.2-rc1" << "6.4.2" << false;
        QTest::newRow("no version running") << "" << "6.4.2" << false;
        // Two empty strings are equal text, yet the expected result is false, so an unknown
        // version never passes as the build's own.
        QTest::newRow("neither a version") << "" << "" << false;
    }
    void sameRelease()
    {
        QFETCH(QString, running);
        QFETCH(QString, built);
        QFETCH(bool, same);
        QCOMPARE(SameQtRelease(running, built), same);
    }
};

ZV_TEST_GUILESS_MAIN(TestQtBuild)
#include "tst_qtbuild.moc"
