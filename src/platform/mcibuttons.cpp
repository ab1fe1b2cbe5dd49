/*
 * Builds a bar of tool buttons from the Looks table, in the order of the Button enum, and routes
 * each click through pressed with that button's value. pressed raises the program's signal for
 * Previous, Next and Play. It then sends Play, Pause or Stop to the shared MciControl only in the
 * modes where each makes sense. After any press, even of a button with no action, it sets the
 * bar's accessible description from the control's mode.
 */
#include "platform/mcibuttons.h"
#include "platform/mcicontrol.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QToolButton>

namespace zorvaks {

namespace {

struct ButtonLook {
    const char *name;
    const char *caption;
    const char *themeIcon;
    QStyle::StandardPixmap fallback;
};

// Entry i is the look of Button(i), so the order of entries must match the enum; the constructor
// stores each button at the same index.
constexpr std::array<ButtonLook, MciButtons::ButtonCount> Looks{{
    {"Prev", "Previous", "media-skip-backward", QStyle::SP_MediaSkipBackward},
    {"Next", "Next", "media-skip-forward", QStyle::SP_MediaSkipForward},
    {"Play", "Play", "media-playback-start", QStyle::SP_MediaPlay},
    {"Pause", "Pause", "media-playback-pause", QStyle::SP_MediaPause},
    {"Back", "Back", "media-seek-backward", QStyle::SP_MediaSeekBackward},
    {"Step", "Step", "media-seek-forward", QStyle::SP_MediaSeekForward},
    {"Stop", "Stop", "media-playback-stop", QStyle::SP_MediaStop},
    {"Record", "Record", "media-record", QStyle::SP_DialogYesButton},
    {"Eject", "Eject", "media-eject", QStyle::SP_ArrowUp},
}};

// ModeOpen reads as Stopped, since the file is open but not playing; ModeNotOpen, ModeSeeking and
// any unknown value all read as "No file open".
QString modeText(int mode)
{
    switch (mode) {
    case MciControl::ModePlaying:
        return QStringLiteral("Playing");
    case MciControl::ModePaused:
        return QStringLiteral("Paused");
    case MciControl::ModeStopped:
    case MciControl::ModeOpen:
        return QStringLiteral("Stopped");
    default:
        return QStringLiteral("No file open");
    }
}

} // namespace

MciButtons::MciButtons(MciControl *control, QWidget *parent) : QWidget(parent), m_control(control)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (std::size_t i = 0; i < Looks.size(); ++i) {
        const ButtonLook &look = Looks[i];
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(look.name));
        const QString caption = QString::fromLatin1(look.caption);
        button->setText(caption);
        button->setToolTip(caption);
        button->setAccessibleName(caption);
        // The desktop theme's icon is used where it has one, otherwise the style's standard
        // pixmap.
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(look.themeIcon), style()->standardIcon(look.fallback)));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoRaise(false);
        const auto which = Button(i);
        // which is captured by value, so each lambda keeps its own button rather than the loop's
        // last index.
        connect(button, &QToolButton::clicked, this, [this, which] { pressed(which); });
        row->addWidget(button);
        m_buttons[i] = button;
    }
    row->addStretch();
}

void MciButtons::setButtonVisible(Button which, bool visible)
{
    button(which)->setVisible(visible);
}

void MciButtons::setButtonEnabled(Button which, bool enabled)
{
    button(which)->setEnabled(enabled);
}

bool MciButtons::buttonEnabled(Button which) const
{
    return button(which)->isEnabled();
}

void MciButtons::Refresh()
{
    setAccessibleDescription(modeText(m_control->Mode()));
}

void MciButtons::pressed(Button which)
{
    switch (which) {
    case Prev:
        emit PrevClick();
        break;
    case Next:
        emit NextClick();
        break;
    case Play:
        emit PlayClick();
        // The program's handler has started the play as a rule; otherwise the open file plays.
        if (m_control->Mode() != MciControl::ModePlaying && m_control->Mode() != MciControl::ModeNotOpen)
            m_control->Command(QStringLiteral("Play"));
        break;
    case Pause:
        // Command sets ModePaused whatever the mode was, so without this check a stopped or
        // unopened control would be marked paused.
        if (m_control->Mode() == MciControl::ModePlaying)
            m_control->Command(QStringLiteral("Pause"));
        break;
    case Stop:
        // Sent in any mode; the control keeps ModeNotOpen when nothing is open and reports a
        // pending notice as aborted.
        m_control->Command(QStringLiteral("Stop"));
        break;
    default:
        break;
    }
    Refresh();
}

} // namespace zorvaks
