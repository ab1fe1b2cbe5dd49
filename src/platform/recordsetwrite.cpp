// Writing a recordset's changes back to its table: by the table's primary key, else by a unique
// index among the recordset's fields, else by every original column value; always with bound
// parameters.
#include "platform/dberror.h"
#include "platform/recordsetprivate.h"
#include "platform/selectshape.h"
#include "platform/vberror.h"

#include <algorithm>

namespace zorvaks {

namespace {

// Raises NotSupported with the reason appended to ADO's text.
[[noreturn]] void notUpdatable(const QString &why)
{
    throw VbError(VbErr::NotSupported,
                  QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                                 "provider, or of the selected locktype. (%1)")
                      .arg(why),
                  RecordsetErrorSource);
}

[[noreturn]] void rowDeleted(const QString &table)
{
    throw VbError(VbErr::RowDeleted,
                  QStringLiteral("The row was deleted from %1 by another user since it was read.").arg(table),
                  RecordsetErrorSource);
}

[[noreturn]] void rowNotFound(const QString &why)
{
    throw VbError(VbErr::RowNotFound,
                  QStringLiteral("Row cannot be located for updating. Some values may have been changed since it "
                                 "was last read. (%1)")
                      .arg(why),
                  RecordsetErrorSource);
}

// The statement's select-list items laid over the fields: the table column behind each field.
QStringList baseColumnsOf(const SelectShape &shape, const QVector<ResultColumn> &fields)
{
    // At most one * is allowed, and it covers the fields the named items do not. For items (a, *,
    // b) over 5 fields, starWidth is 5 - 2 = 3 and base becomes a, fields 1 to 3, b. Without a *,
    // the field count must equal the item count. An empty result makes writeTarget treat the
    // recordset as read-only.
    const int stars = int(std::count_if(shape.items.cbegin(), shape.items.cend(), [](auto &i) { return i.star; }));
    const int starWidth = int(fields.size()) - (int(shape.items.size()) - stars);
    if (stars > 1 || starWidth < 0 || (stars == 0 && starWidth != 0))
        return QStringList();
    QStringList base;
    for (const SelectShape::Item &item : shape.items) {
        if (!item.star) {
            base << item.column;
            continue;
        }
        for (int k = 0; k < starWidth; ++k)
            base << fields[base.size()].name;
    }
    return base;
}

} // namespace

const WriteTarget &Recordset::Private::writeTarget()
{
    // Worked out once, and cached until load resets target.
    if (target.known)
        return target;
    WriteTarget t;
    t.known = true;
    const SelectShape shape = analyseSelect(statement);
    // The read-only reasons are checked in order: the lock first, then the statement's shape, then
    // the fields.
    if (lock == adLockReadOnly || lock == adLockUnspecified) {
        t.readOnlyReason = QStringLiteral("the recordset was opened read-only");
    } else if (!shape.updatable()) {
        t.readOnlyReason = QStringLiteral("the statement's rows cannot be written back: ") + shape.readOnlyReason;
    } else {
        t.baseColumns = baseColumnsOf(shape, columns);
        if (t.baseColumns.isEmpty())
            t.readOnlyReason = QStringLiteral("its fields cannot be matched to the columns of ") + shape.table;
    }
    if (t.readOnlyReason.isEmpty()) {
        t.table = shape.table;
        t.selectList = shape.selectList;
        t.fromText = shape.fromText;
        // The first key all of whose columns are among the fields, compared without regard to
        // case, is chosen; a key with a column the recordset lacks is skipped. If liveSession
        // throws here, target is left unknown and is worked out again at the next write.
        for (const QStringList &key : liveSession()->uniqueKeys(shape.table)) {
            QVector<int> fields;
            for (const QString &column : key) {
                const auto it = std::find_if(t.baseColumns.cbegin(), t.baseColumns.cend(), [&](const QString &b) {
                    return b.compare(column, Qt::CaseInsensitive) == 0;
                });
                if (it == t.baseColumns.cend())
                    break;
                fields << int(it - t.baseColumns.cbegin());
            }
            if (fields.size() == key.size()) {
                t.keyFields = fields;
                break;
            }
        }
    }
    // keyFields stays empty when no key fits; rowCondition then matches every base column.
    target = t;
    return target;
}

