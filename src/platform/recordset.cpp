/*
 * Keeps the rows of a statement in memory and moves over them in the manner of an ADO recordset.
 * Open turns a bare table name into SELECT * of that table, and Private::load reads the rows
 * through the connection's session. Every navigation method first settles a pending edit with
 * settlePendingChange, which may write it through Update, and then sets pos within -1..rowCount().
 * A bookmark pairs the Private's serial with a row of cells, so it resolves only in the Private
 * that gave it. Errors are thrown as VbError with the recordset source.
 */
#include "platform/dberror.h"
#include "platform/findcriteria.h"
#include "platform/recordsetprivate.h"
#include "platform/selectshape.h"
#include "platform/vberror.h"

#include <QAtomicInteger>
#include <algorithm>
#include <numeric>

namespace zorvaks {

namespace {

// Each Private, including the fresh one Close puts in place, draws a distinct serial starting at
// 1, so one recordset's bookmark is never taken for another's.
quint64 nextSerial()
{
    static QAtomicInteger<quint64> counter;
    return ++counter;
}

[[noreturn]] void raise(int number, const QString &text)
{
    throw VbError(number, text, RecordsetErrorSource);
}

[[noreturn]] void noCurrentRecord()
{
    raise(VbErr::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                 "deleted. Requested operation requires a current record."));
}

[[noreturn]] void badArguments(const QString &what)
{
    raise(VbErr::BadArguments, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or "
                                              "are in conflict with one another. (%1)")
                                   .arg(what));
}

} // namespace

Recordset::Private::Private() : serial(nextSerial())
{
}

// While adding, or just after a delete, neither BOF nor EOF holds, so requireCurrent must test
// those states separately. An empty recordset is both BOF and EOF.
bool Recordset::Private::bof() const
{
    if (adding() || currentDeleted)
        return false;
    return rowCount() == 0 || pos < 0;
}

bool Recordset::Private::eof() const
{
    if (adding() || currentDeleted)
        return false;
    return rowCount() == 0 || pos >= rowCount();
}

