#pragma once
// The criteria of Recordset::Find as ADO takes them: "<column> <operator> <value>".
//   column:   a name, or a [bracketed] name
//   operator: = <> < > <= >= LIKE
//   value:    'text' (quotes doubled inside), #date#, a number, or Null (with = and <>)
// LIKE takes % or * for any run of characters and _ for one; text is compared without regard to
// case, as Jet does. A Null field matches nothing but "= Null".
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

namespace zorvaks {

class FindCriterion {
public:
    // Raises VbErr::BadArguments for text outside that grammar.
    static FindCriterion parse(const QString &criteria);

    const QString &column() const { return m_column; }
    bool matches(const QVariant &value) const;

private:
    enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Like };
    enum class Literal { Text, Number, Date, Null };

    bool holds(int comparison) const;

    QString m_column;
    Op m_op = Op::Equal;
    Literal m_literal = Literal::Text;
    QString m_text;
    double m_number = 0;
    QDateTime m_date;
    QRegularExpression m_pattern;
};

// A text as a quoted value of a criterion ('text' with its quotes doubled), read back whole by
// FindCriterion::parse.
QString CriteriaText(const QString &text);

} // namespace zorvaks
