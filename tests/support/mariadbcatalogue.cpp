#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "platform/sqlscript.h"
#include "platform/sqltokens.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace zorvaks::test {

namespace {
const char *const kLock = "zorvaks-test-catalogue-tables";

bool execAll(const QString &connection, const QStringList &statements, QString *error)
{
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

MariaDbCatalogue::MariaDbCatalogue(const MariaDbServer &server)
    : m_connection(QStringLiteral("mariadb-catalogue-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connection);
    db.setDatabaseName(server.odbcConnectString());
    if (db.open())
        QSqlQuery(db).exec(QStringLiteral("SELECT GET_LOCK('%1', 120)").arg(QLatin1String(kLock)));
}

MariaDbCatalogue::~MariaDbCatalogue()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) {
            dropTables();
            QSqlQuery(db).exec(QStringLiteral("SELECT RELEASE_LOCK('%1')").arg(QLatin1String(kLock)));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
}

void MariaDbCatalogue::dropTables()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    for (const QString &table : m_tables)
        query.exec(QStringLiteral("DROP TABLE IF EXISTS ") + backquotedName(table));
}

bool MariaDbCatalogue::load(QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen()) {
        *error = db.lastError().text();
        return false;
    }
    QFile file(QStringLiteral(ZV_SERVER_CATALOGUE_SCRIPT));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + file.fileName();
        return false;
    }
    const QStringList statements = SplitSqlScript(QString::fromUtf8(file.readAll()));
    m_tables.clear();
    for (const QString &statement : statements) {
        const SqlTokens tokens = tokenizeSql(statement);
        const int create = nextSolid(tokens, 0);
        const int table = create < 0 ? -1 : nextSolid(tokens, create + 1);
        const int name = table < 0 ? -1 : nextSolid(tokens, table + 1);
        if (name >= 0 && tokens[create].isWord(u"CREATE") && tokens[table].isWord(u"TABLE"))
            m_tables << tokens[name].bareName();
    }
    dropTables(); // left over from a run that did not get to its end
    return run(statements, error);
}

bool MariaDbCatalogue::run(const QStringList &statements, QString *error)
{
    return execAll(m_connection, statements, error);
}

QStringList MariaDbCatalogue::rows(const QString &sql)
{
    return firstColumn(m_connection, sql);
}

FreshMariaDb::FreshMariaDb(const MariaDbServer &server)
    : m_server(std::make_unique<MariaDbServer>(server)),
      m_connection(QStringLiteral("mariadb-fresh-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_server->database = QStringLiteral("zvfresh_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connection);
    db.setDatabaseName(server.odbcConnectString());
    m_created = db.open() && QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE ") + m_server->database +
                                                QStringLiteral(" CHARACTER SET utf8mb4"));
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
    client.setStandardInputFile(QStringLiteral(ZV_SERVER_CATALOGUE_SCRIPT));
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=TCP"),
                  QStringLiteral("--host=") + m_server->host, QStringLiteral("--port=") + m_server->port,
                  QStringLiteral("--user=") + m_server->user, m_server->database});
    if (!client.waitForFinished(60000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        *error = QStringLiteral("mariadb: ") + client.errorString() + u' ' +
                 QString::fromLocal8Bit(client.readAllStandardError());
        return false;
    }
    return true;
}

bool FreshMariaDb::run(const QStringList &statements, QString *error)
{
    return execAll(m_connection, QStringList{QStringLiteral("USE ") + m_server->database} + statements, error);
}

QStringList FreshMariaDb::rows(const QString &sql)
{
    QString error;
    if (!run({}, &error))
        return {QStringLiteral("<failed: ") + error + u'>'};
    return firstColumn(m_connection, sql);
}

} // namespace zorvaks::test
