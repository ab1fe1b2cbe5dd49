#include "platform/mcicontrol.h"

#include <QFileInfo>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gst/gst.h>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvaks {

namespace {

// How long the control's end, and the program's, wait for a player to stop: a player stops within
// a few milliseconds; one held by a hung output is left to stop on its own.
constexpr std::chrono::milliseconds StopWait{500};

const char NoFramework[] = "The media framework (GStreamer, playbin) is not available.";
const char NotPlayed[] = "The file could not be played.";

} // namespace

// The player's thread, the only one that changes the player's state, and the notices of the
// player's own threads, handed on to the control for as long as it is there. The thread holds
// what it works on, so that it can outlive the control when the output holds it past the
// control's end: it stops the player and ends once the output lets it, or with the program.
class MciControl::Player {
public:
    // What the control asks of the player: the file, the state, and the play they belong to.
    struct Wish {
        QByteArray uri;
        GstState state = GST_STATE_NULL;
        int play = 0;
    };

    explicit Player(MciControl *control) : m_control(control) {}

    static std::shared_ptr<Player> start(MciControl *control)
    {
        auto player = std::make_shared<Player>(control);
        player->m_thread = std::thread([player] { player->run(); });
        Started &started = startedPlayers();
        std::lock_guard lock(started.lock);
        std::erase_if(started.players, [](const std::weak_ptr<Player> &gone) { return gone.expired(); });
        started.players.push_back(player);
        [[maybe_unused]] static const bool stoppedAtTheEnd = std::atexit(&Player::stopAll) == 0;
        return player;
    }

    // Takes the latest wish only: what the thread has not begun yet, a later one replaces.
    void want(const Wish &wanted)
    {
        {
            std::lock_guard lock(m_lock);
            m_wanted = wanted;
            m_wantChanged = true;
        }
        m_changed.notify_all();
    }

    // The control goes: no notice reaches it from here on, and the thread stops the player and ends.
    void release()
    {
        {
            std::lock_guard lock(m_lock);
            m_control = nullptr;
            m_released = true;
        }
        m_changed.notify_all();
    }

    // Waits for the thread's end until the deadline; after it, the thread is left to end on its own.
    void leave(std::chrono::steady_clock::time_point deadline)
    {
        if (!m_thread.joinable())
            return;
        std::unique_lock lock(m_lock);
        const bool ended = m_changed.wait_until(lock, deadline, [this] { return m_finished; });
        lock.unlock();
        if (ended)
            m_thread.join();
        else
            m_thread.detach();
    }

    // The program's end (std::exit, from a handler, its windows still there: no control's end
    // runs): every player is stopped as a control's end stops it, so that none is still at work,
    // or still handing notices to the windows, while the program's statics go.
    static void stopAll()
    {
        std::vector<std::shared_ptr<Player>> running;
        {
            Started &started = startedPlayers();
            std::lock_guard lock(started.lock);
            for (const std::weak_ptr<Player> &player : started.players)
                if (std::shared_ptr<Player> alive = player.lock())
                    running.push_back(std::move(alive));
        }
        for (const std::shared_ptr<Player> &player : running)
            player->release();
        const auto deadline = std::chrono::steady_clock::now() + StopWait;
        for (const std::shared_ptr<Player> &player : running)
            player->leave(deadline);
    }

    qint64 position() const
    {
        GstElement *playbin = nullptr;
        {
            std::lock_guard lock(m_lock);
            if (m_playbin)
                playbin = GST_ELEMENT(gst_object_ref(m_playbin));
        }
        gint64 position = 0;
        const bool known = playbin && gst_element_query_position(playbin, GST_FORMAT_TIME, &position);
        if (playbin)
            gst_object_unref(playbin);
        return known ? position / GST_MSECOND : 0;
    }

private:
    // The players started, for the program's end; never destroyed, as the end reads it after
    // other statics may have gone.
    struct Started {
        std::mutex lock;
        std::vector<std::weak_ptr<Player>> players;
    };
    static Started &startedPlayers()
    {
        static Started *started = new Started;
        return *started;
    }

    void run()
    {
        const bool created = create();
        std::unique_lock lock(m_lock);
        while (true) {
            m_changed.wait(lock, [this] { return m_wantChanged || m_released; });
            if (m_released)
                break;
            const Wish wanted = m_wanted;
            m_wantChanged = false;
            lock.unlock();
            if (created)
                reach(wanted);
            else if (wanted.state > GST_STATE_READY)
                tell(wanted.play, true, QString::fromLatin1(NoFramework));
            lock.lock();
        }
        lock.unlock();
        if (created)
            destroy();
        lock.lock();
        m_finished = true;
        lock.unlock();
        m_changed.notify_all();
    }

