/*
 * Builds a SQLite file in a temporary folder by running a script through a short-lived Qt
 * connection. Tests then get the file's path, a connection string naming it, and a way to read
 * single values from it past the layer under test. withDatabase gives each call a uniquely named
 * connection and removes it on return, so the fixture never shares a connection with the code
 * under test. vbErrorOf turns a thrown VbError into its number so tests can compare it.
 */
#include "sqlitefixture.h"

#include "platform/sqlscript.h"
#include "platform/vberror.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace zorvaks::test {

namespace {

// A plain SQLite connection of its own for the span of one call.
template <typename F> auto withDatabase(const QString &path, F f)
{
    // A fresh UUID name keeps this connection apart from every other registered one, including
    // those the code under test holds on the same file.
    const QString name = QUuid::createUuid().toString();
    // Declared before db, so it is destroyed after db. removeDatabase then runs once no handle to
    // the connection is left.
    struct Remover {
        QString name;
        ~Remover() { QSqlDatabase::removeDatabase(name); }
    } remover{name};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.open();
    return f(db);
}

} // namespace

// m_dir is declared before m_path in the class, so the folder exists by the time filePath is
// called here.
SqliteFixture::SqliteFixture(const QString &script, const QString &fileName) : m_path(m_dir.filePath(fileName))
{
    // If the temporary folder could not be made, && skips the script and the fixture stays
    // invalid.
    m_valid = m_dir.isValid() && withDatabase(m_path, [&](QSqlDatabase &db) { return RunSqlScript(db, script); });
}

QString SqliteFixture::connectString() const
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=%1;Mode=ReadWrite")
        .arg(m_path);
}

QVariant SqliteFixture::scalar(const QString &sql) const
{
    return withDatabase(m_path, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        // Gives the first column of the first row, or an empty QVariant if the statement fails or
        // returns no row.
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    });
}

// Only VbError is caught; any other exception passes on to the caller. The result is 0 when the
// call returns normally.
int vbErrorOf(const std::function<void()> &call, QString *description)
{
    try {
        call();
    } catch (const VbError &e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

} // namespace zorvaks::test
