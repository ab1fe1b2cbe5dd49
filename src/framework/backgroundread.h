#pragma once
// Reading that runs on a thread of its own, through connections of its own, while the window
// keeps answering. The reading never holds up the program's end: the reader's end breaks it off,
// and so does the end of the process (std::exit included).
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class QThread;

namespace zorvaks {

class Connection;

class BackgroundRead : public QObject {
public:
    // What the work on the thread sees of its reader.
    class Progress {
    public:
        virtual ~Progress() = default;
        // True once the reading is to be broken off.
        virtual bool isStopped() const = 0;
        // The connection that now reads (nullptr: none); a stop breaks its statement off.
        virtual void reading(Connection *connection) = 0;
    };

    // Runs work on a thread of its own from construction; done runs in the owner's thread once
    // the work has ended, unless the reading was stopped. What the work reads it keeps itself
    // (in values it shares with done): a thread left to end on its own outlives the reader.
    BackgroundRead(QObject *owner, std::function<void(Progress &)> work, std::function<void()> done);
    ~BackgroundRead() override;
    BackgroundRead(const BackgroundRead &) = delete;
    BackgroundRead &operator=(const BackgroundRead &) = delete;

    // True until the work has ended (also work left to end on its own).
    bool isReading() const;
    // Waits until the work has ended and runs done now if it has not run yet.
    void waitUntilRead();
    // Breaks the reading off (the statement running is interrupted) and waits for the thread up to
    // the bound. True when it ended; a thread that did not is left to end on its own.
    bool finish(std::chrono::milliseconds bound = std::chrono::seconds(5));

private:
    friend bool FinishBackgroundReads(std::chrono::milliseconds bound);
    void ended();

    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
    std::function<void()> m_done;
    bool m_doneRun = false;
};

// Breaks off every reading still under way and waits for them all, within the bound: at the
// program's end, before the application object and the database drivers go. False when one did
// not end in time (it is left to end on its own).
bool FinishBackgroundReads(std::chrono::milliseconds bound = std::chrono::seconds(5));

} // namespace zorvaks
