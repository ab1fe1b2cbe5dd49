// The main window's Tools items that open the tape and LP copy windows: the album they work on,
// the main window stepping aside, and its own state when it comes back.
#include "cdcatalogue/cdpage.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "mainmenufixture.h"
#include "recordings/frmcreatecd.h"
#include "recordings/frmcreatetape.h"
#include "testmain.h"
#include "windowcontrols.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Scans the application's top-level widgets and returns the first one of type Window whose frame
// is not unloaded, or null if there is none; the QPointer turns null if that window is destroyed
// before the test deletes it.
template <typename Window> QPointer<Window> openWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(top); window && !window->frame().unloaded())
            return window;
    return nullptr;
}

} // namespace

class TestMainMenuRecordings : public QObject {
    Q_OBJECT
private:
    // Rebuilt in init and released in cleanup, so each test starts from a fresh main window and
    // freshly added albums.
    std::unique_ptr<MainMenuFixture> m_fixture;

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainMenuFixture>();
        m_fixture->addAlbums();
    }
    void cleanup() { m_fixture.reset(); }

    void tapeWindowWorksOnTheAlbumShown()
    {
        MainMenu &w = m_fixture->load();
        w.show();
        // The album number is read with the tracks page current, and this is the value the tape
        // window is expected to take.
        PageTabs(w)->setCurrentIndex(PageTracks);
        const QString cdNumber = NamedChild<QLineEdit>(w, "txtCDNumber")->text();
        MainAction(w, "mnuCreateTape")->trigger();
        QPointer<frmCreateTape> tape = openWindow<frmCreateTape>();
        QVERIFY(tape);
        // The tape window works on the album number held in the global, which must equal the
        // number the main window showed.
        QCOMPARE(gCurrentCDNumber, cdNumber);
        QVERIFY(w.isHidden());
        // The first title button fills the first title box with the composer sort text, ": " and
        // the album title; for example, "Bach" and "Mass" give "Bach: Mass".
        QTest::mouseClick(tape->cmdTitle[0], Qt::LeftButton);
        QCOMPARE(tape->txtTitle[0]->text(),
                 NamedChild<QLineEdit>(w, "txtCompSort")->text() + ": " + NamedChild<QLineEdit>(w, "txtTitle")->text());

        // The answer is queued before Return is called. With Yes, the main window must come back
        // in view mode with no changes pending.
        m_fixture->messages.answer(vbYes);
        tape->Return();
        QVERIFY(w.isVisible());
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeView));
        QVERIFY(!gDataChanged);
        // Deleting through the QPointer does nothing if the window is already gone.
        delete tape;
    }

    void lpWindowOpensFromTheToolsMenu()
    {
        MainMenu &w = m_fixture->load();
        w.show();
        MainAction(w, "mnuCreateCD")->trigger();
        QPointer<frmCreateCD> lp = openWindow<frmCreateCD>();
        QVERIFY(lp);
        QVERIFY(w.isHidden());
        lp->Return();
        QVERIFY(w.isVisible());
        delete lp;
    }
};

ZV_TEST_MAIN(TestMainMenuRecordings)
#include "tst_mainmenurecordings.moc"
