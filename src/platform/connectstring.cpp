/*
 * Splits a connection string into key, raw value and unquoted value by one left-to-right scan,
 * then finds keys case-insensitively, first match winning. A value is either braced, where "}}"
 * stands for one "}" and ";" is kept, or runs to the next ";". QuoteConnectValue and
 * UnquoteConnectValue wrap and unwrap one value by the same brace rule.
 */
#include "platform/connectstring.h"

namespace zorvaks {

namespace {

// First character of a value that is not a blank.
int valueStart(const QString &text, int from)
{
    while (from < text.size() && text[from].isSpace())
        ++from;
    return from;
}

} // namespace

ConnectString::ConnectString(const QString &text) : m_text(text)
{
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const int eq = int(text.indexOf(u'=', i));
        if (eq < 0)
            break;
        // A ";" before the "=" ends a piece with no "=": in "abc;Key=v" the scan skips "abc" and
        // restarts at "Key".
        if (const int stray = int(text.indexOf(u';', i)); stray >= 0 && stray < eq) {
            i = stray + 1; // a piece without "=" carries nothing
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        int j = valueStart(text, eq + 1);
        Pair pair{key, QString(), QString()};
        if (j < n && text[j] == u'{') {
            const int open = j;
            // A doubled "}" is stepped over as text and a single one ends the value:
            // "PWD={a}}b};X=1" gives raw "{a}}b}" and value "a}b".
            for (++j; j < n; ++j) {
                if (text[j] == u'}' && j + 1 < n && text[j + 1] == u'}')
                    ++j;
                else if (text[j] == u'}')
                    break;
            }
            const bool closed = j < n;
            // With no closing brace j equals n, and the value takes everything after the "{".
            j = qMin(j + 1, n);
            pair.raw = text.mid(open, j - open);
            // An unclosed brace runs to the end of the text.
            pair.value =
                text.mid(open + 1, j - open - (closed ? 2 : 1)).replace(QStringLiteral("}}"), QStringLiteral("}"));
            // Text between the closing brace and the next ";" is dropped.
            const int semi = int(text.indexOf(u';', j));
            i = semi < 0 ? n : semi + 1;
        } else {
            const int semi = int(text.indexOf(u';', eq));
            const int end = semi < 0 ? n : semi;
            pair.raw = text.mid(eq + 1, end - eq - 1);
            pair.value = pair.raw.trimmed();
            i = end + 1;
        }
        // A piece with an empty key is skipped, though the scan still moves past it.
        if (!key.isEmpty())
            m_pairs.append(pair);
    }
}

const ConnectString::Pair *ConnectString::find(const QString &key) const
{
    for (const Pair &pair : m_pairs)
        if (pair.key.compare(key, Qt::CaseInsensitive) == 0)
            return &pair;
    return nullptr;
}

QStringList ConnectString::keys() const
{
    QStringList keys;
    for (const Pair &pair : m_pairs)
        keys << pair.key;
    return keys;
}

bool ConnectString::contains(const QString &key) const
{
    return find(key) != nullptr;
}

QString ConnectString::value(const QString &key) const
{
    const Pair *pair = find(key);
    return pair ? pair->value : QString();
}

QString ConnectString::rawValue(const QString &key) const
{
    const Pair *pair = find(key);
    return pair ? pair->raw : QString();
}

QString QuoteConnectValue(const QString &value)
{
    const int first = valueStart(value, 0);
    // Only a ";" or a leading "{" (after blanks) needs braces: "a;b" becomes "{a;b}", while "x}"
    // stays as it is.
    if (!value.contains(u';') && !(first < value.size() && value[first] == u'{'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + quoted + u'}';
}

QString UnquoteConnectValue(const QString &value)
{
    if (value.size() < 2 || !value.startsWith(u'{') || !value.endsWith(u'}'))
        return value;
    QString inner = value.mid(1, value.size() - 2);
    inner.replace(QStringLiteral("}}"), QStringLiteral("}"));
    return inner;
}

QString withoutTrailingSemicolon(const QString &text)
{
    QString s = text.trimmed();
    // Repeats, so "A=1; ;" loses both separators and becomes "A=1".
    while (s.endsWith(u';'))
        s = s.left(s.size() - 1).trimmed();
    return s;
}

} // namespace zorvaks
