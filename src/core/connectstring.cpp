#include "core/connectstring.h"

namespace zorvaks {

namespace {

// End of a value that starts at from: after its closing brace when it is braced ("}}" stands for
// one "}" inside), else at the next ";" or the end of the string.
qsizetype valueEnd(const QString &text, qsizetype from)
{
    if (from < text.size() && text.at(from) == u'{') {
        for (qsizetype i = from + 1; i < text.size(); ++i) {
            if (text.at(i) != u'}')
                continue;
            if (i + 1 < text.size() && text.at(i + 1) == u'}') {
                ++i;
                continue;
            }
            return i + 1;
        }
        return text.size();
    }
    const qsizetype semicolon = text.indexOf(u';', from);
    return semicolon < 0 ? text.size() : semicolon;
}

} // namespace

QString ParseDBConnect(const QString &connectString, const QString &key)
{
    QString wanted = key.trimmed();
    if (wanted.endsWith(u'='))
        wanted.chop(1);
    qsizetype pos = 0;
    while (pos < connectString.size()) {
        const qsizetype equals = connectString.indexOf(u'=', pos);
        const qsizetype semicolon = connectString.indexOf(u';', pos);
        if (equals < 0)
            break;
        if (semicolon >= 0 && semicolon < equals) { // a piece without "="
            pos = semicolon + 1;
            continue;
        }
        const qsizetype end = valueEnd(connectString, equals + 1);
        if (connectString.mid(pos, equals - pos).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return connectString.mid(equals + 1, end - equals - 1);
        const qsizetype next = connectString.indexOf(u';', end);
        if (next < 0)
            break;
        pos = next + 1;
    }
    return QString();
}

QString QuoteConnectValue(const QString &value)
{
    if (!value.contains(u';') && !value.startsWith(u'{'))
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

QString BuildConnectionString(int providerId, QString &dataSource, const QString &password, const QString &server,
                              const QString &login, const QString &driverName)
{
    const QString source = QuoteConnectValue(dataSource);
    const QString pwd = QuoteConnectValue(password);
    const QString srv = QuoteConnectValue(server);
    const QString uid = QuoteConnectValue(login);

    auto jet = [&](const QString &version) -> QString {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.") + version +
               QStringLiteral(";Persist Security Info=False;") + QStringLiteral("Data Source=") + source +
               (password.isEmpty() ? QString() : QStringLiteral(";JET OLEDB:Database Password=") + pwd) +
               QStringLiteral(";Mode=ReadWrite");
    };

    switch (providerId) {
    case ProviderJet351:
        return jet(QStringLiteral("3.51"));
    case ProviderJet40:
        return jet(QStringLiteral("4.0"));
    case ProviderSqlServer:
        return QStringLiteral("UID=") + uid + u';' + QStringLiteral("PWD=") + pwd + u';' +
               QStringLiteral("DRIVER={SQL Server};") + QStringLiteral("SERVER=") + srv + u';' +
               QStringLiteral("DATABASE=") + source + u';';
    case ProviderOracle:
        dataSource = server;
        return QStringLiteral("Provider=MSDAORA.1;") + QStringLiteral("Password=") + pwd + u';' +
               QStringLiteral("User ID=") + uid + u';' + QStringLiteral("Data Source=") + srv + u';' +
               QStringLiteral("Persist Security Info=True");
    case ProviderOdbc:
        return QStringLiteral("DRIVER=") + QuoteConnectValue(driverName) + u';' + QStringLiteral("SERVER=") + srv +
               u';' + QStringLiteral("DATABASE=") + source + u';' + QStringLiteral("UID=") + uid + u';' +
               QStringLiteral("PWD=") + pwd + u';' + QStringLiteral("OPTION=") + QStringLiteral("165932");
    default:
        return QString();
    }
}

} // namespace zorvaks
