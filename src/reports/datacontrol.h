#pragma once
// The data control of a report layout: a connection string and a query set before the run; the
// run opens its own connection from them and walks the rows. Values the query selects on are
// bound ("?" in the query, one value each in Parameters), never spliced into its text.
#include "platform/adodb.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace zorvaks {

class DataControl {
public:
    DataControl();
    ~DataControl();
    DataControl(const DataControl &) = delete;
    DataControl &operator=(const DataControl &) = delete;

    QString ConnectionString;
    QString Source;
    QVariantList Parameters;
    QString UserID;
    QString Provider;
    QString DataSourceName;
    QString DefaultDatabase;
    QString Password;

    // Opens the connection and reads the rows (written in the Jet dialect; a server back end
    // gets them through the catalogue's dialect rewrite).
    void Open();
    void Close();
    bool isOpen() const;
    // The open recordset (error 3704 when the control is not open).
    Recordset &recordset();
    bool Eof() const;
    // The current row's value of a column, by name; Null at the end or for a missing column.
    QVariant value(const QString &column) const;

private:
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Recordset> m_recordset;
};

} // namespace zorvaks
