#pragma once
// The state of a Recordset, shared by its navigation (recordset.cpp) and its write-back
// (recordsetwrite.cpp).
#include "platform/adodb.h"
#include "platform/dbsession.h"
#include "platform/storageforms.h"

#include <QHash>
#include <QSqlQuery>
#include <memory>

namespace zorvaks {

struct RecordsetColumn {
    QString name;
    FieldKind kind = FieldKind::Other;
    bool signedFromUnsigned = false; // QODBC reads TINYINT as unsigned: -1 would come as 4294967295
};

// Where changed rows go, worked out at the first write.
struct WriteTarget {
    bool known = false;
    QString readOnlyReason; // "" when rows can be written back
    QString table;          // unquoted
    QString selectList;     // to read a written row back
    QString fromText;
    QStringList baseColumns; // per field: the table column it shows, "" when computed
    QVector<int> keyFields;  // fields of the primary key or a unique index; empty: all columns
};

struct Recordset::Private {
    const quint64 serial;
    bool open = false;
    std::weak_ptr<DbSession> session;
    BackEnd backEnd = BackEnd::None;
    QString source;
    QString statement;
    QVariantList boundValues;
    LockTypeEnum lock = adLockReadOnly;

    QVector<RecordsetColumn> columns;
    QHash<QString, int> byName;       // as the back end spells it
    QHash<QString, int> byFoldedName; // in lower case
    QVector<QVariant> cells;          // row after row, in the stored form
    QVector<qint64> rowIds;           // ascending: bookmarks
    qint64 nextRowId = 1;

    int pos = -1;                // -1 before the first row, rowCount() after the last
    bool currentDeleted = false; // the row at pos was deleted; pos now indexes the row after it

    int editMode = adEditNone;
    QVector<QVariant> edit; // the row being added or changed, in the stored form
    QVector<bool> changed;
    int addReturnPos = -1;
    bool addReturnDeleted = false;

    WriteTarget target;

    Private();

    int rowCount() const { return int(rowIds.size()); }
    int columnCount() const { return int(columns.size()); }
    const QVariant &cell(int row, int column) const { return cells[qsizetype(row) * columnCount() + column]; }
    bool adding() const { return editMode == adEditAdd; }
    bool bof() const;
    bool eof() const;

    void requireOpen() const;
    void requireCurrent() const;
    void requireColumn(int index) const;
    int columnIndex(const QString &name) const;
    // The row a bookmark of this recordset points at, or -1.
    int rowOfBookmark(const QVariant &bookmark) const;
    std::shared_ptr<DbSession> liveSession() const;

    // Reads the statement's rows; replaces columns and rows.
    void load();
    // One row of a query in the stored form.
    QVector<QVariant> rowFrom(const QSqlQuery &query) const;
    // Writes a pending change before the position moves (as ADO does); drops an untouched new row.
    void settlePendingChange(Recordset &owner);
    void discardChange();

    // Write-back (recordsetwrite.cpp).
    const WriteTarget &writeTarget();
    void requireWritable(int column);
    void insertRow();
    void updateRow();
    void deleteRow();
    // The row as the table now holds it (defaults, autonumbers), or row when it cannot be read.
    QVector<QVariant> readBack(const DbSession &s, const QVector<QVariant> &row) const;
};

} // namespace zorvaks
