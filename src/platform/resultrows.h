#pragma once
// The rows a statement returned, read in one go: the form a recordset keeps them in.
#include "platform/cellstore.h"
#include "platform/storageforms.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

namespace zorvaks {

struct ResultColumn {
    QString name;
    FieldKind kind = FieldKind::Other; // by the declared type (SQLite) or the driver's type (ODBC)
};

struct ResultRows {
    QVector<ResultColumn> columns;
    CellStore cells; // values in the stored form

    int columnCount() const { return int(columns.size()); }
    int rowCount() const { return cells.rowCount(); }
};

// Told of each row once it is read, with the rows read so far (the new one last): a back end that
// sends its rows as it finds them (a database file, a MariaDB or MySQL server through Qt's driver
// for it) hands them over before the whole result is in.
using RowRead = std::function<void(const CellStore &cells)>;

} // namespace zorvaks
