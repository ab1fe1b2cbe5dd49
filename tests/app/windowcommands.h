#pragma once
// Every data window and each of its commands, as one table, run while the catalogue refuses the
// work. Each command ends in one message naming the refusal: the program goes on, what was typed
// stays on screen, and the catalogue is as it was. A test of a refusal derives from
// WindowCommandTests and names the refusals its rows run under.
#include <QList>
#include <QObject>
#include <QPair>

namespace zorvaks::test {

// The file held by another program (BEGIN EXCLUSIVE); the server out of reach; the server's
// tables held by another session (LOCK TABLES); the file damaged in place (its header overwritten);
// another database copied over the file (the control file); the server's tables renamed; an older
// catalogue copied over the file (the same rows, without the columns the upgrade adds); those
// columns gone from the server's tables, also on a server whose messages are in German (the
// program's session's); a column a command reads by name from a table it reads whole, renamed by
// another program in the file or on the server; a statement the server stops at its time limit
// (the program's account limited to a second, the tables held by another session meanwhile).
enum class CatalogueRefusal : int {
    FileLocked,
    ServerGone,
    TablesLocked,
    FileDamaged,
    FileReplaced,
    TablesRenamed,
    FileOlder,
    ColumnsGone,
    ColumnsGoneInGerman,
    FileColumnRenamed,
    ServerColumnRenamed,
    TimeLimit
};

class WindowCommandTests : public QObject {
    Q_OBJECT
protected:
    // The refusals, each with the name its rows carry.
    virtual QList<QPair<CatalogueRefusal, const char *>> refusals() const = 0;

private slots:
    void windowCommands_data();
    void windowCommands();
};

} // namespace zorvaks::test
