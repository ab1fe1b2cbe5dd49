/*
 * Opens a connection and a read-only static recordset from the settings the layout fills in, and
 * gives their rows to the report. Close releases both, and the accessors treat a closed control as
 * being at its end.
 */
#include "reports/datacontrol.h"
#include "core/sqldialect.h"
#include "platform/vberror.h"

namespace zorvaks {

DataControl::DataControl() = default;
DataControl::~DataControl() = default;

void DataControl::Open()
{
    // Any earlier connection is released first. The new objects are kept only after both have
    // opened, so a throw leaves the control closed.
    Close();
    auto connection = std::make_unique<Connection>();
    connection->ConnectionTimeout = 30;
    connection->Open(ConnectionString, UserID, Password);
    QString statement = Source;
    // Jet statements reach SQLite through the connection's own rewrite; other dialects here.
    const int dialect = SqlDialectOf(ConnectionString);
    if (dialect != SQLDialectJet && dialect != SQLDialectUnnamed)
        statement = CleanSQL(statement, dialect);
    auto recordset = std::make_unique<Recordset>();
    recordset->Open(statement, *connection, adOpenStatic, adLockReadOnly, Parameters);
    m_connection = std::move(connection);
    m_recordset = std::move(recordset);
}

void DataControl::Close()
{
    m_recordset.reset();
    m_connection.reset();
}

bool DataControl::isOpen() const
{
    return m_recordset != nullptr;
}

Recordset &DataControl::recordset()
{
    if (!m_recordset)
        throw VbError(VbErr::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."),
                      QStringLiteral("DataControl"));
    return *m_recordset;
}

bool DataControl::Eof() const
{
    return !m_recordset || m_recordset->Eof();
}

QVariant DataControl::value(const QString &column) const
{
    // Before the first row, after the last one, or for a column the query lacks, the value is Null
    // rather than an error.
    if (!m_recordset || m_recordset->Bof() || m_recordset->Eof() || !m_recordset->HasField(column))
        return QVariant();
    return m_recordset->Fields(column);
}

} // namespace zorvaks
