/*
 * Builds test catalogues in the shape older program versions left them, by copying a SQLite
 * catalogue file and aging the copy in place. ageCopy handles the file, the connection and the
 * cleanup, and hands the open database to an aging callback. MakeOlderCatalogue's callback
 * rebuilds DVDs from its own stored definition with the key moved to Title, drops the listed
 * columns and indexes, then appends fixed rows. MakeOlderCopy's callback only drops the columns.
 * The same two public lists drive the drops and are also exposed to tests.
 */
#include "oldcatalogue.h"
#include "platform/sqlscript.h"
#include "testprogramfolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <functional>

namespace zorvaks::test {

namespace {

// Runs as the tail of the aging script, after the drops, so each INSERT here names only columns
// the older shape keeps; the backslash folders and the '' versus NULL folder values are written
// out literally.
const char *const kOlderRows = R"SQL(
INSERT INTO ZORVAK (CDNumber, UPCCode, DiskID, ArticleTitle, Title, [Artist/Composer], Label, Type, SPAR,
                    [#Disks], ReleaseDate, MP3File, MP3Directory1, MP3Directory2) VALUES
    ('OLD-001', '012345678905', '8a0b3c0d', 2, 'Double', 'First Artist', 'First Label', 10, 3, 2, '1999', -1,
     'First Artist\Double\CD1\', 'First Artist\Double\CD2\'),
    ('OLD-002', '076543210987', '', NULL, 'Empty Folder', 'Second Artist', 'Second Label', 6, 2, 1, '2001', -1,
     '', NULL),
    ('OLD-003', '', NULL, 1, 'Moved Album', 'Third Artist', NULL, 2, 3, 1, '05/2003', -1,
     'Third Artist\Legacy\', NULL),
    ('OLD-004', '612345678901', NULL, NULL, 'Never Ripped', 'Fourth Artist', NULL, 1, 1, 1, NULL, 0, NULL, NULL);
INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, SelectionArtist, TrackTime, NewTrackTime,
                      UPCCode) VALUES
    ('OLD-001', 1, 1, 'Opening', '', '04:35:00', '00:04:35', '012345678905'),
    ('OLD-001', 1, 2, 'Middle', 'Guest Singer', '03:10:00', '00:03:10', '012345678905'),
    ('OLD-001', 2, 1, 'Closing', '', NULL, '00:25:00', '012345678905');
INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('OLD-003', 1, 'Third Artist\Moved\');
INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Records'), (2, 'Mail Order');
INSERT INTO MyCDs (CDNumber, UPCCode, Price, PurchaseDate, StoreID, Review) VALUES
    ('OLD-001', '012345678905', 18.99, '1999-11-20', 1, 'Bought on release day.');
INSERT INTO DVDs (UPCCode, ArticleTitle, Title, Stars, Label, Type, Discs, Time, ReleaseYear, RatingID, WideScreen,
                  [B&W], PurchaseDate, Price, StoreID) VALUES
    ('012345678905', 2, 'Long Night', 'Lead Actor', 'Big Studio', 6, 1, '02:15:00', 1998, 4, -1, 0,
     '2002-03-07', 19.95, 1),
    ('043396112233', NULL, 'Grey Days', 'Other Actor', 'Small Studio', 16, 2, '01:30:00', 1951, 6, 0, -1,
     NULL, NULL, NULL),
    ('085391445566', 1, 'Short Story', NULL, NULL, 4, 1, '00:45:00', 2005, 2, -1, 0, '2006-01-02', 9.5, 2);
INSERT INTO LastViewed (UPCCode, LastViewed) VALUES ('012345678905', '2010-12-24');
)SQL";

// Returns the stored CREATE TABLE text of DVDs with its primary key moved from UPCCode to Title
// under options.dvdKeyName, or an empty string with error set; the caller treats that empty result
// as failure.
QString DvdTableOfOlderVersions(QSqlDatabase &db, const OlderCatalogueOptions &options, QString *error)
{
    QSqlQuery query(db);
    // Reading sqlite_master yields the delivered definition itself, so the rebuilt table keeps the
    // same columns in the same order and INSERT ... SELECT * can copy rows back.
    if (!query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'DVDs'")) ||
        !query.next()) {
        *error = QStringLiteral("the delivered catalogue has no DVDs table");
        return QString();
    }
    QString sql = query.value(0).toString();
    // Tolerates any spacing and letter case around the delivered key clause; it is static, so it
    // is compiled once.
    static const QRegularExpression currentKey(
        QStringLiteral("CONSTRAINT\\s+\\[Primary Key\\]\\s+PRIMARY\\s+KEY\\s*\\(\\s*UPCCode\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // Without this check a changed delivered schema would pass through replace untouched and keep
    // its UPCCode key.
    if (!sql.contains(currentKey)) {
        *error = QStringLiteral("the delivered DVDs table is not keyed by [Primary Key] on UPCCode");
        return QString();
    }
    sql.replace(currentKey, QStringLiteral("CONSTRAINT [%1] PRIMARY KEY (Title)").arg(options.dvdKeyName));
    // The comment goes in just before the comma that ends the last column, so a "--" comment is
    // closed by its own line break: "X REAL, CONSTRAINT [PrimaryKey] ..." becomes "X REAL --
    // note\n, CONSTRAINT [PrimaryKey] ...". The search uses the new key name because the replace
    // above has already run.
    if (!options.dvdsComment.isEmpty()) {
        const qsizetype key = sql.indexOf(QStringLiteral("CONSTRAINT [%1]").arg(options.dvdKeyName));
        sql.insert(sql.lastIndexOf(u',', key), u' ' + options.dvdsComment + u'\n');
    }
    return sql;
}

// The older definition goes in as it stands: a script would leave its comments out.
bool replaceDvdTable(QSqlDatabase &db, const QString &definition, QString *error)
{
    QSqlQuery query(db);
    // Renaming keeps the delivered rows in DVDsCurrent for the caller to copy back; if either step
    // fails its message goes to error, and ageCopy then removes the whole file.
    if (query.exec(QStringLiteral("ALTER TABLE DVDs RENAME TO DVDsCurrent")) && query.exec(definition))
        return true;
    *error = query.lastError().text();
    return false;
}

} // namespace

// The same names feed the DROP INDEX statements in MakeOlderCatalogue.
QStringList OlderCatalogueMissingIndexes()
{
    return {QStringLiteral("ZORVAK_Label"), QStringLiteral("ZORVAK_Conductor"),
            QStringLiteral("CDTitles_SelectionArtist")};
}

// Each pair becomes one ALTER TABLE ... DROP COLUMN in droppingColumns, in this order.
QList<QPair<QString, QString>> OlderCatalogueMissingColumns()
{
    return {{QStringLiteral("DVDs"), QStringLiteral("BlueRay")},
            {QStringLiteral("DVDs"), QStringLiteral("Mono")},
            {QStringLiteral("ZORVAK"), QStringLiteral("HasArtwork")},
            {QStringLiteral("CDSTORE"), QStringLiteral("UpdateDate")},
            {QStringLiteral("INIFile"), QStringLiteral("MP3Migrated")}};
}

namespace {

// The statements that drop the columns older catalogues lack (BlueRay kept where asked).
QStringList droppingColumns(bool keepBlueRay)
{
    // With keepBlueRay set the result has four statements, starting with DVDs.Mono; without it
    // there are five, starting with "ALTER TABLE DVDs DROP COLUMN BlueRay".
    QStringList script;
    for (const auto &[table, column] : OlderCatalogueMissingColumns())
        if (!(keepBlueRay && column == u"BlueRay"))
            script << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column);
    return script;
}

// Copies the file from to path (replacing any file there) and ages the copy; the copy is removed
// again when ageing fails.
bool ageCopy(const QString &from, const QString &path, QString *error,
             const std::function<bool(QSqlDatabase &, QString *)> &age)
{
    // A null error is pointed at a local, so the steps below can write reasons without checking.
    QString ignored;
    if (!error)
        error = &ignored;
    // QFile::copy does not overwrite, so any file already at path goes first.
    QFile::remove(path);
    if (!QFile::copy(from, path)) {
        *error = QStringLiteral("cannot copy %1 to %2").arg(from, path);
        return false;
    }
    // Makes the copy owner-readable and owner-writable whatever mode it arrived with, since aging
    // writes to it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A fresh connection name per call keeps copies made one after another, or side by side, from
    // sharing a registered connection.
    const QString connection = QStringLiteral("older-catalogue-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            *error = db.lastError().text();
        else
            ok = age(db, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // A failed aging leaves no half-aged file behind for a test to open.
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace

bool MakeOlderCatalogue(const QString &path, QString *error, const OlderCatalogueOptions &options)
{
    // Always starts from the delivered catalogue in the program folder.
    const QString delivered = TestProgramFolder::deliveredDir() + QStringLiteral("/ZorvaksDB.mdb");
    return ageCopy(delivered, path, error, [&options](QSqlDatabase &db, QString *error) {
        const QString dvds = DvdTableOfOlderVersions(db, options, error);
        if (dvds.isEmpty() || !replaceDvdTable(db, dvds, error))
            return false;
        // Order matters: rows are copied back while the new table still has every delivered column
        // for SELECT *, and only then are columns and indexes dropped and the fixed rows added.
        QStringList script = {QStringLiteral("INSERT INTO DVDs SELECT * FROM DVDsCurrent"),
                              QStringLiteral("DROP TABLE DVDsCurrent")};
        script << droppingColumns(options.dvdsKeepBlueRay);
        for (const QString &index : OlderCatalogueMissingIndexes())
            script << QStringLiteral("DROP INDEX ") + index;
        // Joined with ";\n" plus one trailing ";\n", so kOlderRows follows as further statements
        // of the same script.
        return RunSqlScript(
            db, script.join(QStringLiteral(";\n")) + QStringLiteral(";\n") + QString::fromUtf8(kOlderRows), error);
    });
}

bool MakeOlderCopy(const QString &from, const QString &path, QString *error)
{
    // Only the column drops, BlueRay included; rows, indexes and the DVDs key stay as they are in
    // from.
    return ageCopy(from, path, error, [](QSqlDatabase &db, QString *error) {
        return RunSqlScript(db, droppingColumns(false).join(QStringLiteral(";\n")) + QStringLiteral(";\n"), error);
    });
}

} // namespace zorvaks::test
