#include "platform/mcicontrol.h"

#include <QUrl>
#include <gst/gst.h>

namespace zorvaks {

// The player's own threads post its messages: only a play's end and its failure matter here,
// handed on to the control's thread with the file they belong to.
struct MciControl::Bus {
    static GstBusSyncReply message(GstBus *, GstMessage *message, gpointer data)
    {
        auto *control = static_cast<MciControl *>(data);
        const int generation = control->m_generation;
        QString failure;
        const bool failed = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
        if (failed) {
            GError *error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            failure = QString::fromUtf8(error ? error->message : "");
            g_clear_error(&error);
        }
        if (failed || GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS)
            QMetaObject::invokeMethod(
                control, [control, generation, failed, failure] { control->ended(generation, failed, failure); },
                Qt::QueuedConnection);
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
};

MciControl::MciControl(QObject *parent) : QObject(parent) {}

MciControl::~MciControl()
{
    if (!m_player)
        return;
    // The player's threads end here, before the object their messages name goes.
    gst_element_set_state(m_player, GST_STATE_NULL);
    GstBus *bus = gst_element_get_bus(m_player);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(m_player);
}

void MciControl::ensurePlayer()
{
    // Created on first use: the media framework is not loaded unless something is played.
    if (m_player)
        return;
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr))
        return;
    m_player = gst_element_factory_make("playbin", nullptr);
    if (!m_player)
        return;
    gst_object_ref_sink(m_player);
    // Sound only (GST_PLAY_FLAG_AUDIO | GST_PLAY_FLAG_SOFT_VOLUME): a picture in a file opens no window.
    g_object_set(m_player, "flags", 0x2 | 0x10, nullptr);
    GstBus *bus = gst_element_get_bus(m_player);
    gst_bus_set_sync_handler(bus, &Bus::message, this, nullptr);
    gst_object_unref(bus);
}

void MciControl::setState(int state)
{
    if (!m_player)
        return;
    gst_element_set_state(m_player, GstState(state));
    // Stopped, the file posts nothing more: a notice still on its way is of the play before.
    if (state <= GST_STATE_READY)
        ++m_generation;
}

void MciControl::openFile()
{
    ensurePlayer();
    if (!m_player) {
        m_error = 1;
        m_errorMessage = QStringLiteral("The media framework (GStreamer, playbin) is not available.");
        return;
    }
    setState(GST_STATE_NULL);
    g_object_set(m_player, "uri", QUrl::fromLocalFile(FileName).toEncoded().constData(), nullptr);
    setState(GST_STATE_PAUSED);
}

void MciControl::ended(int generation, bool failed, const QString &text)
{
    if (generation != m_generation)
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
    gint64 position = 0;
    if (m_player && gst_element_query_position(m_player, GST_FORMAT_TIME, &position))
        return position / GST_MSECOND;
    return 0;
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
