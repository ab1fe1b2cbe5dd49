#pragma once
// The state of a Recordset, shared by its navigation (recordset.cpp) and its write-back
// (recordsetwrite.cpp).
#include "platform/adodb.h"
#include "platform/dbsession.h"
#include "platform/storageforms.h"

#include <QHash>
#include <memory>

namespace zorvaks {

// The source named in the errors a recordset raises.
inline const QString RecordsetErrorSource = QStringLiteral("Recordset");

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

    QVector<ResultColumn> columns;
    QHash<QString, int> byName;       // as the back end spells it
    QHash<QString, int> byFoldedName; // in lower case
    CellStore cells;                  // every row read or added, in the stored form
    QVector<int> order;               // the rows of cells in recordset order, ascending; deleted ones left out

    int pos = -1;                // -1 before the first row, rowCount() after the last
    bool currentDeleted = false; // the row at pos was deleted; pos now indexes the row after it

    int editMode = adEditNone;
    QVector<QVariant> edit; // the row being added or changed, in the stored form
    QVector<bool> changed;
    int addReturnPos = -1;
    bool addReturnDeleted = false;

    WriteTarget target;

    Private();

    int rowCount() const { return int(order.size()); }
    int columnCount() const { return int(columns.size()); }
    QVariant cell(int position, int column) const { return cells.value(order[position], column); }
    QVector<QVariant> currentRow() const { return cells.row(order[pos]); }
    bool adding() const { return editMode == adEditAdd; }
    bool bof() const;
    bool eof() const;

    void requireOpen() const;
    void requireCurrent() const;
    void requireColumn(int index) const;
    int columnIndex(const QString &name) const;
    // The table whose every column the fields are (the statement is SELECT * of one table, or the
    // table named alone); "" otherwise.
    QString wholeTable() const;
    // The row a bookmark of this recordset points at, or -1.
    int rowOfBookmark(const QVariant &bookmark) const;
    std::shared_ptr<DbSession> liveSession() const;

    // Reads the statement's rows; replaces columns and rows.
    void load();
    // Writes a pending change before the position moves (as ADO does); drops an untouched new row.
    void settlePendingChange(Recordset &owner);
    void discardChange();

    // Write-back (recordsetwrite.cpp).
    const WriteTarget &writeTarget();
    void requireWritable(int column);
    void insertRow();
    void updateRow();
    void deleteRow();
    void resyncRow();
    // The row as the table now holds it (defaults, autonumbers), or row when it cannot be read.
    QVector<QVariant> readBack(const DbSession &s, const QVector<QVariant> &row) const;
    // The first of the rows read again, in the recordset's fields: by name when the table's columns
    // changed since it was read (another catalogue put in place of the file, a column added on the
    // server); a field the table no longer has raises 3061 for its column.
    QVector<QVariant> fieldsOf(const ResultRows &rows) const;
};

} // namespace zorvaks
