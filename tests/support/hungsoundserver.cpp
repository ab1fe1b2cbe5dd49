#include "hungsoundserver.h"

#include <QLocalSocket>
#include <gst/gst.h>

namespace zorvaks::test {

namespace {

constexpr char PulseServer[] = "PULSE_SERVER";

GstPluginFeature *pulseOutput()
{
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr))
        return nullptr;
    return gst_registry_find_feature(gst_registry_get(), "pulsesink", GST_TYPE_ELEMENT_FACTORY);
}

} // namespace

HungSoundServer::HungSoundServer()
    : m_savedServer(qgetenv(PulseServer)), m_hadServer(qEnvironmentVariableIsSet(PulseServer))
{
    GstPluginFeature *output = pulseOutput();
    if (!output) {
        m_error = QStringLiteral("GStreamer has no PulseAudio output (pulsesink) here");
        return;
    }
    // Above every other output the machine may have (ALSA, PipeWire, JACK), so that the automatic
    // output tries this one first.
    m_savedRank = gst_plugin_feature_get_rank(output);
    gst_plugin_feature_set_rank(output, GST_RANK_PRIMARY + 1000);
    gst_object_unref(output);

    // Taken and kept open, never read or written.
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        while (m_server.hasPendingConnections()) {
            m_server.nextPendingConnection();
            ++m_connections;
        }
    });
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    if (!m_server.listen(socket)) {
        m_error = m_server.errorString();
        return;
    }
    qputenv(PulseServer, "unix:" + QFile::encodeName(socket));
    // The PulseAudio output shares one connection among the outputs of a client, known by the
    // program's name, while any of them holds it. An output left waiting on an earlier server lets
    // go of that connection only after the server is gone, on its own thread: under the next server
    // the outputs go by a name of their own, so that none of them takes that dead connection over.
    static int servers = 0;
    m_savedName = g_get_prgname();
    g_set_prgname(QByteArray(m_savedName + "-hung-" + QByteArray::number(++servers)).constData());
}

HungSoundServer::~HungSoundServer()
{
    // Renamed once the server listened.
    if (m_error.isEmpty())
        g_set_prgname(m_savedName.isNull() ? nullptr : m_savedName.constData());
    if (m_hadServer)
        qputenv(PulseServer, m_savedServer);
    else
        qunsetenv(PulseServer);
    if (GstPluginFeature *output = pulseOutput()) {
        if (m_savedRank)
            gst_plugin_feature_set_rank(output, m_savedRank);
        gst_object_unref(output);
    }
}

} // namespace zorvaks::test
