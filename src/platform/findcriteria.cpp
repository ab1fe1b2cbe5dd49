#include "platform/findcriteria.h"

#include "platform/sqltokens.h"
#include "platform/storageforms.h"
#include "platform/vberror.h"

#include <algorithm>

namespace zorvaks {

QString CriteriaText(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

namespace {

[[noreturn]] void badCriteria(const QString &criteria)
{
    throw VbError(VbErr::BadArguments,
                  QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in "
                                 "conflict with one another. (Find criteria: %1)")
                      .arg(criteria),
                  QStringLiteral("Recordset"));
}

// Whether the text holds any half of a character pair (a character beyond the first 65,536). Most
// texts hold none, and this look at each unit costs less than checking how the halves pair up.
bool holdsCharacterHalves(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

// The text with each half of a character pair standing alone (its other half missing) read as the
// replacement character U+FFFD, as a display shows it. A regular expression takes no such half: a
// pattern holding one could not be built, and a field holding one would match no pattern at all.
QString wholeCharacters(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), characters.size());
}

// Whether a field's text matches a LIKE pattern, a whole character at a time. The text is checked
// for halves standing alone here, once, so the expression engine is told not to check it again.
bool likeMatches(const QRegularExpression &pattern, const QString &text)
{
    constexpr auto checked = QRegularExpression::DontCheckSubjectStringMatchOption;
    if (holdsCharacterHalves(text) && !text.isValidUtf16())
        return pattern.match(wholeCharacters(text), 0, QRegularExpression::NormalMatch, checked).hasMatch();
    return pattern.match(text, 0, QRegularExpression::NormalMatch, checked).hasMatch();
}

// A LIKE pattern as a regular expression, taken a whole character (code point) at a time: a
// character beyond the first 65,536 is one character, never two halves escaped apart, and "_"
// stands for one whole character. A letter and the accents combined with it are as many
// characters as they are code points, as in the catalogue's own LIKE.
QRegularExpression likePattern(const QString &pattern)
{
    QString re = QStringLiteral("\\A");
    for (const char32_t c : pattern.toUcs4()) {
        if (c == u'%' || c == u'*')
            re += QStringLiteral(".*");
        else if (c == u'_')
            re += u'.';
        else
            re += QRegularExpression::escape(QString::fromUcs4(&c, 1));
    }
    re += QStringLiteral("\\z");
    return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::DotMatchesEverythingOption);
}

bool isNumberType(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool asDateTime(const QVariant &v, QDateTime *out)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        *out = QDateTime(v.toDate(), QTime(0, 0));
        return true;
    case QMetaType::QDateTime:
        *out = v.toDateTime();
        return true;
    case QMetaType::QTime:
        *out = QDateTime(QDate(1899, 12, 30), v.toTime());
        return true;
    default: {
        QDate date;
        QTime time;
        bool hasDate = false, hasTime = false;
        if (!parseDateTimeText(v.toString(), &date, &time, &hasDate, &hasTime))
            return false;
        *out = QDateTime(hasDate ? date : QDate(1899, 12, 30), time);
        return true;
    }
    }
}

template <typename T> int compareValues(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

FindCriterion FindCriterion::parse(const QString &criteria)
{
    const SqlTokens t = tokenizeSql(criteria);
    QVector<SqlToken> s;
    for (const SqlToken &tok : t)
        if (!tok.is(SqlToken::Space))
            s << tok;
    FindCriterion c;
    int k = 0;
    if (s.size() < 3 || !s[0].isName())
        badCriteria(criteria);
    c.m_column = s[0].bareName();
    k = 1;
    static const QPair<const char16_t *, Op> ops[] = {
        {u"=", Op::Equal},   {u"<>", Op::NotEqual},  {u"!=", Op::NotEqual},    {u"<", Op::Less},
        {u">", Op::Greater}, {u"<=", Op::LessEqual}, {u">=", Op::GreaterEqual}};
    bool found = false;
    for (const auto &op : ops)
        if (s[k].isSymbol(op.first)) {
            c.m_op = op.second;
            found = true;
        }
    if (s[k].isWord(u"LIKE")) {
        c.m_op = Op::Like;
        found = true;
    }
    if (!found)
        badCriteria(criteria);
    ++k;
    // A signed number arrives as a sign symbol and a number.
    QString sign;
    if (k + 1 < s.size() && (s[k].isSymbol(u"-") || s[k].isSymbol(u"+")) && s[k + 1].is(SqlToken::Number))
        sign = s[k++].text;
    if (k != s.size() - 1)
        badCriteria(criteria);
    const SqlToken &value = s[k];
    switch (value.kind) {
    case SqlToken::String:
        c.m_literal = Literal::Text;
        c.m_text = value.text.mid(1, value.text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        break;
    case SqlToken::Number: {
        bool ok = false;
        c.m_literal = Literal::Number;
        c.m_text = sign + value.text;
        c.m_number = c.m_text.toDouble(&ok);
        if (!ok)
            badCriteria(criteria);
        break;
    }
    case SqlToken::DateLiteral:
        c.m_literal = Literal::Date;
        c.m_text = value.text.mid(1, value.text.size() - 2);
        if (!asDateTime(c.m_text, &c.m_date))
            badCriteria(criteria);
        break;
    default:
        if (!value.isWord(u"NULL") || (c.m_op != Op::Equal && c.m_op != Op::NotEqual))
            badCriteria(criteria);
        c.m_literal = Literal::Null;
    }
    if (c.m_op == Op::Like) {
        if (c.m_literal == Literal::Null || c.m_literal == Literal::Date)
            badCriteria(criteria);
        c.m_pattern = likePattern(c.m_text);
        // A pattern that cannot be built is refused, never taken for one that matches nothing.
        if (!c.m_pattern.isValid())
            badCriteria(criteria);
    }
    return c;
}

bool FindCriterion::holds(int comparison) const
{
    switch (m_op) {
    case Op::Equal:
        return comparison == 0;
    case Op::NotEqual:
        return comparison != 0;
    case Op::Less:
        return comparison < 0;
    case Op::Greater:
        return comparison > 0;
    case Op::LessEqual:
        return comparison <= 0;
    case Op::GreaterEqual:
        return comparison >= 0;
    case Op::Like:
        return false;
    }
    return false;
}

bool FindCriterion::matches(const QVariant &value) const
{
    if (m_literal == Literal::Null)
        return value.isNull() == (m_op == Op::Equal);
    if (value.isNull())
        return false;
    if (m_op == Op::Like)
        return likeMatches(m_pattern, value.toString());
    if (m_literal == Literal::Date) {
        QDateTime dt;
        return asDateTime(value, &dt) && holds(compareValues(dt, m_date));
    }
    // A number against a number field, or number-like text against a number literal, compares as
    // numbers; a date field against date text as dates; everything else as text without case.
    if (m_literal == Literal::Number || isNumberType(value)) {
        bool fieldOk = false, literalOk = m_literal == Literal::Number;
        const double field = value.toDouble(&fieldOk);
        const double literal = literalOk ? m_number : m_text.trimmed().toDouble(&literalOk);
        if (fieldOk && literalOk)
            return holds(compareValues(field, literal));
    }
    const int type = value.metaType().id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime) {
        QDateTime field, literal;
        if (asDateTime(value, &field) && asDateTime(m_text, &literal))
            return holds(compareValues(field, literal));
    }
    return holds(value.toString().compare(m_text, Qt::CaseInsensitive));
}

} // namespace zorvaks
