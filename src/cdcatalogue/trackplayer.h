#pragma once
// The track player of the tracks page: Play plays the grid's current track from the album's first
// MP3 folder, Previous and Next step through the rows, and in play-all mode a finished track is
// followed by the next one.
#include <QObject>
#include <QString>

namespace zorvaks {

class CDPage;
class MciButtons;
class MciControl;
class TracksPage;

class TrackPlayer : public QObject {
    Q_OBJECT
public:
    // The player's buttons go above the tracks page's grid; the files come from the CD page's
    // first MP3 folder.
    TrackPlayer(QObject *parent, const CDPage &cdPage, TracksPage &tracksPage);

    // Opens the album's first track and shows the buttons when the first MP3 folder holds a
    // file; closes the player and hides them otherwise.
    void SetUpPlayer();
    // Stops and closes whatever is open.
    void close();
    // The file of a track (0: the grid's current row, which from the first row starts play-all);
    // the folder itself when no file is the track's.
    QString GetMP3FileName(int track);
    void MMControl1_PrevClick();
    void MMControl1_NextClick();
    void MMControl1_PlayClick();
    void MMControl1_Done(int notifyCode);

    // The track the player stands on, from 1, and whether a finished track is followed by the next.
    int playTrack() const { return mPlayTrack; }
    bool playsAll() const { return mPlayAll; }

private:
    QString firstMP3Folder() const;
    int playListRows() const;
    void stepPlayList(int step);

    const CDPage &m_cdPage;
    TracksPage &m_tracksPage;
    MciControl *MMControl1 = nullptr;
    MciButtons *MMControl1Buttons = nullptr;
    int mPlayTrack = 0;
    bool mPlayAll = false;
};

} // namespace zorvaks
