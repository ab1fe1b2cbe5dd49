#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "platform/schemadialect.h"
#include "platform/sqlscript.h"
#include "platform/sqltokens.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace zorvaks::test {

namespace {
const char *const kLock = "zorvaks-test-catalogue-tables";
}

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
    QFile file(QStringLiteral(ZV_CATALOGUE_SCRIPT));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + file.fileName();
        return false;
    }
    const QStringList statements = SplitSqlScript(SchemaForMariaDb(QString::fromUtf8(file.readAll())));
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
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            *error = query.lastError().text() + QStringLiteral("\nin: ") + statement;
            return false;
        }
    }
    return true;
}

QStringList MariaDbCatalogue::rows(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    QStringList result;
    if (!query.exec(sql))
        return {QStringLiteral("<failed: ") + query.lastError().text() + u'>'};
    while (query.next())
        result << (query.value(0).isNull() ? QStringLiteral("NULL") : query.value(0).toString());
    return result;
}

} // namespace zorvaks::test
