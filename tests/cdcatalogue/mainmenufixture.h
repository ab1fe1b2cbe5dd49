#pragma once
// The main window on a small catalogue, loaded as the start-up loads it: a fresh program folder
// with its control database, the catalogue connection (the delivered file, or a server given by
// its connection string), the shared recordsets, scripted message boxes and recorded windows.
//
// Albums, in title order (a Null title sorts first):
//   A400  (no title)              Bo     Classical
//   A200  A Apple Orchard         Mira   Rock
//   A100  The Night Garden        Zed    Jazz   UPC 012345678905, purchase row, cover file
//   A300  An Owl                  Abel   Jazz
#include "cdcatalogue/mainmenu.h"
#include "core/mainwindow.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testprogramfolder.h"

#include <QString>
#include <QTabWidget>
#include <QVariantList>
#include <memory>

namespace zorvaks::test {

class MainMenuFixture {
public:
    // An empty connection string: the delivered catalogue file of the program folder.
    explicit MainMenuFixture(const QString &connectString = QString());
    ~MainMenuFixture();

    // Adds the four albums, their tracks and the purchase row.
    void addAlbums();
    // Runs a statement (Jet dialect, rewritten for the back end) with bound values.
    void exec(const QString &sql, const QVariantList &values = {});
    // Creates the window and runs its load and first activation.
    MainMenu &load();

    MainMenu &window() { return *m_window; }
    const TestProgramFolder &folder() const { return m_folder; }
    ScriptedMessages messages;
    RecordingWindows windows;

private:
    TestProgramFolder m_folder;
    std::unique_ptr<MainMenu> m_window;
};

// The fixture's window, loaded already, as the program's main window (MainWindow()) while the
// object lives: the windows it opens take their toolbar pictures from it.
class LoadedMainWindow : public IMainWindow {
public:
    explicit LoadedMainWindow(MainMenu &window);
    ~LoadedMainWindow() override;
    LoadedMainWindow(const LoadedMainWindow &) = delete;
    LoadedMainWindow &operator=(const LoadedMainWindow &) = delete;

    QWidget *widget() override { return &m_window; }
    void setDatabaseLabel(int index, const QString &caption) override { m_window.setDatabaseLabel(index, caption); }
    QString databaseLabel(int index) const override { return m_window.databaseLabel(index); }
    void showMainWindow() override { m_window.showMainWindow(); }
    Inet &inet() override { return m_window.inet(); }
    bool networkDatabaseOptionChecked() const override { return m_window.networkDatabaseOptionChecked(); }
    const IconStore &pictureStore() const override { return m_window.pictureStore(); }

private:
    MainMenu &m_window;
};

// The text panel of the window's status bar.
QString StatusText(const MainMenu &window);
// The tabs of the window's pages.
QTabWidget *PageTabs(const MainMenu &window);
// Runs a statement (Jet dialect, rewritten for the back end) with bound values on the catalogue.
void ExecOnCatalogue(const QString &sql, const QVariantList &values = {});
// The albums above on the open catalogue, with their tracks, the two stores, the purchase row and
// the cover file in the program folder's Graphics folder (which must exist).
void AddFixtureAlbums(const QString &programFolder);

} // namespace zorvaks::test
