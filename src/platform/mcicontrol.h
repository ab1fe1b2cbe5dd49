#pragma once
// A multimedia control in the manner of the MCI control: a file name, a mode, commands given by
// name, and a completion notice when a play ends. It drives GStreamer's playbin from the window's
// thread; the player's own threads only post to it, so that no command waits on them.
#include <QObject>
#include <QString>
#include <atomic>

typedef struct _GstElement GstElement;

namespace zorvaks {

class MciControl : public QObject {
    Q_OBJECT
public:
    enum Mode { ModeNotOpen = 524, ModeStopped = 525, ModePlaying = 526, ModeSeeking = 528, ModePaused = 529, ModeOpen = 530 };
    enum NotifyValue { NotifySuccessful = 1, NotifySuperseded = 2, NotifyAborted = 4, NotifyFailure = 8 };

    explicit MciControl(QObject *parent = nullptr);
    ~MciControl() override;

    QString FileName;
    bool Notify = false;
    int Mode() const { return m_mode; }
    // Where the open file stands, in milliseconds from its start.
    qint64 Position() const;
    int Error() const { return m_error; }
    QString ErrorMessage() const { return m_errorMessage; }
    // "Open", "Play", "Stop", "Close", "Pause".
    void Command(const QString &command);

signals:
    // The play started with Notify set has ended (NotifySuccessful) or failed (NotifyFailure).
    void Done(int notifyCode);

private:
    struct Bus;
    void ensurePlayer();
    // Sets the player's state; stopping it (GST_STATE_READY or below) also ends the file's notices.
    void setState(int state);
    void openFile();
    // A play's end or failure, handed to this object's thread; one of an earlier file is dropped.
    void ended(int generation, bool failed, const QString &text);

    GstElement *m_player = nullptr;
    // Raised whenever the player stops, so that a notice of the file before is known for one.
    std::atomic<int> m_generation{0};
    int m_mode = ModeNotOpen;
    int m_error = 0;
    QString m_errorMessage;
    bool m_notifyPending = false;
};

} // namespace zorvaks
