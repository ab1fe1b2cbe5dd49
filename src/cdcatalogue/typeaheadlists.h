#pragma once
// The distinct values behind the main window's five type-ahead lists. On a large catalogue they
// take longer to read than the albums themselves, so they are read on a thread of their own while
// the window shows its first album, each through a connection of its own.
#include "framework/listrows.h"

#include <QString>
#include <array>
#include <exception>
#include <functional>

class QObject;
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

// Starts reading the five lists; done runs in the owner's thread once they are read. The thread
// belongs to owner, which must wait for it before it goes.
QThread *ReadTypeAheadLists(QObject *owner, std::function<void(const TypeAheadRows &)> done);

} // namespace zorvaks
