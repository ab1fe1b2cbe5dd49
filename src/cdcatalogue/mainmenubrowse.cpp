// The main window's album recordset: views, sort order, category, moves, and the page switch and
// toolbar that drive them.
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/frmselecttype.h"
#include "framework/handlerguard.h"
#include "framework/navigation.h"
#include "framework/toolbar.h"
#include "framework/toolbarcommands.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QHash>
#include <QTabWidget>

namespace zorvaks {

// Title order wins when both items are checked; with neither checked the albums come in no set
// order.
AlbumOrder MainMenu::checkedOrder() const
{
    if (mnuView[1]->isChecked())
        return AlbumOrder::ByTitle;
    if (mnuView[2]->isChecked())
        return AlbumOrder::ByArtist;
    return AlbumOrder::None;
}

void MainMenu::LoadFields(int mode)
{
    // A catalogue refusal inside the load is reported under this window, as for the other guarded
    // handlers.
    guardedWithRefusals(this, gFormIndex, QStringLiteral("LoadFields"), [&] {
        WriteLog(QStringLiteral("MainMenu:LoadFields Called"));
        // The default view has category 0 and no category name, in the order the View menu shows.
        AlbumView view{0, QString(), checkedOrder()};
        if (mode == LoadFieldsByType) {
            gSelectedTypeDescription.clear();
            frmSelectType picker(this);
            // Closing the picker without a choice leaves the view as it is.
            if (windows().showModal(&picker) != QDialog::Accepted)
                return;
            // An ID below 1 after an accepted pick keeps category 0, the uncategorised view.
            if (gSelectedTypeID >= 1) {
                view.category = gSelectedTypeID;
                view.categoryName = gSelectedTypeDescription;
            }
        } else if (mode == LoadFieldsRefresh && !mLastSQL.isEmpty()) {
            // A refresh opens the last view again: its category and its order.
            view = mLastView;
        }
        // The CD page's label is updated before the albums are opened, so it changes even if the
        // open fails.
        cdPage->showView(view.label());
        const QString query = view.query();
        // The album open is given gCurrentCDNumber, the album last shown with a real number; its
        // outcome goes to the status bar.
        ShowStatus(this, OpenAlbums(*rsZorvaks, CatalogueConnection(), query, gCurrentCDNumber));
        // The query and view are kept only after an open, so a refresh before any view falls back
        // to the default view.
        mLastSQL = query;
        mLastView = view;
        // Changing the tab runs SSTab1_Click, which displays the page, so only one path shows the
        // album.
        if (SSTab1->currentIndex() != PageCD)
            SSTab1->setCurrentIndex(PageCD); // the page switch shows the album
        else
            DisplayFields(gFormIndex);
    });
}

void MainMenu::RecordData(int action)
{
    // Moves act on the page on display; an index with no page does nothing.
    if (RecordCommands *shown = commands(gFormIndex))
        shown->move(action);
}

void MainMenu::mnuView_Click(int index)
{
    // The clicked item may already have toggled its check, so both items are reset to the order
    // still shown.
    if (!AbandonChanges(this, gFormIndex)) {
        // The items keep the check marks of the order shown.
        mnuView[1]->setChecked(mLastView.order == AlbumOrder::ByTitle);
        mnuView[2]->setChecked(mLastView.order == AlbumOrder::ByArtist);
        return;
    }
    // Only the clicked item stays checked, so checkedOrder then returns the new order.
    mnuView[1]->setChecked(index == 1);
    mnuView[2]->setChecked(index == 2);
    LoadFields(index);
}

void MainMenu::mnuViewType_Click()
{
    if (!AbandonChanges(this, gFormIndex))
        return;
    LoadFields(LoadFieldsByType);
}

void MainMenu::SSTab1_Click(int previousTab)
{
    guardedWithRefusals(this, gFormIndex, QStringLiteral("SSTab1"), [&] {
        // Any playing track is stopped before the switch, even if the switch is refused.
        tracksPage->closePlayer();
        const int tab = SSTab1->currentIndex();
        // When a page is in New or Modify mode, the first such page decides: leaving it beeps and
        // returns to the previous tab; landing on it shows nothing new.
        if (mnuCancel->isEnabled() || gDataChanged) {
            for (int slot = 0; slot <= SSTab1->count(); ++slot) {
                const int mode = RecordModeOf(slot);
                if (mode != RecordModeNew && mode != RecordModeModify)
                    continue;
                if (slot != tab) {
                    Beep();
                    SSTab1->setCurrentIndex(previousTab);
                }
                return;
            }
        }
        // The global page index and the frame's slot follow the tab before anything is displayed,
        // since DisplayFields and the toolbar read them.
        gFormIndex = tab;
        frame().slot().setIndex(tab);
        // Albums and tracks are deleted on their pages, as the toolbar first shows it; a purchase
        // row goes with its album.
        const bool deletes = tab != PageMyCDs;
        if (QAction *remove = ToolbarButton(this, QStringLiteral("delete")))
            remove->setVisible(deletes);
        mnuDelete->setVisible(deletes);
        // On the tracks page Delete stays visible but disabled.
        if (tab == PageTracks) {
            if (QAction *remove = ToolbarButton(this, QStringLiteral("delete")))
                remove->setEnabled(false);
            mnuDelete->setEnabled(false);
        }
        // The move buttons apply only to the album recordset, so they show only on the CD page.
        for (const QString &key : {QStringLiteral("movefirst"), QStringLiteral("moveprior"), QStringLiteral("movenext"),
                                   QStringLiteral("movelast")})
            if (QAction *move = ToolbarButton(this, key))
                move->setVisible(tab == PageCD);
        DisplayFields(gFormIndex);
        // The position of the row the page now shows.
        ShowRecordPosition(this, gFormIndex);
        SetToolbarState(this, false, gFormIndex);
        // New stays disabled on the My CDs page while its open recordset holds at least one row.
        if (tab == PageMyCDs && rsMyCDs->State() == adStateOpen && rsMyCDs->RecordCount() >= 1) {
            mnuNew->setEnabled(false);
            if (QAction *add = ToolbarButton(this, QStringLiteral("new")))
                add->setEnabled(false);
        }
    });
}

void MainMenu::Toolbar1_ButtonClick(QAction *button)
{
    // Each toolbar key triggers the matching menu action, so the toolbar and the menus share the
    // same handlers.
    const auto run = [](QAction *command) { return [command] { command->trigger(); }; };
    // The move buttons go through RecordData rather than a menu action.
    ToolbarCommands commands = RecordToolbarCommands({run(mnuNew), run(mnuModify), run(mnuSave), run(mnuCancel),
                                                      run(mnuDelete), run(mnuReturn),
                                                      [this](int action) { RecordData(action); }});
    commands.insert({{QStringLiteral("search"), run(mnuFindFirst)},
                     {QStringLiteral("findnext"), run(mnuFindNext)},
                     {QStringLiteral("print"), run(mnuPrint)},
                     {QStringLiteral("help"), run(mnuContents)},
                     {QStringLiteral("exit"), run(mnuExit)}});
    RunToolbarCommand(this, commands, button);
}

} // namespace zorvaks
