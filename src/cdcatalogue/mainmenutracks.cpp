// The main window's track list: the grid, the play times, the "see tracks" markers and the
// offers to import an album's tracks.
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/mp3folders.h"
#include "cdcatalogue/tracklist.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/navigation.h"
#include "framework/toolbar.h"
#include "framework/values.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>

namespace zorvaks {

namespace {

// Turns a mouse click on a label into a call.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject *parent, std::function<void()> onClick) : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_onClick();
        // Reached by Tab, the words answer Enter and Space as a click.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                m_onClick();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

void MainMenu::LoadTracks(const QString &cdNumber)
{
    // A catalogue that refuses the reading, or the re-import of the rip's discs, is told.
    guardedWithRefusals(this, gFormIndex, QStringLiteral("LoadTracks"), [&] {
        if (!m_loadingRippedTracks)
            offerMissingDiscs(cdNumber);
        WriteLog(QStringLiteral("LoadTracks: CDNumber=") + cdNumber);
        rsCDTitles->Close();
        OpenAlbumTracks(*rsCDTitles, CatalogueConnection(), cdNumber);
        DataControl(DataActionReset, *rsCDTitles, FormIndexTracks);
        PlayTimes times;
        if (!rsCDTitles->Eof()) {
            rsCDTitles->MoveLast();
            tracksPage->setLastTrack(rsCDTitles->Fields(QStringLiteral("DiscNumber")).toInt(),
                                     rsCDTitles->Fields(QStringLiteral("TrackNumber")).toInt());
            for (rsCDTitles->MoveFirst(); !rsCDTitles->Eof(); rsCDTitles->MoveNext())
                times.addTrack(rsCDTitles->Fields(QStringLiteral("DiscNumber")),
                               rsCDTitles->Fields(QStringLiteral("NewTrackTime")));
            rsCDTitles->MoveFirst();
        }
        const QString total = FormatSeconds(times.total, false);
        cdPage->txtTotalTime->setText(total);
        std::array<QString, 5> discTimes;
        for (std::size_t disc = 1; disc < discTimes.size(); ++disc)
            discTimes[disc] = FormatSeconds(times.discs[disc], false);
        tracksPage->showPlayTimes(total, discTimes);
        tracksPage->fillGrid(*rsCDTitles);
        // While the window is loaded hidden the grid waits for the page's next showing.
        tracksPage->grdTracks->setVisible(times.tracks > 0 && isVisible());

        const bool hasTracks = times.tracks > 0;
        cdPage->showTrackCount(times.tracks);
        mnuImport->setVisible(!hasTracks);
        // The UPC entry enables the offer to import from the web.
        if (!hasTracks)
            mnuImport->setEnabled(false);
        gReturnCode = 0;
    });
}

void MainMenu::offerMissingDiscs(const QString &cdNumber)
{
    const std::optional<DiscCoverage> coverage = ReadDiscCoverage(CatalogueConnection(), cdNumber);
    if (!coverage || !coverage->lacksDiscs())
        return;
    gReturnCode = Ask(MissingDiscsQuestion(*coverage), vbYesNo | vbQuestion | vbDefaultButton1, gProgramTitle);
    if (gReturnCode != vbYes)
        return;
    // The album's tracks give way to the import only once it has brought every disc that had some.
    const QScopedValueRollback<bool> importing(m_loadingRippedTracks, true);
    const bool replaced = ReplaceTracks(CatalogueConnection(), cdNumber, [&] {
        WriteLog(QStringLiteral("Deleting existing Track information for ") + cdNumber);
        DeleteAlbumTracks(CatalogueConnection(), cdNumber);
        int folders = LoadMP3Directories(*rsMP3Directories, CatalogueConnection(), cdNumber);
        bool silent = true;
        gReturnCode = CheckForTracks(folders, silent);
    });
    if (!replaced) {
        gReturnCode = Ask(QStringLiteral("The MP3 Library did not hold the tracks of every disc that had them; ") +
                              QStringLiteral("the CD keeps the track information it had."),
                          vbOKOnly | vbInformation);
    }
}

void MainMenu::ShowTrackEditRow(bool visible)
{
    tracksPage->ShowTrackEditRow(visible);
}

void MainMenu::grdTracks_Click()
{
    const int mode = RecordModeOf(gFormIndex);
    if (isVisible() && mode != RecordModeView && mode != RecordModeEmpty)
        SetToolbarState(this, true, gFormIndex);
}

void MainMenu::grdTracks_DblClick()
{
    mnuModify_Click();
}

void MainMenu::imgMore_Click()
{
    SSTab1->setCurrentIndex(PageTracks);
}

void MainMenu::connectEditing()
{
    connect(mnuNew, &QAction::triggered, this, &MainMenu::mnuNew_Click);
    connect(mnuModify, &QAction::triggered, this, &MainMenu::mnuModify_Click);
    connect(mnuSave, &QAction::triggered, this, &MainMenu::mnuSave_Click);
    connect(mnuCancel, &QAction::triggered, this, &MainMenu::mnuCancel_Click);
    connect(mnuDelete, &QAction::triggered, this, &MainMenu::mnuDelete_Click);
    connect(tracksPage->grdTracks, &QTableView::clicked, this, &MainMenu::grdTracks_Click);
    // Enter on a row edits it as a double click does.
    connect(tracksPage->grdTracks, &QTableView::activated, this, &MainMenu::grdTracks_DblClick);
    // The marker picture and its words beside it both lead to the tracks.
    for (std::size_t i = 0; i < cdPage->imgMore.size(); ++i) {
        QLabel *marker = cdPage->imgMore[i];
        marker->setPixmap(imgPicture.picture(23).pixmap(16, 16));
        for (QLabel *clickable : {marker, cdPage->lblMore[i]}) {
            clickable->setCursor(Qt::PointingHandCursor);
            clickable->installEventFilter(new ClickFilter(clickable, [this] { imgMore_Click(); }));
        }
        cdPage->lblMore[i]->setFocusPolicy(Qt::StrongFocus);
    }
}

} // namespace zorvaks
