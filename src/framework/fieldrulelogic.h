#pragma once
// The decisions behind the field rules and the field validation, free of any window: what a rule
// code does to a field in a record mode, when a field is required, and the validation messages.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

namespace zorvaks {

// One row of a window's field rules as the windows apply them.
struct FieldRule {
    QString fieldName;
    int disableOn = 0;
    int tabNumber = 0; // the page (record slot); negative: every page
};

// A window's field rules in the order the control database gave them. Only the first rule of a
// name counts for field states and clearing.
class FieldRuleList {
public:
    // A window may have at most this many rules.
    static constexpr int MaxRules = 500;

    void clear();
    // Adds a rule; a rule past MaxRules raises error 9.
    void append(const FieldRule &rule);
    int count() const { return int(m_rules.size()); }
    const FieldRule &at(int i) const { return m_rules.at(i); }
    // The first rule of a control name; nullptr when there is none.
    const FieldRule *firstFor(const QString &fieldName) const;

private:
    QVector<FieldRule> m_rules;
    QHash<QString, int> m_first;
};

// What a rule does to its control in one record mode.
enum class FieldAction {
    None,              // nothing at all (unknown codes)
    Lock,              // locked colour, locked, tab stop as kept
    Unlock,            // editable colour, unlocked, tab stop
    UnlockHighlighted, // highlight colour, unlocked, tab stop
    Follow,            // follows the enable flag of the call
    TabStopOnly,       // stays as it is but the Tab key reaches it
};

// The action of a rule code (DisableOn) for a rule of the page itself or of every page.
FieldAction RuleAction(int disableOn, bool everyPage, int recordMode);

// Field states of rtnEnableDisableField.
enum FieldState : int {
    FieldStateEditable = 0,
    FieldStateLocked = 3,
    FieldStateHighlighted = 4,
    FieldStateHidden = 16,
};

// Whether a rule code makes its field required in a record mode (before the field's own state
// lowers it): New requires codes 0, 2 and 8, Modify codes 0, 1 and 8; a Null code never.
bool RequiredByCode(const QVariant &disableOn, int recordMode);

// A 16-bit whole number of the control table: Null raises error 94, a value out of range 6.
int ToInt16(const QVariant &value);

// A text without its leading and trailing blanks (only blanks: tabs and line breaks stay).
QString TrimBlanks(const QString &text);
// "an " before a description that begins with a vowel, "a " otherwise.
QString Article(const QString &description);
// A number as VB's Str$ writes it: a blank before zero and positive numbers, "-" before negative.
QString SignedNumberText(qint64 number);

QString RequiredFieldMessage(const QString &description);
QString TooLongMessage(const QString &description, int fieldSize);
QString SelectItemMessage(const QString &description);
QString CannotValidateMessage(const QString &controlName);

} // namespace zorvaks