void Recordset::Private::requireWritable(int column)
{
    const WriteTarget &t = writeTarget();
    if (!t.readOnlyReason.isEmpty())
        notUpdatable(t.readOnlyReason);
    // Passing -1 checks only the recordset as a whole. A field index also requires that the field
    // shows a table column rather than a computed value.
    if (column >= 0 && t.baseColumns[column].isEmpty())
        notUpdatable(QStringLiteral("the field '%1' is not a column of %2").arg(columns[column].name, t.table));
}

namespace {

// A column's condition that it holds the value. A row is found by the back end's own comparison,
// which its index serves; the check that a column still holds what was read compares texts byte
// for byte, as the back end's comparison takes "abba" for "ABBA" (and a server's an accented
// letter for a plain one). A text read as its bytes (not UTF-8) is matched by its bytes.
QString columnCondition(const DbSession &s, const QString &column, const QVariant &value, bool exact,
                        QVariantList *binds)
{
    if (value.isNull())
        return column + QStringLiteral(" IS NULL");
    *binds << value;
    const bool isText = value.metaType().id() == QMetaType::QString;
    const bool isBytes = value.metaType().id() == QMetaType::QByteArray;
    // On Jet bytes are always compared as BLOBs, and texts only for the exact check. On MySQL and
    // MariaDB the exact check compares the utf8mb4 bytes.
    if (s.backEnd() == BackEnd::Jet && (isBytes || (exact && isText)))
        return QStringLiteral("CAST(%1 AS BLOB) = CAST(? AS BLOB)").arg(column);
    if (s.isMySqlFamily() && exact && isText)
        return QStringLiteral("CAST(CONVERT(%1 USING utf8mb4) AS BINARY) = CAST(CONVERT(? USING utf8mb4) AS BINARY)")
            .arg(column);
    return column + QStringLiteral(" = ?");
}

// "WHERE" condition that finds a row by its key (or by all its values when the table has none),
// and, when alsoUnchanged is given, only while the columns it marks still hold the row's values.
QString rowCondition(const DbSession &s, const WriteTarget &t, const QVector<QVariant> &row, QVariantList *binds,
                     const QVector<bool> &alsoUnchanged = {})
{
    // Bind order follows the order of the parts. With key {0} and changed {F,T,F}, this gives "key
    // = ? AND exact name check", bound to the key and the original name. Key columns are not
    // checked twice.
    QVector<int> fields = t.keyFields;
    if (fields.isEmpty())
        for (int c = 0; c < t.baseColumns.size(); ++c)
            if (!t.baseColumns[c].isEmpty())
                fields << c;
    QStringList parts;
    for (int f : fields)
        parts << columnCondition(s, s.quoteName(t.baseColumns[f]), row[f], false, binds);
    for (int c = 0; c < alsoUnchanged.size(); ++c)
        if (alsoUnchanged[c] && !t.baseColumns[c].isEmpty() && !t.keyFields.contains(c))
            parts << columnCondition(s, s.quoteName(t.baseColumns[c]), row[c], true, binds);
    return parts.join(QStringLiteral(" AND "));
}

int countRows(const DbSession &s, const WriteTarget &t, const QString &where, const QVariantList &binds)
{
    const ResultRows count =
        s.select(QStringLiteral("SELECT COUNT(*) FROM ") + s.quoteName(t.table) + QStringLiteral(" WHERE ") + where,
                 binds, RecordsetErrorSource);
    // An empty result counts as 0.
    return count.rowCount() ? count.cells.value(0, 0).toInt() : 0;
}

// Without a key, a change must not reach several identical rows.
void requireSingleRow(const DbSession &s, const WriteTarget &t, const QString &where, const QVariantList &binds)
{
    // With a key, the key alone makes the match unique.
    if (!t.keyFields.isEmpty())
        return;
    const int rows = countRows(s, t, where, binds);
    // 0 means the row is gone or has changed; 2 or more means the change would reach every
    // duplicate.
    if (rows != 1)
        rowNotFound(QStringLiteral("%1 rows of %2 hold these values and the table has no key").arg(rows).arg(t.table));
}

} // namespace

