#pragma once
// The main window. It stays loaded for the program's whole life; its controls serve the whole
// program (the icon store, the web, mail and media controls, the database labels).
#include "core/mainwindow.h"
#include "platform/iconstore.h"

#include <QMainWindow>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QFrame;
class QTabWidget;

namespace zorvaks {

class Inet;
class MciControl;

class MainMenu : public QMainWindow, public IMainWindow {
    Q_OBJECT
public:
    explicit MainMenu(QWidget *parent = nullptr);
    ~MainMenu() override;

    // IMainWindow
    QWidget *widget() override { return this; }
    void load() override;
    void setDatabaseLabel(int index, const QString &caption) override;
    QString databaseLabel(int index) const override;
    void showMainWindow() override;
    Inet &inet() override { return *Inet1; }
    bool networkDatabaseOptionChecked() const override;
    const IconStore &pictureStore() const override { return imgPicture; }

    // Pages of the window (CD information, tracks, purchase data).
    QTabWidget *tabPages = nullptr;

    // Foot of the window: kind of database (right-aligned) and its location (left-aligned).
    std::array<QLabel *, 2> lblDatabase{};

    // Hidden menu "Database".
    QMenu *mnuDatabase = nullptr;
    std::array<QAction *, 3> mnuDatabaseOption{};

    // Help menu.
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpContents = nullptr;
    QAction *mnuDocument = nullptr;
    QAction *mnuReleaseContents = nullptr;
    QAction *mnuWeb1 = nullptr;
    QAction *mnuWeb2 = nullptr;
    QAction *mnuSupport = nullptr;
    QAction *mnuUpdateCheck = nullptr;
    QAction *mnuAutoUpdate = nullptr;
    QAction *mnuAbout = nullptr;

    // Hidden frame holding the program's picture store.
    QFrame *fraImages = nullptr;
    IconStore imgPicture;

    // Controls hosted for the whole program.
    Inet *Inet1 = nullptr;
    MciControl *MMControl1 = nullptr;

    // Cover picture and the image and label arrays beside it.
    QLabel *imgFrontCover = nullptr;
    std::array<QLabel *, 2> imgMore{};
    std::array<QLabel *, 2> lblMore{};

private:
    void buildMenus();
    void connectHelpItems();
    void buildFoot();
};

// Registers the main window with the core so that its first use creates it.
void RegisterMainMenu();

} // namespace zorvaks
