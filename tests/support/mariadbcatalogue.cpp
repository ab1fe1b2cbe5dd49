/*
 * Makes a throwaway database on the test server over ODBC and drops it at the end if it was made.
 * Its name comes from a fresh UUID, so tests can run side by side. Statements run through a named
 * Qt connection, and each batch starts with USE for that database. rows() turns a failure into a
 * single "<failed: …>" row, so a comparison shows the reason. The catalogue script is loaded
 * either through the mariadb client or split into statements and run here.
 */
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "platform/sqlscript.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace zorvaks::test {

namespace {

bool execAll(const QString &connection, const QStringList &statements, QString *error)
{
    // false: the connection was already opened by the constructor and is not reopened.
    QSqlQuery query(QSqlDatabase::database(connection, false));
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            *error = query.lastError().text() + QStringLiteral("\nin: ") + statement;
            return false;
        }
    }
    return true;
}

QStringList firstColumn(const QString &connection, const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    QStringList result;
    if (!query.exec(sql))
        return {QStringLiteral("<failed: ") + query.lastError().text() + u'>'};
    while (query.next())
        result << (query.value(0).isNull() ? QStringLiteral("NULL") : query.value(0).toString());
    return result;
}

} // namespace

FreshMariaDb::FreshMariaDb(const MariaDbServer &server, const QString &characterSet)
    : m_server(std::make_unique<MariaDbServer>(server)),
      m_connection(QStringLiteral("mariadb-fresh-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Id128 gives 32 hex digits and 16 are kept, e.g. zvfresh_ followed by 16 hex digits.
    m_server->database = QStringLiteral("zvfresh_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connection);
    // Connects through the original settings, that is the test database, since the new one does
    // not exist yet.
    db.setDatabaseName(server.odbcConnectString());
    // False when either the open or the CREATE fails; the destructor then skips the DROP.
    m_created = db.open() && QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE ") + m_server->database +
                                                QStringLiteral(" CHARACTER SET ") + characterSet);
}

FreshMariaDb::~FreshMariaDb()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (m_created)
            QSqlQuery(db).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_server->database);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

const MariaDbServer &FreshMariaDb::server() const
{
    return *m_server;
}

bool FreshMariaDb::loadDeliveredCatalogue(QString *error) const
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MYSQL_PWD"), m_server->password); // kept off the command line
    client.setProcessEnvironment(environment);
    // The client reads the whole script from standard input.
    client.setStandardInputFile(QStringLiteral(ZV_SERVER_CATALOGUE_SCRIPT));
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=TCP"),
                  QStringLiteral("--host=") + m_server->host, QStringLiteral("--port=") + m_server->port,
                  QStringLiteral("--user=") + m_server->user, m_server->database});
    // Fails on a time-out after 60 seconds, a crash, or a nonzero exit code.
    if (!client.waitForFinished(60000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        *error = QStringLiteral("mariadb: ") + client.errorString() + u' ' +
                 QString::fromLocal8Bit(client.readAllStandardError());
        return false;
    }
    return true;
}

bool FreshMariaDb::run(const QStringList &statements, QString *error)
{
    // USE comes first because the connection was opened on the test database.
    return execAll(m_connection, QStringList{QStringLiteral("USE ") + m_server->database} + statements, error);
}

QStringList FreshMariaDb::rows(const QString &sql)
{
    QString error;
    // With no statements, only the USE runs.
    if (!run({}, &error))
        return {QStringLiteral("<failed: ") + error + u'>'};
    return firstColumn(m_connection, sql);
}

bool MariaDbCatalogue::load(QString *error)
{
    if (!m_database.created()) {
        *error = QStringLiteral("the catalogue's database could not be made on the test server");
        return false;
    }
    QFile file(QStringLiteral(ZV_SERVER_CATALOGUE_SCRIPT));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + file.fileName();
        return false;
    }
    // The script is split into single statements, because one exec runs one statement.
    return run(SplitSqlScript(QString::fromUtf8(file.readAll())), error);
}

bool MariaDbCatalogue::run(const QStringList &statements, QString *error)
{
    return m_database.run(statements, error);
}

QStringList MariaDbCatalogue::rows(const QString &sql)
{
    return m_database.rows(sql);
}

} // namespace zorvaks::test
