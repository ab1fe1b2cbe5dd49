#pragma once
// A multimedia control in the manner of the MCI control: a file name, a mode, commands given by
// name, and a completion notice when a play ends. GStreamer's playbin is driven from a thread of
// the control's own: a command only says what the player is to do and returns, so that no command
// waits on the player or on the sound output behind it, which may hang (a sound server that takes
// the connection and never answers holds a state change for half a minute and more).
#include <QObject>
#include <QString>
#include <memory>

namespace zorvaks {

class MciControl : public QObject {
    Q_OBJECT
public:
    enum Mode {
        ModeNotOpen = 524,
        ModeStopped = 525,
        ModePlaying = 526,
        ModeSeeking = 528,
        ModePaused = 529,
        ModeOpen = 530
    };
    enum NotifyValue { NotifySuccessful = 1, NotifySuperseded = 2, NotifyAborted = 4, NotifyFailure = 8 };

    explicit MciControl(QObject *parent = nullptr);
    // Returns once the player has stopped, or after a short while when the output holds it: the
    // player's thread then ends the play, and itself, when the output lets it.
    ~MciControl() override;

    QString FileName;
    bool Notify = false;
    int Mode() const { return m_mode; }
    // Where the open file stands, in milliseconds from its start.
    qint64 Position() const;
    // The failure of the last command, or of the play it started (known once its notice is in).
    int Error() const { return m_error; }
    QString ErrorMessage() const { return m_errorMessage; }
    // "Open", "Play", "Stop", "Close", "Pause".
    void Command(const QString &command);

signals:
    // The play started with Notify set has ended (NotifySuccessful) or failed (NotifyFailure), or
    // was stopped (NotifyAborted).
    void Done(int notifyCode);

private:
    class Player;
    // Asks the player for a state; one at GST_STATE_READY or below starts a new play, so that a
    // notice of the play before is known for one.
    void setState(int state);
    void openFile();
    // A play's end or failure, handed to this object's thread; one of an earlier play is dropped.
    void ended(int play, bool failed, const QString &text);

    // Started when a file is first opened: the media framework is not loaded unless something is played.
    std::shared_ptr<Player> m_player;
    QByteArray m_uri;
    // The play the commands are at; raised whenever the player stops.
    int m_play = 0;
    int m_mode = ModeNotOpen;
    int m_error = 0;
    QString m_errorMessage;
    bool m_notifyPending = false;
};

} // namespace zorvaks
