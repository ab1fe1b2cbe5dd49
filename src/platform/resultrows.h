#pragma once
// The rows a statement returned, read in one go: the form a recordset keeps them in.
#include "platform/cellstore.h"
#include "platform/storageforms.h"

#include <QString>
#include <QVariant>
#include <QVector>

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

} // namespace zorvaks