void Recordset::Private::requireOpen() const
{
    if (!open)
        raise(VbErr::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

void Recordset::Private::requireCurrent() const
{
    if (adding() || currentDeleted || bof() || eof())
        noCurrentRecord();
}

// Exact spelling is tried first, then lower case with one pair of brackets stripped: "[Name]"
// becomes "name". The size check keeps "[]" from being stripped to an empty name.
int Recordset::Private::columnIndex(const QString &name) const
{
    if (const auto it = byName.constFind(name); it != byName.constEnd())
        return *it;
    QString folded = name.toLower();
    if (folded.size() > 2 && folded.startsWith(u'[') && folded.endsWith(u']'))
        folded = folded.mid(1, folded.size() - 2);
    if (const auto it = byFoldedName.constFind(folded); it != byFoldedName.constEnd())
        return *it;
    raiseItemNotFound(name, wholeTable(), RecordsetErrorSource);
}

// A source that is a bare table name wins; otherwise a SELECT whose only item is * gives its
// table.
QString Recordset::Private::wholeTable() const
{
    if (const QString table = bareTableName(source); !table.isEmpty())
        return table;
    const SelectShape shape = analyseSelect(statement);
    return shape.items.size() == 1 && shape.items.first().star ? shape.table : QString();
}

void Recordset::Private::requireColumn(int index) const
{
    if (index < 0 || index >= columnCount())
        raise(VbErr::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                  "requested name or ordinal. (%1)")
                                       .arg(index));
}

// A bookmark holds a row of cells, and order is ascending, so a binary search finds it: with order
// {0,2,5}, row 5 gives position 2, while row 3, deleted, gives -1.
int Recordset::Private::rowOfBookmark(const QVariant &bookmark) const
{
    if (bookmark.metaType() != QMetaType::fromType<RecordBookmark>())
        return -1;
    const RecordBookmark b = bookmark.value<RecordBookmark>();
    if (b.recordset != serial)
        return -1;
    const auto it = std::lower_bound(order.cbegin(), order.cend(), b.row);
    return it != order.cend() && *it == b.row ? int(it - order.cbegin()) : -1;
}

std::shared_ptr<DbSession> Recordset::Private::liveSession() const
{
    auto s = session.lock();
    if (!s)
        raise(VbErr::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed. (The "
                                                  "recordset's connection is closed.)"));
    return s;
}

void Recordset::Private::load()
{
    ResultRows rows = liveSession()->select(statement, boundValues, RecordsetErrorSource);
    // Of two fields with one name (a join), the first answers to the name, as in ADO.
    QHash<QString, int> names, folded;
    // Columns go in backwards so that the lowest index is written last: with "id" at columns 0 and
    // 3, the name maps to 0.
    for (int c = rows.columnCount() - 1; c >= 0; --c) {
        names.insert(rows.columns[c].name, c);
        folded.insert(rows.columns[c].name.toLower(), c);
    }
    order.resize(rows.rowCount());
    std::iota(order.begin(), order.end(), 0);
    columns = std::move(rows.columns);
    cells = std::move(rows.cells);
    byName = std::move(names);
    byFoldedName = std::move(folded);
    // pos is 0 even with no rows; rowCount() 0 then makes both bof() and eof() true.
    pos = 0;
    currentDeleted = false;
    // The cached write target is reset, because the columns read may differ from before.
    target = WriteTarget();
}

void Recordset::Private::discardChange()
{
    // Puts back the position and deleted flag that AddNew saved.
    if (adding()) {
        pos = addReturnPos;
        currentDeleted = addReturnDeleted;
    }
    editMode = adEditNone;
    edit.clear();
    changed.clear();
}

void Recordset::Private::settlePendingChange(Recordset &owner)
{
    if (editMode == adEditNone)
        return;
    // An edit with no field marked changed, such as an AddNew with no setField, is dropped rather
    // than written. Otherwise Update writes it, and if that throws the position is not moved.
    if (std::find(changed.cbegin(), changed.cend(), true) == changed.cend())
        discardChange();
    else
        owner.Update();
}

Recordset::Recordset() : d(std::make_unique<Private>())
{
}

Recordset::~Recordset() = default;

void Recordset::Open(const QString &source, Connection &connection, CursorTypeEnum, LockTypeEnum lock,
                     const QVariantList &boundValues)
{
    // The cursor type is ignored; the lock is kept only for writeTarget.
    if (d->open)
        raise(VbErr::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open."));
    const auto session = connection.session();
    if (!session)
        raise(VbErr::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed. (The "
                                                  "connection is not open.)"));
    const QString table = bareTableName(source);
    d->session = session;
    d->backEnd = session->backEnd();
    d->source = source;
    d->statement = table.isEmpty() ? source : QStringLiteral("SELECT * FROM ") + session->quoteName(table);
    d->boundValues = boundValues;
    d->lock = lock;
    // open is set only after load returns, so a select that throws leaves State closed.
    d->load();
    d->open = true;
}

void Recordset::Close()
{
    if (!d->open)
        return;
    // A fresh Private drops the rows and any pending edit, and gives a new serial, so bookmarks
    // taken before are rejected.
    d = std::make_unique<Private>();
}

int Recordset::State() const
{
    return d->open ? adStateOpen : adStateClosed;
}

void Recordset::Requery()
{
    d->requireOpen();
    // A pending edit is dropped without being written.
    d->discardChange();
    d->load();
}

bool Recordset::Bof() const
{
    d->requireOpen();
    return d->bof();
}

bool Recordset::Eof() const
{
    d->requireOpen();
    return d->eof();
}

void Recordset::MoveFirst()
{
    d->requireOpen();
    d->settlePendingChange(*this);
    if (d->rowCount() == 0)
        noCurrentRecord();
    d->pos = 0;
    d->currentDeleted = false;
}

void Recordset::MoveLast()
{
    d->requireOpen();
    d->settlePendingChange(*this);
    if (d->rowCount() == 0)
        noCurrentRecord();
    d->pos = d->rowCount() - 1;
    d->currentDeleted = false;
}

void Recordset::MoveNext()
{
    Move(1);
}

void Recordset::MovePrevious()
{
    Move(-1);
}

void Recordset::Move(int rows)
{
    d->requireOpen();
    d->settlePendingChange(*this);
    // Move(0) only checks that there is a current record.
    if (rows == 0) {
        d->requireCurrent();
        return;
    }
    int target;
    if (d->currentDeleted) {
        // pos already indexes the row after the deleted one.
        target = rows > 0 ? d->pos + rows - 1 : d->pos + rows;
        d->currentDeleted = false;
    } else {
        // Moving backwards from EOF, or forwards from BOF, is allowed.
        if ((rows > 0 && d->eof()) || (rows < 0 && d->bof()))
            noCurrentRecord();
        target = d->pos + rows;
    }
    // Overshooting stops at BOF or EOF: Move(10) from pos 2 in 5 rows gives 5.
    d->pos = std::clamp(target, -1, d->rowCount());
}

int Recordset::RecordCount() const
{
    d->requireOpen();
    return d->rowCount();
}

int Recordset::AbsolutePosition() const
{
    d->requireOpen();
    if (d->adding() || d->currentDeleted)
        return adPosUnknown;
    if (d->bof())
        return adPosBOF;
    if (d->eof())
        return adPosEOF;
    // Positions are counted from 1.
    return d->pos + 1;
}

void Recordset::setAbsolutePosition(int position)
{
    d->requireOpen();
    d->settlePendingChange(*this);
    // An empty recordset always raises here.
    if (position < 1 || position > d->rowCount())
        badArguments(QStringLiteral("position %1 of %2 rows").arg(position).arg(d->rowCount()));
    d->pos = position - 1;
    d->currentDeleted = false;
}

QVariant Recordset::Bookmark() const
{
    d->requireOpen();
    d->requireCurrent();
    // The bookmark holds the row of cells, not the position, so it still finds its row after other
    // rows are deleted and later positions shift.
    return QVariant::fromValue(RecordBookmark{d->serial, d->order[d->pos]});
}

void Recordset::setBookmark(const QVariant &bookmark)
{
    d->requireOpen();
    d->settlePendingChange(*this);
    const int row = d->rowOfBookmark(bookmark);
    if (row < 0)
        badArguments(QStringLiteral("the bookmark is not one of this recordset's rows"));
    d->pos = row;
    d->currentDeleted = false;
}

void Recordset::Find(const QString &criteria, int skipRecords, SearchDirectionEnum direction, const QVariant &start)
{
    d->requireOpen();
    d->settlePendingChange(*this);
    const FindCriterion criterion = FindCriterion::parse(criteria);
    const int column = d->columnIndex(criterion.column());
    const bool forward = direction != adSearchBackward;
    const int step = forward ? 1 : -1;
    const int n = d->rowCount();
    int from;
    // The search starts at a bookmark, at adBookmarkFirst or adBookmarkLast, or else at the
    // current record.
    if (start.metaType() == QMetaType::fromType<RecordBookmark>()) {
        from = d->rowOfBookmark(start);
        if (from < 0)
            badArguments(QStringLiteral("the start bookmark is not one of this recordset's rows"));
    } else if (start.isValid() && start.toInt() == adBookmarkFirst) {
        from = 0;
    } else if (start.isValid() && start.toInt() == adBookmarkLast) {
        from = n - 1;
    } else if (d->currentDeleted) {
        // After a delete, pos already indexes the following row, so a backward search starts at
        // pos - 1.
        from = forward ? d->pos : d->pos - 1;
    } else if (n == 0 || d->pos < 0) {
        from = forward ? 0 : -1;
    } else {
        // At EOF (pos == n) a backward search starts at n - 1.
        from = qMin(d->pos, n - (forward ? 0 : 1));
    }
    d->currentDeleted = false;
    const FieldKind kind = d->columns[column].kind;
    // skipRecords offsets the start: forward from pos 3 with a skip of 1, the first row tested is
    // 4.
    for (int row = from + skipRecords * step; row >= 0 && row < n; row += step) {
        if (criterion.matches(fromStoredValue(d->cell(row, column), kind))) {
            d->pos = row;
            return;
        }
    }
    // With no match, the position goes to EOF when searching forward, or BOF when searching
    // backward.
    d->pos = forward ? n : -1;
}

int Recordset::FieldCount() const
{
    d->requireOpen();
    return d->columnCount();
}

QString Recordset::FieldName(int index) const
{
    d->requireOpen();
    d->requireColumn(index);
    return d->columns[index].name;
}

bool Recordset::HasField(const QString &name) const
{
    d->requireOpen();
    // Unlike columnIndex, brackets are not stripped here.
    return d->byName.contains(name) || d->byFoldedName.contains(name.toLower());
}

QVariant Recordset::Fields(const QString &name) const
{
    d->requireOpen();
    return Fields(d->columnIndex(name));
}

QVariant Recordset::Fields(int index) const
{
    d->requireOpen();
    d->requireColumn(index);
    // During an edit or AddNew the edit buffer answers, so no current record is needed.
    if (d->editMode != adEditNone)
        return fromStoredValue(d->edit[index], d->columns[index].kind);
    d->requireCurrent();
    return fromStoredValue(d->cell(d->pos, index), d->columns[index].kind);
}

QString Recordset::Source() const
{
    // Not checked for open: a closed recordset has a fresh Private and gives "".
    return d->source;
}

} // namespace zorvaks