    bool create()
    {
        if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr))
            return false;
        GstElement *playbin = gst_element_factory_make("playbin", nullptr);
        if (!playbin)
            return false;
        gst_object_ref_sink(playbin);
        // Sound only (GST_PLAY_FLAG_AUDIO | GST_PLAY_FLAG_SOFT_VOLUME): a picture in a file opens no window.
        g_object_set(playbin, "flags", 0x2 | 0x10, nullptr);
        GstBus *bus = gst_element_get_bus(playbin);
        gst_bus_set_sync_handler(bus, &Player::busMessage, this, nullptr);
        gst_object_unref(bus);
        std::lock_guard lock(m_lock);
        m_playbin = playbin;
        return true;
    }

    void destroy()
    {
        // The player's own threads end here, before the object their messages name goes.
        gst_element_set_state(m_playbin, GST_STATE_NULL);
        GstBus *bus = gst_element_get_bus(m_playbin);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        GstElement *playbin = nullptr;
        {
            std::lock_guard lock(m_lock);
            std::swap(playbin, m_playbin);
        }
        gst_object_unref(playbin);
    }

    void reach(const Wish &wanted)
    {
        if (wanted.play != m_reached.play) {
            // A new file is set on a player at rest; the same file starts again from READY.
            const bool newFile = wanted.uri != m_reached.uri;
            const GstState rest = newFile || wanted.state == GST_STATE_NULL ? GST_STATE_NULL : GST_STATE_READY;
            gst_element_set_state(m_playbin, rest);
            // Stopped, the player posts nothing more of the play before.
            m_busPlay = wanted.play;
            if (newFile)
                g_object_set(m_playbin, "uri", wanted.uri.constData(), nullptr);
            m_reached = {wanted.uri, rest, wanted.play};
        }
        if (wanted.state == m_reached.state)
            return;
        m_reached.state = wanted.state;
        if (gst_element_set_state(m_playbin, wanted.state) == GST_STATE_CHANGE_FAILURE)
            tell(wanted.play, true, QString::fromLatin1(NotPlayed));
    }

    void tell(int play, bool failed, const QString &text)
    {
        std::lock_guard lock(m_lock);
        if (!m_control)
            return;
        MciControl *control = m_control;
        QMetaObject::invokeMethod(
            control, [control, play, failed, text] { control->ended(play, failed, text); }, Qt::QueuedConnection);
    }

    // Posted by the player's threads (and by this one, within a state change): only a play's end
    // and its failure matter here.
    static GstBusSyncReply busMessage(GstBus *, GstMessage *message, gpointer data)
    {
        auto *player = static_cast<Player *>(data);
        const bool failed = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
        if (failed) {
            GError *error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            player->tell(player->m_busPlay, true, QString::fromUtf8(error ? error->message : ""));
            g_clear_error(&error);
        } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
            player->tell(player->m_busPlay, false, QString());
        }
        gst_message_unref(message);
        return GST_BUS_DROP;
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    // Guarded by m_lock.
    MciControl *m_control;
    Wish m_wanted;
    bool m_wantChanged = false;
    bool m_released = false;
    bool m_finished = false;
    GstElement *m_playbin = nullptr;
    // The thread's own.
    Wish m_reached;
    // The play that what the player's threads post belongs to.
    std::atomic<int> m_busPlay{0};
    std::thread m_thread;
};

MciControl::MciControl(QObject *parent) : QObject(parent)
{
}

MciControl::~MciControl()
{
    if (!m_player)
        return;
    m_player->release();
    m_player->leave(std::chrono::steady_clock::now() + StopWait);
}

void MciControl::setState(int state)
{
    if (state <= GST_STATE_READY)
        ++m_play;
    // Nothing opened yet, nothing to change.
    if (m_player)
        m_player->want({m_uri, GstState(state), m_play});
}

void MciControl::openFile()
{
    if (!m_player)
        m_player = Player::start(this);
    // By its full path: the player refuses an address relative to the working folder.
    m_uri = FileName.isEmpty() ? QByteArray() : QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath()).toEncoded();
    ++m_play;
    setState(GST_STATE_PAUSED);
}

void MciControl::ended(int play, bool failed, const QString &text)
{
    // A notice of a play stopped since, or a second one of a play already ended (a failure is
    // told both by the state change and by the player's message).
    if (play != m_play || (m_mode != ModePlaying && m_mode != ModePaused && m_mode != ModeOpen))
        return;
    if (failed) {
        m_error = 1;
        m_errorMessage = text;
    }
    m_mode = ModeStopped;
    if (m_notifyPending) {
        m_notifyPending = false;
        emit Done(failed ? NotifyFailure : NotifySuccessful);
    }
}

qint64 MciControl::Position() const
{
    return m_player ? m_player->position() : 0;
}

void MciControl::Command(const QString &command)
{
    const QString c = command.trimmed().toLower();
    m_error = 0;
    m_errorMessage.clear();
    if (c == u"open") {
        openFile();
        m_mode = ModeOpen;
    } else if (c == u"play") {
        if (m_mode == ModeNotOpen)
            openFile();
        else if (m_mode == ModeStopped)
            setState(GST_STATE_READY); // from the start again, as after a stop
        m_notifyPending = Notify;
        setState(GST_STATE_PLAYING);
        m_mode = ModePlaying;
    } else if (c == u"pause") {
        setState(GST_STATE_PAUSED);
        m_mode = ModePaused;
    } else if (c == u"stop") {
        setState(GST_STATE_READY);
        if (m_notifyPending) {
            m_notifyPending = false;
            emit Done(NotifyAborted);
        }
        m_mode = m_mode == ModeNotOpen ? ModeNotOpen : ModeStopped;
    } else if (c == u"close") {
        setState(GST_STATE_NULL);
        m_notifyPending = false;
        m_mode = ModeNotOpen;
    }
}

} // namespace zorvaks
