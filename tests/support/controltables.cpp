/*
 * Helpers for tests that read and write the control database file directly through Qt's SQLite
 * driver, each call on a short-lived connection of its own. Values are scrambled with
 * ScrambleString (encode, 1) on the way in and unscrambled on the way out, as the program stores
 * them.
 */
#include "controltables.h"
#include "core/scrambler.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace zorvaks::test {

namespace {

// Runs work on a connection of its own to the file.
template <typename Work> void withFile(const QString &path, Work work)
{
    // A fresh UUID in the name keeps each call's connection apart from the program's and from
    // every other call's.
    const QString name = QStringLiteral("control-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The handle lives only inside this block, so none is left when removeDatabase runs;
        // otherwise Qt warns of a connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

bool WriteDataProviders(const QString &controlPath, const QList<DataProvider> &providers, QString *error)
{
    bool ok = true;
    withFile(controlPath, [&](QSqlDatabase &db) {
        ok = db.isOpen();
        QSqlQuery query(db);
        // Old rows go first, so on success the table holds only the given list; the first failing
        // statement stops the loop and leaves the remaining providers unwritten.
        ok = ok && query.exec(QStringLiteral("DELETE FROM DataProviders"));
        for (const DataProvider &p : providers) {
            if (!ok)
                break;
            query.prepare(QStringLiteral("INSERT INTO DataProviders (ID, Description, ProviderName, IsSupported) "
                                         "VALUES (?, ?, ?, ?)"));
            query.addBindValue(p.id);
            query.addBindValue(p.description);
            query.addBindValue(p.driver.isEmpty() ? QVariant() : QVariant(p.driver));
            // True is stored as -1 and false as 0.
            query.addBindValue(p.supported ? -1 : 0);
            ok = query.exec();
        }
        if (!ok && error)
            *error = db.isOpen() ? query.lastError().text() : db.lastError().text();
    });
    return ok;
}

bool StoreConnection(const QString &controlPath, int providerId, const QString &connect, QString *error)
{
    bool ok = false;
    withFile(controlPath, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE INI SET ProviderIndex = ?, dbConnect = ?"));
        // The provider id is scrambled as its decimal text, e.g. 5 as "5".
        query.addBindValue(ScrambleString(QString::number(providerId), ScrambleEncode, 1));
        query.addBindValue(ScrambleString(connect, ScrambleEncode, 1));
        ok = query.exec();
        if (!ok && error)
            *error = query.lastError().text();
    });
    return ok;
}

bool StoreSetting(const QString &controlPath, const QString &column, const QVariant &plain, QString *error)
{
    bool ok = false;
    withFile(controlPath, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE INI SET [%1] = ?").arg(column));
        query.addBindValue(plain.isNull() ? QVariant() : QVariant(ScrambleString(plain.toString(), ScrambleEncode, 1)));
        // Success needs exactly one updated row, so an INI table with no row or with several
        // counts as a failure.
        ok = query.exec() && query.numRowsAffected() == 1;
        if (!ok && error)
            *error = query.lastError().text();
    });
    return ok;
}

QString StoredSetting(const QString &controlPath, const QString &column)
{
    QString value;
    withFile(controlPath, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        // Only the first row is read; the value stays empty when the column cannot be selected or
        // INI has no row.
        if (query.exec(QStringLiteral("SELECT [%1] FROM INI").arg(column)) && query.next())
            value = ScrambleString(query.value(0).toString(), ScrambleDecode, 1);
    });
    return value;
}

} // namespace zorvaks::test
