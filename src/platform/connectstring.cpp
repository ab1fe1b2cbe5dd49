#include "platform/connectstring.h"

namespace zorvaks {

ConnectString::ConnectString(const QString &text) : m_text(text)
{
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        const int eq = int(text.indexOf(u'=', i));
        if (eq < 0)
            break;
        if (const int stray = int(text.indexOf(u';', i)); stray >= 0 && stray < eq) {
            i = stray + 1; // a piece without "=" carries nothing
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        int j = eq + 1;
        while (j < n && text[j] == u' ')
            ++j;
        QString value;
        if (j < n && text[j] == u'{') {
            // ODBC braces: "}}" stands for one "}" inside the value.
            for (++j; j < n; ++j) {
                if (text[j] == u'}') {
                    if (j + 1 < n && text[j + 1] == u'}') {
                        value += u'}';
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j];
            }
            const int semi = int(text.indexOf(u';', j));
            i = semi < 0 ? n : semi + 1;
        } else {
            const int semi = int(text.indexOf(u';', j));
            const int end = semi < 0 ? n : semi;
            value = text.mid(j, end - j).trimmed();
            i = end + 1;
        }
        if (!key.isEmpty())
            m_pairs.append({key, value});
    }
}

bool ConnectString::contains(const QString &key) const
{
    for (const auto &pair : m_pairs)
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ConnectString::value(const QString &key) const
{
    for (const auto &pair : m_pairs)
        if (pair.first.compare(key, Qt::CaseInsensitive) == 0)
            return pair.second;
    return QString();
}

QString withoutTrailingSemicolon(const QString &text)
{
    QString s = text.trimmed();
    while (s.endsWith(u';'))
        s = s.left(s.size() - 1).trimmed();
    return s;
}

} // namespace zorvaks
