/*
 * Drives an MCI control and its button bar for the tracks page. SetUpPlayer opens the first file
 * of the album's first MP3 folder, and Play plays the grid's current row. Previous and Next move
 * one row and play it, and the Done notification carries play-all on to the next row. Every
 * handler shares mPlayTrack, the 1-based track the player stands on; GetMP3FileName sets it
 * together with the enabled state of Prev and Next.
 */
#include "cdcatalogue/trackplayer.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mp3files.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "framework/dialogresults.h"
#include "framework/playback.h"
#include "framework/windowsetup.h"
#include "platform/mcibuttons.h"
#include "platform/mcicontrol.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace zorvaks {

namespace {

// A player step; a failing one is passed over.
template <typename Step> void playerStep(Step step)
{
    // Only a VbError is swallowed; any other exception still leaves the step.
    try {
        step();
    } catch (const VbError &) {
    }
}

} // namespace

TrackPlayer::TrackPlayer(QObject *parent, const CDPage &cdPage, TracksPage &tracksPage)
    : QObject(parent), m_cdPage(cdPage), m_tracksPage(tracksPage)
{
    setObjectName(QStringLiteral("TrackPlayer"));
    MMControl1 = new MciControl(this);
    MMControl1->setObjectName(QStringLiteral("MMControl1"));
    // The control is a child of the player, while its buttons are children of the tracks page;
    // both carry the object name MMControl1.
    MMControl1Buttons = new MciButtons(MMControl1, &tracksPage);
    MMControl1Buttons->setObjectName(QStringLiteral("MMControl1"));
    MMControl1Buttons->setToolTip(QStringLiteral("Play the track hilighted on the grid, below"));
    MMControl1Buttons->setAccessibleName(QStringLiteral("Track player"));
    // Hidden until SetUpPlayer finds a file in the album's first MP3 folder.
    MMControl1Buttons->hide();
    // Above the grid it plays from.
    tracksPage.placePlayer(MMControl1Buttons);
    connect(MMControl1Buttons, &MciButtons::PrevClick, this, &TrackPlayer::MMControl1_PrevClick);
    connect(MMControl1Buttons, &MciButtons::NextClick, this, &TrackPlayer::MMControl1_NextClick);
    connect(MMControl1Buttons, &MciButtons::PlayClick, this, &TrackPlayer::MMControl1_PlayClick);
    connect(MMControl1, &MciControl::Done, this, &TrackPlayer::MMControl1_Done);
}

void TrackPlayer::close()
{
    MMControl1->Command(QStringLiteral("Close"));
}

QString TrackPlayer::firstMP3Folder() const
{
    return MP3FolderPath(gMP3RootDirectory, m_cdPage.mp3Folder());
}

int TrackPlayer::playListRows() const
{
    return m_tracksPage.rowCount();
}

void TrackPlayer::SetUpPlayer()
{
    const QString folder = firstMP3Folder();
    if (FolderHoldsFile(folder)) {
        for (MciButtons::Button hidden : {MciButtons::Back, MciButtons::Step, MciButtons::Record, MciButtons::Eject})
            MMControl1Buttons->setButtonVisible(hidden, false);
        // Track 0 takes the grid's current row, so a setup while row 1 is current turns play-all
        // on.
        playerStep([this] { MMControl1->FileName = GetMP3FileName(0); });
        playerStep([this] { MMControl1->Command(QStringLiteral("Open")); });
        MMControl1Buttons->setEnabled(true);
        MMControl1Buttons->show();
    } else {
        close();
        MMControl1Buttons->hide();
    }
}

QString TrackPlayer::GetMP3FileName(int track)
{
    int number = track;
    if (track <= 0) {
        number = m_tracksPage.currentTrackNumber();
        // Starting from track 1 turns play-all on; starting from any other row leaves mPlayAll as
        // it was.
        if (number == 1)
            mPlayAll = true;
    }
    const QString folder = firstMP3Folder();
    const QString file = MP3TrackFile(folder, number);
    const QString path = file.isEmpty() ? folder : file;

    // Prev is enabled from track 2 on. Next is enabled from track 1 up to one before the grid's
    // row count. With 10 rows, track 10 disables Next, and track 0 (no current row) disables both.
    MMControl1Buttons->setButtonEnabled(MciButtons::Prev, number > 1);
    MMControl1Buttons->setButtonEnabled(MciButtons::Next, number > 0 && number != playListRows());
    MMControl1Buttons->Refresh();
    // Every call that names a file also moves the player's position.
    mPlayTrack = number;
    return path;
}

void TrackPlayer::MMControl1_PlayClick()
{
    playerStep([this] { PlayMediaFile(*MMControl1, GetMP3FileName(0)); });
}

void TrackPlayer::stepPlayList(int step)
{
    // The position moves before the row is selected; the grid row is mPlayTrack - 1 because tracks
    // count from 1.
    mPlayTrack += step;
    playerStep([this] { m_tracksPage.showPlayingRow(mPlayTrack - 1); });
    playerStep([this] { MMControl1->FileName = GetMP3FileName(mPlayTrack); });
    MMControl1Buttons->Refresh();
    // PlayClick asks GetMP3FileName(0) again, which reads the grid's current row: the one
    // showPlayingRow has just selected.
    MMControl1_PlayClick();
}

void TrackPlayer::MMControl1_PrevClick()
{
    // There is no step back from track 1 or from no track.
    if (mPlayTrack < 2)
        return;
    stepPlayList(-1);
}

void TrackPlayer::MMControl1_NextClick()
{
    // There is no step past the grid's last row.
    if (mPlayTrack >= playListRows())
        return;
    stepPlayList(1);
}

void TrackPlayer::MMControl1_Done(int notifyCode)
{
    // A track that cannot be played ends its play as one played out does, so that play-all goes
    // on past it; only a stop, or a new file taking its place, leaves play-all where it is.
    if (notifyCode == MciControl::NotifyFailure)
        ShowStatusAtOnce(m_tracksPage.window(),
                         QStringLiteral("Track %1 could not be played: %2")
                             .arg(mPlayTrack)
                             .arg(MMControl1->FileName));
    else if (notifyCode != MciControl::NotifySuccessful)
        return;
    if (!mPlayAll)
        return;
    // At the last row play-all ends, so a later Done does not try to step past it.
    if (mPlayTrack >= playListRows()) {
        mPlayAll = false;
        return;
    }
    stepPlayList(1);
}

} // namespace zorvaks
