#pragma once
// Connections and recordsets in the manner of ADO, opened through QtSql's drivers: a Jet provider
// opens an SQLite file, most strings that name a MariaDB or MySQL driver go through Qt's MariaDB
// driver (DbSession::open says which), any other "DRIVER=" or "DSN=" string through ODBC. Rows are
// read through SQLite's and the MariaDB client's own libraries on the driver's handle (an ODBC
// source's through QtSql). Recordsets hold their rows client-side and write changes back to their
// table by key with bound parameters.
//
// Names follow ADO; BOF/EOF are Bof()/Eof() because EOF is a C macro.
//
// Errors (VbError): 3021 no current row (a field or bookmark read at BOF/EOF or on a deleted row,
// a move past BOF/EOF, MoveFirst/MoveLast on an empty recordset); 3022 duplicate key; 3265 no
// field of that name; 3704 the recordset or connection is closed; 3705 Open on an open object;
// 3001 a bad bookmark, position or Find criterion; 3251 a write to a read-only recordset or a
// computed field; 13 text that is no date for a date column; -2147217864 the row to update was
// changed by another user since it was read, -2147217885 it was deleted; 3078 missing table,
// 3061 missing column (also a field the row read again after a write no longer has); a locked,
// read-only, full, vanished or damaged database, a lost server connection or a statement the
// server stopped as the numbers refusalOf (dberror.h) gives; every other back-end failure
// -2147467259 with the back end's text.
#include "platform/resultrows.h"

#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace zorvaks {

enum CursorTypeEnum { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum SearchDirectionEnum { adSearchBackward = -1, adSearchForward = 1 };
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
enum EditModeEnum { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2, adEditDelete = 4 };
enum PositionEnum { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
enum BookmarkEnum { adBookmarkCurrent = 0, adBookmarkFirst = 1, adBookmarkLast = 2 };

// Back ends a connection can reach: a local SQLite file, a MariaDB or MySQL server through Qt's
// own driver for it, any other server through ODBC.
enum class BackEnd { None, Jet, MySql, Odbc };

// A database server (MySql or Odbc): it takes the statements as written and native values.
inline bool isServerBackEnd(BackEnd backEnd)
{
    return backEnd == BackEnd::MySql || backEnd == BackEnd::Odbc;
}

class DbSession;
class StatementInterrupt;

// What Recordset::Bookmark hands out (inside a QVariant): opaque to the program, comparable with ==.
struct RecordBookmark {
    quint64 recordset = 0;
    qint64 row = 0;
    friend bool operator==(const RecordBookmark &, const RecordBookmark &) = default;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString ConnectionString;
    int ConnectionTimeout = 15; // seconds
    int CommandTimeout = 30;    // seconds; kept for callers that set it, not applied: statements run to their end

    // Opens with ConnectionString (or the given one). A user and password given here reach the
    // driver as the connection's own fields, never spliced into the string.
    //   Provider=Microsoft.Jet.OLEDB.*: the SQLite file named by "Data Source=", read-write unless
    //     "Mode=Read" or the file is write-protected (no write right at all); a missing file is
    //     an error naming it and is never created. A statement waits for another program's lock
    //     for the time-out, at most two seconds, then fails as locked.
    //   DRIVER=<a MariaDB or MySQL ODBC driver>: the server through Qt's MariaDB driver (QMYSQL),
    //     with SERVER, PORT, DATABASE (DB), UID (USER), PWD (PASSWORD), SOCKET and CONN_TIMEOUT
    //     read from the string and OPTION (ODBC's own behaviour flags) left aside; a string with
    //     any other key (SSL settings, say) goes through ODBC as before. The time-out is the
    //     connect time-out.
    //   Any other DRIVER=... or DSN=...: QODBC through unixODBC with the string as given (a
    //     trailing ";" dropped); the time-out is the login time-out.
    //   Provider=MSDAORA: fails at once (not available on Linux).
    void Open(const QString &connectString = QString(), const QString &userId = QString(),
              const QString &password = QString());
    void Close();
    int State() const;
    BackEnd backEnd() const;
    // The driver a "DRIVER=" connection string names ("MariaDB Unicode"), else "".
    QString driverName() const;
    // The DBMS as the driver reports it ("MySQL", "MariaDB", "SQLite", ...).
    QString dbmsName() const;

    // True when the back end refuses writes (a local database file that is write-protected).
    bool isReadOnly() const;
    // A local database file that another program holds locked at this moment; never waits.
    bool isLocked() const;

    // Breaks off the connection's statements from another thread (see StatementInterrupt);
    // nullptr while the connection is closed.
    std::shared_ptr<StatementInterrupt> interrupter() const;

