// The start-up window.
#include "core/appglobals.h"
#include "corewindows/splashscreen.h"
#include "framework/statusbar.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

using namespace zorvaks;

class TestSplashScreen : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a raw maker field with its display form: each semicolon becomes " *" and any
    // blanks after it stay, so "Works;Mill Road" shows as "Works *Mill Road", and a field without
    // a semicolon comes back as it was.
    void makerField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("blanks after the separators kept") << "Tolvi Works; 14 Harrow Lane;  Brackley"
                                                          << "Tolvi Works * 14 Harrow Lane *  Brackley";
        QTest::newRow("no blanks") << "Tolvi Works;Mill Road"
                                   << "Tolvi Works *Mill Road";
        QTest::newRow("one part") << "Tolvi Works"
                                  << "Tolvi Works";
    }
    void makerField()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QCOMPARE(SplashCompanyText(field), shown);
    }

    void showsTitleAndMaker()
    {
        // Lives for the whole test so the splash is built inside a prepared program folder.
        test::TestProgramFolder folder;
        SplashScreen splash;
        QCOMPARE(splash.windowTitle(), gProgramTitle + " - ");
        QCOMPARE(splash.SubTitle->text(), gProgramTitle + " ");
        QCOMPARE(splash.CompanyName->text(), SplashCompanyText(CompanyField()));
        // The test folder's maker field holds at least one semicolon, so its shown form must carry
        // the separator.
        QVERIFY(splash.CompanyName->text().contains(" *"));
        QVERIFY(splash.StatusBar1->isHidden());
        QVERIFY(!splash.imgBackground->pixmap().isNull());
        // Set up to its fixed size; the picture spans the window.
        QCOMPARE(splash.size(), QSize(9630 / 15, 7260 / 15));
        QCOMPARE(splash.imgBackground->width(), splash.width());
    }
};

ZV_TEST_MAIN(TestSplashScreen)
#include "tst_splashscreen.moc"
