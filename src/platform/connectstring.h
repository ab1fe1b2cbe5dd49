#pragma once
// The "Key=Value;" pairs of a connection string. Keys are found in any letter case; a value in
// braces ("{SQL Server}", "PWD={a;b}") may hold ";" and is handed out without its braces.
#include <QList>
#include <QPair>
#include <QString>

namespace zorvaks {

class ConnectString {
public:
    explicit ConnectString(const QString &text = QString());

    bool contains(const QString &key) const;
    // The value of the first pair with this key (blanks around it trimmed), or "".
    QString value(const QString &key) const;
    const QString &text() const { return m_text; }

private:
    QString m_text;
    QList<QPair<QString, QString>> m_pairs;
};

// The connection string without the ";" (and blanks) it ends with: some ODBC drivers (MariaDB's)
// refuse a DSN-less string with a trailing ";".
QString withoutTrailingSemicolon(const QString &text);

} // namespace zorvaks
