// The about box's lines, its licence button and its system information.
#include "buttonnames.h"
#include "core/appglobals.h"
#include "core/connectstring.h"
#include "core/settingsrow.h"
#include "corewindows/frmabout.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace zorvaks;

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void lines()
    {
        test::TestProgramFolder folder;
        gDatabaseVersion = "2.03.0003";
        gDatabaseLocation = "/home/ann/Music Data/";
        SplitCompanyName("Tolvi Works Software; 14 Harrow Lane; Brackley");
        frmAbout about;
        QCOMPARE(about.windowTitle(), "About Zorvaks Test");
        QCOMPARE(about.txtAbout->toPlainText().split('\n'),
                 (QStringList{"zorvaks - Zorvaks Test", "Version 2.03.0003 (01/02/2026)",
                              "Database last updated: (v2.03.0003) ", "Database location:     /home/ann/Music Data/"}));
        QCOMPARE(about.txtCopyright->toPlainText().split('\n'),
                 (QStringList{"Tolvi Works Software", "14 Harrow Lane", "Brackley"}));
        QVERIFY(about.lblWarning->text().isEmpty());
        QCOMPARE(about.cmdOkay->text(), "O K");
        QCOMPARE(about.cmdSystem->text(), "SYSTEM");
        // Shown, each box holds all of its lines, above the rule and apart from each other.
        about.show();
        // The scroll ranges and geometries are read only after the window is exposed and laid out.
        // A vertical maximum of 0 means every line fits without scrolling.
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        for (QPlainTextEdit *box : {about.txtAbout, about.txtCopyright})
            QVERIFY2(box->verticalScrollBar()->maximum() == 0, qPrintable(box->objectName()));
        QVERIFY(about.txtAbout->geometry().bottom() < about.txtCopyright->y());
        QVERIFY(about.txtCopyright->geometry().bottom() < about.findChild<QFrame *>(QStringLiteral("Line2"))->y());
        QVERIFY(about.cmdSystem->geometry().bottom() <= about.height());
        // A screen reader names both boxes and the picture.
        QCOMPARE(test::BadlyNamedControls(&about).join(u'\n'), QString());
    }

    // The inner scope destroys the first window before License.txt exists. The second window is
    // built after an empty file is written, which is already enough to show the EULA button.
    void licenceButtonOnlyWithLicenceText()
    {
        test::TestProgramFolder folder;
        {
            frmAbout about;
            QVERIFY(about.cmdEULA->isHidden());
        }
        QFile licence(folder.filePath("License.txt"));
        QVERIFY(licence.open(QIODevice::WriteOnly));
        licence.close();
        frmAbout about;
        QVERIFY(!about.cmdEULA->isHidden());
        QCOMPARE(about.cmdEULA->text(), "VIEW EULA");
    }

    // ScriptedMessages collects the boxes shown. One click must leave exactly one information box,
    // naming the kernel type and the Qt runtime version.
    void systemButtonShowsTheSystem()
    {
        test::TestProgramFolder folder;
        test::ScriptedMessages boxes;
        frmAbout about;
        QTest::mouseClick(about.cmdSystem, Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.last().icon(), int(vbInformation));
        QVERIFY(boxes.last().text.contains("Kernel: " + QSysInfo::kernelType()));
        QVERIFY(boxes.last().text.contains(QString::fromLatin1(qVersion())));
    }
};

ZV_TEST_MAIN(TestAbout)
#include "tst_about.moc"
