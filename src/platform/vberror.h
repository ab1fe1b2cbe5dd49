#pragma once
// Run-time errors carry a VB-style error number, its text and the source that raised it, so
// each routine can handle the numbers it expects and pass the rest to the fatal-error path.
#include <QString>
#include <QByteArray>
#include <exception>

namespace zorvaks {

namespace VbErr {
constexpr int InvalidArgument = 5;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int PathNotFound = 76;
constexpr int ObjectRequired = 424;
constexpr int NoSuchMember = 438;       // the object has no such property or method
constexpr int BadArguments = 3001;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int CouldNotFindFile = 3024;   // also: the database file vanished while open
constexpr int CannotOpenFile = 3051;     // Jet: the file is held by another user or may not be read
constexpr int ColumnNotFound = 3061;     // Jet's "Too few parameters": a column the table lacks
constexpr int TableNotFound = 3078;
constexpr int ItemNotFound = 3265;
constexpr int OperationNotAllowed = 3219;
constexpr int NotSupported = 3251;   // the recordset or provider cannot do it (read-only recordset)
constexpr int UnrecognizedFormat = 3343; // Jet: the file is no database of its kind
constexpr int ObjectClosed = 3704;
constexpr int ObjectOpen = 3705;
constexpr int MailLogonFailed = 32003;
constexpr int MailUserCancel = 32001;
constexpr int MailFailure = 32002;
constexpr int MailUnknownRecipient = 32014;
constexpr int DialogCancelled = 32755;
constexpr int InetTimeout = 35761;
constexpr int ProviderFailure = -2147467259; // &H80004005
constexpr int RowNotFound = -2147217864;    // &H80040E38: the row to update is gone or was changed since it was read
constexpr int RowDeleted = -2147217885;     // &H80040E23: the row to update or delete was deleted since it was read
// The back end refused a write or a read for a reason the user can act on.
constexpr int DiskFull = 3026;         // no space left for the database file
constexpr int DatabaseReadOnly = 3027; // the database (file or account) may not be written
constexpr int DatabaseDamaged = 3049;  // the file is damaged or no database of its kind
constexpr int ConnectionLost = 3151;   // the server connection is gone and could not be made again
constexpr int DatabaseLocked = 3218;   // another program or user holds the database locked
// The back end refused a value for its column.
constexpr int FieldTooSmall = 3163;      // a text longer than its column holds
constexpr int NumericOverflow = 3349;    // a number beyond its column's range
constexpr int DataTypeConversion = 3421; // a value the column does not take (a character, a date)
constexpr int TextNotComparable = 3464;  // a text the back end cannot compare with a column (their character sets)
// The server stopped the statement before it was done: its time limit for a statement, or the
// statement killed (&H80040E31, "Execution stopped because a resource limit was reached").
constexpr int StatementStopped = -2147217871;
} // namespace VbErr

class VbError : public std::exception {
public:
    VbError(int number, const QString &description, const QString &source = QString());

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const QString &source() const noexcept { return m_source; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

} // namespace zorvaks