QVector<QVariant> Recordset::Private::fieldsOf(const ResultRows &rows) const
{
    const auto sameName = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    bool same = rows.columnCount() == columnCount();
    // Fast path: the same count and the same names in order, without regard to case, take row 0 as
    // it is.
    for (int c = 0; same && c < columnCount(); ++c)
        same = sameName(rows.columns[c].name, columns[c].name);
    if (same)
        return rows.cells.row(0);
    QVector<QVariant> row;
    for (const ResultColumn &field : columns) {
        const auto it = std::find_if(rows.columns.cbegin(), rows.columns.cend(),
                                     [&](const ResultColumn &read) { return sameName(read.name, field.name); });
        if (it == rows.columns.cend())
            raiseColumnNotFound(target.table, field.name,
                                QStringLiteral("the row read again has no field '%1'").arg(field.name),
                                RecordsetErrorSource);
        row << rows.cells.value(0, int(it - rows.columns.cbegin()));
    }
    return row;
}

QVector<QVariant> Recordset::Private::readBack(const DbSession &s, const QVector<QVariant> &row) const
{
    QVariantList binds;
    // The row is found by its key, or by all its values. When nothing matches, the written values
    // are kept as they are.
    const QString where = rowCondition(s, target, row, &binds);
    const ResultRows rows = s.select(QStringLiteral("SELECT ") + target.selectList + QStringLiteral(" FROM ") +
                                         target.fromText + QStringLiteral(" WHERE ") + where,
                                     binds, RecordsetErrorSource);
    return rows.rowCount() ? fieldsOf(rows) : row;
}

void Recordset::Private::insertRow()
{
    requireWritable(-1);
    const auto s = liveSession();
    // Only fields marked changed are inserted, so the others get the table's defaults.
    QStringList names, marks;
    QVariantList binds;
    for (int c = 0; c < columnCount(); ++c)
        if (changed[c]) {
            names << s->quoteName(target.baseColumns[c]);
            marks << QStringLiteral("?");
            binds << edit[c];
        }
    QString sql = QStringLiteral("INSERT INTO ") + s->quoteName(target.table);
    if (names.isEmpty())
        sql += backEnd == BackEnd::Jet ? QStringLiteral(" DEFAULT VALUES") : QStringLiteral(" () VALUES ()");
    else
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               marks.join(QStringLiteral(", ")) + u')';
    QVariant insertId;
    s->execute(sql, binds, RecordsetErrorSource, &insertId);
    QVector<QVariant> row = edit;
    // An autonumber key the program left to the back end.
    if (target.keyFields.size() == 1 && row[target.keyFields[0]].isNull())
        row[target.keyFields[0]] = insertId;
    row = readBack(*s, row);
    cells.appendRow(row);
    // The new row's index in cells is the highest, so appending it keeps order ascending, as
    // rowOfBookmark requires. It goes last and becomes current, whatever the statement's ORDER BY.
    order.append(cells.rowCount() - 1);
    pos = rowCount() - 1;
    currentDeleted = false;
    editMode = adEditNone;
    edit.clear();
    changed.clear();
}

void Recordset::Private::updateRow()
{
    requireWritable(-1);
    const auto s = liveSession();
    QStringList sets;
    QVariantList binds;
    for (int c = 0; c < columnCount(); ++c)
        if (changed[c]) {
            // The SET binds come first, and keyBinds are appended after them, to match the order
            // of the marks.
            sets << s->quoteName(target.baseColumns[c]) + QStringLiteral(" = ?");
            binds << edit[c];
        }
    if (sets.isEmpty()) {
        discardChange();
        return;
    }
    // Optimistic: the row is written only while the columns this change writes still hold what
    // was read, so a change another user saved meanwhile is never overwritten unseen.
    const QVector<QVariant> original = currentRow();
    QVariantList keyBinds;
    // changed adds the exact checks that the columns being written still hold their original
    // values.
    const QString where = rowCondition(*s, target, original, &keyBinds, changed);
    // The single-row check runs before the UPDATE, so a change without a key never reaches
    // duplicate rows.
    requireSingleRow(*s, target, where, keyBinds);
    const int rows = s->execute(QStringLiteral("UPDATE ") + s->quoteName(target.table) + QStringLiteral(" SET ") +
                                    sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where,
                                binds + keyBinds, RecordsetErrorSource);
    // MySQL and MariaDB count only rows whose values changed: a change to the same values is 0.
    if (rows == 0 && !(s->isMySqlFamily() && countRows(*s, target, where, keyBinds) == 1)) {
        // In the MySQL family, zero rows changed while exactly one row matches means the values
        // were already the same, so that counts as success. Otherwise, with a key, finding no row
        // by its key alone means the row was deleted. Without a key, the two cases cannot be told
        // apart, and the row is reported as not found.
        QVariantList binds;
        if (!target.keyFields.isEmpty() && countRows(*s, target, rowCondition(*s, target, original, &binds), binds) == 0)
            rowDeleted(target.table);
        rowNotFound(QStringLiteral("another user changed this row of %1 since it was read").arg(target.table));
    }
    // The row is read back by its new values. It replaces the same row of cells, so existing
    // bookmarks still find it.
    const QVector<QVariant> row = readBack(*s, edit);
    cells.replaceRow(order[pos], row);
    editMode = adEditNone;
    edit.clear();
    changed.clear();
}

