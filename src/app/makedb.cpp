// Build tool: makes a delivered SQLite database from SQL scripts.
//   zv-makedb <output file> <script.sql>...
#include "platform/sqlscript.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zv-makedb <output> <script.sql>...\n");
        return 2;
    }
    const QString output = args.first();
    const QString temp = output + QStringLiteral(".tmp");
    QFile::remove(temp);
    int rc = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makedb"));
        db.setDatabaseName(temp);
        if (!db.open()) {
            std::fprintf(stderr, "zv-makedb: cannot create %s\n", qPrintable(temp));
            return 1;
        }
        for (const QString &scriptPath : args.mid(1)) {
            QFile script(scriptPath);
            if (!script.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "zv-makedb: cannot read %s\n", qPrintable(scriptPath));
                rc = 1;
                break;
            }
            QString error;
            if (!zorvaks::RunSqlScript(db, QString::fromUtf8(script.readAll()), &error)) {
                std::fprintf(stderr, "zv-makedb: %s: %s\n", qPrintable(scriptPath), qPrintable(error));
                rc = 1;
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("makedb"));
    if (rc == 0) {
        QFile::remove(output);
        if (!QFile::rename(temp, output))
            rc = 1;
    } else {
        QFile::remove(temp);
    }
    return rc;
}
