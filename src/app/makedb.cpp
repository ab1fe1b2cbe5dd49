// Build tool: makes a delivered SQLite database from SQL scripts, or the server form of the
// catalogue as one SQL file for the MariaDB client.
//   zv-makedb <output file> <script.sql>...
//   zv-makedb --mariadb <output.sql> <script.sql>...
#include "platform/schemadialect.h"
#include "platform/sqlscript.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSqlDatabase>
#include <cstdio>

namespace {

// Reads the whole script as UTF-8. When the file cannot be opened, it prints an error and returns
// false.
bool readScript(const QString &path, QString *text)
{
    QFile script(path);
    if (!script.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "zv-makedb: cannot read %s\n", qPrintable(path));
        return false;
    }
    *text = QString::fromUtf8(script.readAll());
    return true;
}

// QSaveFile replaces the output only on commit. An early return after an unreadable script
// discards what was written and leaves any earlier output in place.
int makeServerScript(const QString &output, const QStringList &scripts)
{
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "zv-makedb: cannot write %s\n", qPrintable(output));
        return 1;
    }
    file.write("-- The catalogue's tables and first rows for a MariaDB server, made by the build from the\n"
               "-- delivered catalogue's script. Load it into an empty database:\n"
               "--   mariadb -u <account> -p <database> < ZorvaksDB-mariadb.sql\n\n");
    for (const QString &path : scripts) {
        QString text;
        if (!readScript(path, &text))
            return 1;
        // Each script is converted and appended in the order given on the command line.
        file.write(zorvaks::SchemaForMariaDb(text).toUtf8());
    }
    return file.commit() ? 0 : 1;
}

// Builds the database in "<output>.tmp" and renames it at the end, so a failed run leaves no
// half-built output.
int makeDatabase(const QString &output, const QStringList &scripts)
{
    const QString temp = output + QStringLiteral(".tmp");
    // A stale temporary file is removed first, so that SQLite starts from an empty database rather
    // than adding to an old one.
    QFile::remove(temp);
    int rc = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makedb"));
        db.setDatabaseName(temp);
        if (!db.open()) {
            std::fprintf(stderr, "zv-makedb: cannot create %s\n", qPrintable(temp));
            return 1;
        }
        for (const QString &scriptPath : scripts) {
            QString text, error;
            if (!readScript(scriptPath, &text)) {
                rc = 1;
                break;
            }
            if (!zorvaks::RunSqlScript(db, text, &error)) {
                std::fprintf(stderr, "zv-makedb: %s: %s\n", qPrintable(scriptPath), qPrintable(error));
                rc = 1;
                break;
            }
        }
        // The block ends the QSqlDatabase copy before removeDatabase, which Qt needs, since the
        // connection must no longer be in use.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("makedb"));
    if (rc == 0) {
        // QFile::rename fails when the target exists, so the old output is removed first.
        QFile::remove(output);
        if (!QFile::rename(temp, output))
            rc = 1;
    } else {
        QFile::remove(temp);
    }
    return rc;
}

} // namespace

// Returns 0 on success, 1 when a script or file fails, and 2 for a wrong command line.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // --mariadb is recognised only as the first argument.
    const bool server = !args.isEmpty() && args.first() == QLatin1String("--mariadb");
    if (server)
        args.removeFirst();
    // Needs an output plus at least one script.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zv-makedb [--mariadb] <output> <script.sql>...\n");
        return 2;
    }
    const QString output = args.takeFirst();
    return server ? makeServerScript(output, args) : makeDatabase(output, args);
}
