/*
 * Builds a main window for the framework tests in which every control and menu action carries an
 * object name, so tests can reach it through the public pointer fields or by name. The constructor
 * creates most controls through add, which parents each one to the central widget, names it and
 * lays it out. Menu items come from menuItem, which gives each action the same text and object
 * name; most of them are then hidden. The status bar is optional, and item() finds any named
 * action, separators included.
 */
#pragma once
// A small data window for the framework tests: one control of each class, a control array, a
// frame holding a field, a toolbar, the File and Help menu items and a status bar.
#include "framework/statusbar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <array>

namespace zorvaks::test {

class TestDataWindow : public QMainWindow {
public:
    explicit TestDataWindow(const QString &name = QStringLiteral("frmRuleTest"), bool withStatusBar = true)
    {
        setObjectName(name);
        auto *central = new QWidget(this);
        auto *layout = new QVBoxLayout(central);
        txtTitle = add<QLineEdit>(layout, "txtTitle");
        txtNotes = add<QTextEdit>(layout, "txtNotes");
        cboType = add<QComboBox>(layout, "cboType");
        cboType->addItems({"Rock", "Jazz", "Folk"});
        // Adding items to an empty combo box makes the first one current, so the box is reset here
        // to start with no selection.
        cboType->setCurrentIndex(-1);
        lstStore = add<QListWidget>(layout, "lstStore");
        lstStore->addItems({"North", "South"});
        chkOwned = add<QCheckBox>(layout, "chkOwned");
        // Control-array members take an index suffix, here optFormat_0 and optFormat_1.
        for (std::size_t i = 0; i < optFormat.size(); ++i)
            optFormat[i] = add<QRadioButton>(layout, QStringLiteral("optFormat_%1").arg(i));
        cmdLookup = add<QPushButton>(layout, "cmdLookup");
        fraExtra = add<QGroupBox>(layout, "fraExtra");
        // txtExtra is made by hand rather than through add, so that its parent is the frame and
        // not the central widget.
        auto *frameLayout = new QVBoxLayout(fraExtra);
        txtExtra = new QLineEdit(fraExtra);
        txtExtra->setObjectName("txtExtra");
        frameLayout->addWidget(txtExtra);
        grdTracks = add<QTableWidget>(layout, "grdTracks");
        grdTracks->setRowCount(2);
        grdTracks->setColumnCount(2);
        for (std::size_t i = 0; i < txtTrack.size(); ++i)
            txtTrack[i] = add<QLineEdit>(layout, QStringLiteral("txtTrack_%1").arg(i));
        lblTitle = add<QLabel>(layout, "lblTitle");
        setCentralWidget(central);

        Toolbar1 = new QToolBar(this);
        Toolbar1->setObjectName("Toolbar1");
        addToolBar(Toolbar1);

        QMenu *file = menuBar()->addMenu("&File");
        // The File items exist so they can be found by name, but none of them shows.
        for (const char *item : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel", "mnuDelete", "mnuPrint", "mnuFind",
                                 "mnuFindNext", "mnuReturn", "mnuExit"})
            menuItem(file, item)->setVisible(false);
        mnuHelp = menuBar()->addMenu("&Help");
        mnuHelp->setObjectName("mnuHelp");
        // Only this item gets a text that differs from its object name.
        menuItem(mnuHelp, "mnuContents")->setText("Help &Topics");
        menuItem(mnuHelp, "mnuIndex")->setVisible(false);
        menuItem(mnuHelp, "mnuSearchHelp")->setVisible(false);
        // Separators are QActions too, so they are named here so that item() can find them.
        mnuHelp->addSeparator()->setObjectName("mnuD30");
        menuItem(mnuHelp, "mnuWeb1")->setVisible(false);
        menuItem(mnuHelp, "mnuWeb2")->setVisible(false);
        mnuHelp->addSeparator()->setObjectName("mnuD31");

        // Without a status bar StatusBar1 stays null.
        if (withStatusBar)
            setStatusBar(StatusBar1 = new StatusBar(this));
    }

    // findChild searches all descendants, menu actions included, and returns null when no action
    // has that name.
    QAction *item(const QString &name) const { return findChild<QAction *>(name); }

    QLineEdit *txtTitle = nullptr;
    QTextEdit *txtNotes = nullptr;
    QComboBox *cboType = nullptr;
    QListWidget *lstStore = nullptr;
    QCheckBox *chkOwned = nullptr;
    std::array<QRadioButton *, 2> optFormat{};
    QPushButton *cmdLookup = nullptr;
    QGroupBox *fraExtra = nullptr;
    QLineEdit *txtExtra = nullptr;
    QTableWidget *grdTracks = nullptr;
    std::array<QLineEdit *, 3> txtTrack{};
    QLabel *lblTitle = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QMenu *mnuHelp = nullptr;
    StatusBar *StatusBar1 = nullptr;

private:
    template <typename Control> Control *add(QVBoxLayout *layout, const QString &name)
    {
        // The layout was built on the central widget, so that widget becomes the control's parent.
        auto *control = new Control(layout->parentWidget());
        control->setObjectName(name);
        layout->addWidget(control);
        return control;
    }

    QAction *menuItem(QMenu *menu, const char *name)
    {
        // The action's text and object name are the same string.
        QAction *action = menu->addAction(QString::fromLatin1(name));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    }
};

} // namespace zorvaks::test