    // Reads a statement's rows, the values bound in order, and hands each to rowRead once it is
    // read: as the back end finds it where streamsRows holds, else once the whole result is in.
    // Errors name source.
    ResultRows readRows(const QString &sql, const QVariantList &boundValues, const QString &source,
                        const RowRead &rowRead);
    // A database file, or a MariaDB or MySQL server through Qt's driver for it: rows come as the
    // back end sends them.
    bool streamsRows() const;

    // Runs a statement; returns the rows affected (-1 for a statement that returns rows).
    int Execute(const QString &sql);
    int Execute(const QString &sql, const QVariantList &boundValues);

    // A transaction begun inside another is a savepoint of it: its rollback undoes only its own
    // changes, and nothing is kept until the outermost one commits.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // The statement as it reaches the back end (Jet dialect rewritten for SQLite).
    QString prepareStatement(const QString &sql) const;
    QSqlDatabase database() const;

private:
    friend class Recordset;
    std::shared_ptr<DbSession> session() const;

    struct Private;
    std::unique_ptr<Private> d;
};

// Runs read, a reading of the rows whose column compares with a bound text, and returns true. A
// MariaDB or MySQL table in a character set that cannot hold a character of the text (latin1,
// utf8mb3) refuses the comparison (VbErr::TextNotComparable): no row holds that text, and false
// comes back, read having found nothing. The comparison stays the column's own, in its collation
// and served by its index.
bool ReadRowsHoldingText(const std::function<void()> &read);

// A multi-statement change that rolls back unless committed.
class ScopedTransaction {
public:
    explicit ScopedTransaction(Connection &connection);
    ~ScopedTransaction();
    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Opens a statement or a table name on the connection. Values in boundValues replace "?" in
    // the statement. All rows are read at once and held here; every cursor type behaves as a
    // static cursor (RecordCount is always known). A simple SELECT of one table can be written
    // back unless the lock type is read-only; joins, DISTINCT and aggregates are read-only.
    void Open(const QString &source, Connection &connection, CursorTypeEnum cursor = adOpenForwardOnly,
              LockTypeEnum lock = adLockReadOnly, const QVariantList &boundValues = QVariantList());
    // Drops the rows and any pending change; closing a closed recordset does nothing.
    void Close();
    int State() const;
    // Reads the rows again with the same statement; the current position goes to the first row.
    void Requery();

    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);

    int RecordCount() const;
    // 1-based position of the current row; adPosBOF / adPosEOF / adPosUnknown otherwise.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);
    // Identifies the current row for as long as the recordset is open (raises 3021 at BOF/EOF).
    // A Requery keeps bookmarks pointing at the same row numbers.
    QVariant Bookmark() const;
    void setBookmark(const QVariant &bookmark);

    // ADO criteria: "<column> <op> <value>" with = <> < > <= >= LIKE; text in quotes, % (or *)
    // and _ wildcards; text compared without regard to case. Starts at the current row (or at
    // start: a bookmark or a BookmarkEnum), skipping skipRecords rows first; no match leaves the
    // recordset at EOF (forward) or BOF (backward).
    void Find(const QString &criteria, int skipRecords = 0, SearchDirectionEnum direction = adSearchForward,
              const QVariant &start = QVariant());

    int FieldCount() const;
    QString FieldName(int index) const;
    bool HasField(const QString &name) const;
    // Field values of the current row; names in any letter case. Null is a null QVariant. Reading
    // at BOF or EOF raises 3021; a name the recordset lacks raises 3265.
    QVariant Fields(const QString &name) const;
    QVariant Fields(int index) const;
    void setField(const QString &name, const QVariant &value);
    void setField(int index, const QVariant &value);

    int EditMode() const;
    // Starts a new row; its fields are Null until set. Moving off a changed or new row writes it
    // first, as ADO does.
    void AddNew();
    // Writes the added or changed row back to its table by its key with bound parameters; a unique
    // index hit raises 3022. The row stays current with its values read back (an autonumber key
    // is then visible). A changed row is written only while the table still holds the values read
    // for the columns it changes: RowDeleted when another user deleted it since, RowNotFound when
    // another user changed one of those columns (the change stays pending; CancelUpdate or
    // Resync drops it).
    void Update();
    void CancelUpdate();
    // Deletes the current row from its table; the row stays current (deleted) until a move.
    // RowDeleted when another user deleted it already.
    void Delete();
    // Drops any pending change and reads the current row again as its table holds it now; a row
    // another user deleted leaves the recordset (the position then is as after Delete). Returns
    // false in that case.
    bool Resync();

    QString Source() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zorvaks

Q_DECLARE_METATYPE(zorvaks::RecordBookmark)
