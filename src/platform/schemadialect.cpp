#include "platform/schemadialect.h"

#include <QRegularExpression>
#include <algorithm>

namespace zorvaks {

namespace {

// Rewrites the type names and keywords of a stretch of statement text that holds no quoted part.
QString TranslateWords(QString text)
{
    static const QRegularExpression nocase(QStringLiteral("\\s*\\bCOLLATE\\s+NOCASE\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sizedText(QStringLiteral("\\bTEXT\\s*\\(\\s*(\\d+)\\s*\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoIncrement(QStringLiteral("\\bAUTOINCREMENT\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression yesNo(QStringLiteral("\\bYESNO\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression currency(QStringLiteral("\\bCURRENCY\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    text.replace(nocase, QString());
    text.replace(sizedText, QStringLiteral("VARCHAR(\\1)"));
    text.replace(autoIncrement, QStringLiteral("AUTO_INCREMENT"));
    text.replace(yesNo, QStringLiteral("SMALLINT"));
    text.replace(currency, QStringLiteral("DECIMAL(19,4)"));
    return text;
}

} // namespace

QString SchemaForMariaDb(const QString &sqliteScript)
{
    const QString &s = sqliteScript;
    const qsizetype n = s.size();
    QString out;
    QString words; // statement text since the last quoted part, translated as one stretch
    auto flushWords = [&] {
        out += TranslateWords(words);
        words.clear();
    };
    // Index of the closing character of a part opened at i, or n when it is never closed.
    auto closing = [&](qsizetype i, const QString &close) {
        const qsizetype end = s.indexOf(close, i + 1);
        return end < 0 ? n : end;
    };

    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*')) {
            // Comments pass unchanged.
            flushWords();
            const bool line = c == u'-';
            qsizetype end = closing(i + 1, line ? QStringLiteral("\n") : QStringLiteral("*/"));
            end = line ? end - 1 : std::min(end + 1, n - 1);
            out += s.mid(i, end - i + 1);
            i = end;
        } else if (c == u'[' || c == u'"') {
            flushWords();
            const qsizetype end = closing(i, c == u'[' ? QStringLiteral("]") : QStringLiteral("\""));
            QString name = s.mid(i + 1, end - i - 1);
            name.replace(u'`', QStringLiteral("``"));
            out += u'`' + name + u'`';
            i = end;
        } else if (c == u'`') {
            flushWords();
            const qsizetype end = closing(i, QStringLiteral("`"));
            out += s.mid(i, end - i + 1);
            i = end;
        } else if (c == u'\'') {
            // A literal, with its doubled quotes; backslashes are escapes on the server.
            flushWords();
            out += c;
            for (++i; i < n; ++i) {
                out += s[i];
                if (s[i] == u'\\') {
                    out += u'\\';
                } else if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'')
                        out += s[++i];
                    else
                        break;
                }
            }
        } else {
            words += c;
        }
    }
    flushWords();
    return out;
}

} // namespace zorvaks