void Recordset::Private::deleteRow()
{
    requireWritable(-1);
    // Only the key, or all values, identify the row; no exact checks are added.
    requireCurrent();
    const auto s = liveSession();
    const QVector<QVariant> original = currentRow();
    QVariantList binds;
    const QString where = rowCondition(*s, target, original, &binds);
    requireSingleRow(*s, target, where, binds);
    const int rows =
        s->execute(QStringLiteral("DELETE FROM ") + s->quoteName(target.table) + QStringLiteral(" WHERE ") + where,
                   binds, RecordsetErrorSource);
    if (rows == 0)
        rowDeleted(target.table);
    // Later positions shift down by one, so pos now indexes the following row, which Move and Find
    // take into account.
    order.remove(pos);
    currentDeleted = true;
}

void Recordset::Private::resyncRow()
{
    requireCurrent();
    requireWritable(-1);
    // Any pending edit is dropped before the row is read again.
    discardChange();
    const auto s = liveSession();
    QVariantList binds;
    const QString where = rowCondition(*s, target, currentRow(), &binds);
    const ResultRows rows = s->select(QStringLiteral("SELECT ") + target.selectList + QStringLiteral(" FROM ") +
                                          target.fromText + QStringLiteral(" WHERE ") + where,
                                      binds, RecordsetErrorSource);
    // One row replaces the stored one. Zero or several rows drop it as deleted, and Resync then
    // returns false.
    if (rows.rowCount() == 1) {
        cells.replaceRow(order[pos], fieldsOf(rows));
        return;
    }
    order.remove(pos);
    currentDeleted = true;
}

void Recordset::setField(const QString &name, const QVariant &value)
{
    d->requireOpen();
    setField(d->columnIndex(name), value);
}

void Recordset::setField(int index, const QVariant &value)
{
    d->requireOpen();
    d->requireColumn(index);
    // Writability is checked before the current record. The first setField copies the current row
    // into edit, with no field yet marked changed.
    d->requireWritable(index);
    if (d->editMode == adEditNone) {
        d->requireCurrent();
        d->edit = d->currentRow();
        d->changed = QVector<bool>(d->columnCount(), false);
        d->editMode = adEditInProgress;
    }
    // The value is converted to the stored form for the field's kind and back end.
    d->edit[index] = toStoredValue(value, d->columns[index].kind, d->backEnd);
    d->changed[index] = true;
}

int Recordset::EditMode() const
{
    d->requireOpen();
    return d->editMode;
}

void Recordset::AddNew()
{
    d->requireOpen();
    // A pending edit is settled first. Then the position and deleted flag are saved for
    // CancelUpdate, and every field of the new row starts null.
    d->settlePendingChange(*this);
    d->requireWritable(-1);
    d->addReturnPos = d->pos;
    d->addReturnDeleted = d->currentDeleted;
    d->edit = QVector<QVariant>(d->columnCount());
    d->changed = QVector<bool>(d->columnCount(), false);
    d->editMode = adEditAdd;
}

void Recordset::Update()
{
    d->requireOpen();
    // With no edit pending, Update does nothing.
    if (d->editMode == adEditAdd)
        d->insertRow();
    else if (d->editMode == adEditInProgress)
        d->updateRow();
}

void Recordset::CancelUpdate()
{
    d->requireOpen();
    d->discardChange();
}

bool Recordset::Resync()
{
    d->requireOpen();
    d->resyncRow();
    return !d->currentDeleted;
}

void Recordset::Delete()
{
    d->requireOpen();
    const bool adding = d->adding();
    // Any pending change is dropped unsaved before the row, as it was read, is deleted.
    d->discardChange();
    if (!adding) // deleting a row that was never written only drops it
        d->deleteRow();
}

} // namespace zorvaks
