#include "platform/mcicontrol.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace zorvaks {

MciControl::MciControl(QObject *parent) : QObject(parent) {}

MciControl::~MciControl() = default;

void MciControl::ensurePlayer()
{
    // Created on first use: the media back end is not loaded unless something is played.
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia) {
            m_mode = ModeStopped;
            if (m_notifyPending) {
                m_notifyPending = false;
                emit Done(NotifySuccessful);
            }
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        m_error = 1;
        m_errorMessage = text;
        m_mode = ModeStopped;
        if (m_notifyPending) {
            m_notifyPending = false;
            emit Done(NotifyFailure);
        }
    });
}

void MciControl::Command(const QString &command)
{
    const QString c = command.trimmed().toLower();
    m_error = 0;
    m_errorMessage.clear();
    if (c == u"open") {
        ensurePlayer();
        m_player->setSource(QUrl::fromLocalFile(FileName));
        m_mode = ModeOpen;
    } else if (c == u"play") {
        ensurePlayer();
        if (m_mode == ModeNotOpen)
            m_player->setSource(QUrl::fromLocalFile(FileName));
        m_notifyPending = Notify;
        m_player->play();
        m_mode = ModePlaying;
    } else if (c == u"pause") {
        if (m_player)
            m_player->pause();
        m_mode = ModePaused;
    } else if (c == u"stop") {
        if (m_player)
            m_player->stop();
        if (m_notifyPending) {
            m_notifyPending = false;
            emit Done(NotifyAborted);
        }
        m_mode = m_mode == ModeNotOpen ? ModeNotOpen : ModeStopped;
    } else if (c == u"close") {
        if (m_player) {
            m_player->stop();
            m_player->setSource(QUrl());
        }
        m_notifyPending = false;
        m_mode = ModeNotOpen;
    }
}

} // namespace zorvaks
