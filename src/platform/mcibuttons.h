#pragma once
// The button bar of the multimedia control, over an MciControl: Previous, Next, Play, Pause,
// Back, Step, Stop, Record and Eject, in that order. A press of Previous, Next or Play is handed
// to the program first (it may change the file); Play, Pause and Stop then do their own work on
// the control, the others have none here.
#include <QWidget>
#include <array>

class QToolButton;

namespace zorvaks {

class MciControl;

class MciButtons : public QWidget {
    Q_OBJECT
public:
    enum Button { Prev, Next, Play, Pause, Back, Step, Stop, Record, Eject, ButtonCount };

    MciButtons(MciControl *control, QWidget *parent = nullptr);

    QToolButton *button(Button which) const { return m_buttons[std::size_t(which)]; }
    void setButtonVisible(Button which, bool visible);
    void setButtonEnabled(Button which, bool enabled);
    bool buttonEnabled(Button which) const;
    // Shows the control's mode in the bar (tool tip and accessible description).
    void Refresh();

signals:
    void PrevClick();
    void NextClick();
    void PlayClick();

private:
    void pressed(Button which);

    MciControl *m_control;
    std::array<QToolButton *, ButtonCount> m_buttons{};
};

} // namespace zorvaks
