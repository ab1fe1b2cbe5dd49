#pragma once
// The distinct values behind the main window's five type-ahead lists. On a large catalogue they
// take longer to read than the albums themselves, so they are read on a thread of their own while
// the window shows its first album, each through a connection of its own, and put into their
// lists a slice at a time, so that the window keeps answering while they fill.
#include "framework/listrows.h"

#include <QObject>
#include <QString>
#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class QListWidget;
class QThread;

namespace zorvaks {

struct TypeAheadSource {
    QString table;
    QString column;
};

struct TypeAheadRows {
    std::array<ListRows, 5> lists;
    std::exception_ptr error; // what stopped the reading, if anything did
};

// Label, title, artist and conductor of the albums, and the artists of the tracks.
const std::array<TypeAheadSource, 5> &TypeAheadSources();

// Reads the five lists on a thread of its own from construction; done runs in the owner's thread
// once they are read, unless the reading was stopped. The reading never holds up the program's
// end: the reader's end stops it, and so does the end of the process (std::exit included).
class TypeAheadReader : public QObject {
public:
    TypeAheadReader(QObject *owner, std::function<void(const TypeAheadRows &)> done);
    ~TypeAheadReader() override;
    TypeAheadReader(const TypeAheadReader &) = delete;
    TypeAheadReader &operator=(const TypeAheadReader &) = delete;

    // True until the reading has ended (also one left to end on its own).
    bool isReading() const;
    // Breaks the reading off (the statement running is interrupted) and waits for the thread up to
    // the bound. True when it ended; a thread that did not is left to end on its own.
    bool finish(std::chrono::milliseconds bound = std::chrono::seconds(5));

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
};

// Puts the texts read into the lists (label, title, artist, conductor, track artist), at most a
// slice of each per turn of the event loop; a list without texts keeps what it holds.
void FillTypeAheadLists(const std::array<QListWidget *, 5> &lists, const TypeAheadRows &rows);

} // namespace zorvaks
