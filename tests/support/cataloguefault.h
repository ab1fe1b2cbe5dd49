#pragma once
// What another program or the system does to a catalogue while the program has it open, so that
// the program's next statement on it is refused: the file held by another connection, moved away
// or damaged, a server's tables or rows held by another session. Undone when the object goes.
#include <QString>
#include <QStringList>
#include <memory>

namespace zorvaks::test {

struct MariaDbServer;

class CatalogueFault {
public:
    // On the catalogue file at path: "locked" (another connection holds it exclusively, reads
    // wait too), "writing" (another connection is writing: reads go on), "moved" (renamed away),
    // "read-only folder" (no file can be made beside it: reads go on), "damaged" (its header
    // overwritten in place: no database any more), "replaced" (the database file otherFile copied
    // over it in place: a database without its tables).
    CatalogueFault(const QString &kind, const QString &path, const QString &otherFile = QString());
    // On the server: another session runs the statements (LOCK TABLES, SELECT ... FOR UPDATE in a
    // transaction) in a thread of its own and holds what they took until the object goes, or
    // holdMs at the latest, so that a statement waiting for it without bound ends all the same.
    CatalogueFault(const MariaDbServer &server, const QStringList &statements, int holdMs = 20000);
    ~CatalogueFault();
    CatalogueFault(const CatalogueFault &) = delete;
    CatalogueFault &operator=(const CatalogueFault &) = delete;

    // Why the fault could not be made; empty once it holds.
    QString error() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zorvaks::test
