#pragma once
// The "Key=Value;" pairs of a connection string. Keys are found in any letter case; a value in
// braces ("{SQL Server}", "PWD={a;b}", "}}" standing for one "}") may hold ";".
#include <QList>
#include <QString>
#include <QStringList>

namespace zorvaks {

class ConnectString {
public:
    explicit ConnectString(const QString &text = QString());

    bool contains(const QString &key) const;
    // The value of the first pair with this key, without its braces and the blanks around it; or "".
    QString value(const QString &key) const;
    // The same as it stands in the text: braces and blanks kept.
    QString rawValue(const QString &key) const;
    const QString &text() const { return m_text; }
    // The keys in the order they stand.
    QStringList keys() const;

private:
    struct Pair {
        QString key;
        QString raw;
        QString value;
    };
    const Pair *find(const QString &key) const;

    QString m_text;
    QList<Pair> m_pairs;
};

// A value as it must stand in a connection string: unchanged unless it holds a ";" or begins
// with "{", in which case it goes in braces with every "}" doubled, so that it cannot end its
// key early or add keys of its own.
QString QuoteConnectValue(const QString &value);
// The inverse of QuoteConnectValue for a raw value.
QString UnquoteConnectValue(const QString &value);

// The connection string without the ";" (and blanks) it ends with: some ODBC drivers (MariaDB's)
// refuse a DSN-less string with a trailing ";".
QString withoutTrailingSemicolon(const QString &text);

} // namespace zorvaks
