#pragma once
// Records modal showings, unloads and the program's end instead of performing them. A test can
// script what happens while a window is shown modally.
#include "platform/windowservice.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace zorvaks::test {

class RecordingWindows : public WindowService {
public:
    RecordingWindows();
    ~RecordingWindows() override;

    // Called with the window in place of the modal loop; returns the dialog result.
    std::function<int(QWidget *)> onShowModal;

    QStringList shownModal;   // object names (or class names) of windows shown modally
    QStringList unloaded;
    std::optional<int> endedWith;

    int showModal(QWidget *window) override;
    void unload(QWidget *window) override;
    [[noreturn]] void endProgram(int exitCode) override;
};

} // namespace zorvaks::test
