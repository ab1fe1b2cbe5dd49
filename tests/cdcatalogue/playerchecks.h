#pragma once
// The main window's track player worked as a user works it, each step timed: a step must return
// at once, whatever the sound output does.
#include "cdcatalogue/mainmenu.h"

#include <functional>

namespace zorvaks::test {

class HungSoundServer;

// Far above what a step of the window takes, far below what a hung sound output holds the player
// (half a minute and more).
constexpr qint64 StepBoundMs = 3000;

// Runs the step; it fails when the step took longer than the bound.
void CheckAnswersAtOnce(const QString &name, const std::function<void()> &step);

// On the album shown, whose tracks are ripped: the tracks page shown, Play, Next, Stop, Play, the
// page left and shown again, Play. With a hung output, the player has met it after the first step.
void CheckPlayerAnswersAtOnce(MainMenu &w, const HungSoundServer *hungOutput);

} // namespace zorvaks::test
