#pragma once
// The distinct values behind the main window's five type-ahead lists. On a large catalogue they
// take longer to read than the albums themselves, so they are read on a thread of their own while
// the window shows its first album, each through a connection of its own, and put into their
// lists a slice at a time, so that the window keeps answering while they fill.
#include "framework/backgroundread.h"
#include "framework/listrows.h"

#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <memory>

class QListWidget;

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
// once they are read, unless the reading was stopped.
class TypeAheadReader : public BackgroundRead {
public:
    TypeAheadReader(QObject *owner, std::function<void(const TypeAheadRows &)> done);

private:
    TypeAheadReader(QObject *owner, const std::shared_ptr<TypeAheadRows> &rows,
                    std::function<void(const TypeAheadRows &)> done);
};

// Puts the texts read into the lists (label, title, artist, conductor, track artist), at most a
// slice of each per turn of the event loop; a list without texts keeps what it holds.
void FillTypeAheadLists(const std::array<QListWidget *, 5> &lists, const TypeAheadRows &rows);

} // namespace zorvaks
