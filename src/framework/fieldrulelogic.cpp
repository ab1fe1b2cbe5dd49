/*
 * Holds a window's field rules and makes the window-free decisions about them: what a rule code
 * does, when a field is required, 16-bit conversion and the validation message text. FieldRuleList
 * keeps the rules in load order in a vector, plus a hash from each field name to the index of its
 * first rule. append and clear keep the two in step.
 */
#include "framework/fieldrulelogic.h"
#include "framework/frameworkglobals.h"
#include "platform/vberror.h"

namespace zorvaks {

void FieldRuleList::clear()
{
    m_rules.clear();
    m_first.clear();
}

void FieldRuleList::append(const FieldRule &rule)
{
    // A full list throws before either container changes, so the hash never points past the
    // vector.
    if (m_rules.size() >= MaxRules)
        throw VbError(9, QStringLiteral("Subscript out of range"));
    // Only a name's first rule is indexed; later duplicates are still stored but firstFor never
    // returns them.
    if (!m_first.contains(rule.fieldName))
        m_first.insert(rule.fieldName, int(m_rules.size()));
    m_rules.append(rule);
}

const FieldRule *FieldRuleList::firstFor(const QString &fieldName) const
{
    const auto it = m_first.constFind(fieldName);
    // The pointer points into m_rules, so a later append or clear may leave it dangling.
    return it == m_first.constEnd() ? nullptr : &m_rules.at(*it);
}

FieldAction RuleAction(int disableOn, bool everyPage, int recordMode)
{
    // View and Empty both count as browsing, where most codes lock.
    const bool browsing = recordMode == RecordModeView || recordMode == RecordModeEmpty;
    switch (disableOn) {
    case 0:
        // Example: code 0 on its own page in Modify mode unlocks; the same code as an every-page
        // rule locks.
        return !everyPage && !browsing ? FieldAction::Unlock : FieldAction::Lock;
    case 1:
    case 5:
        if (browsing || recordMode == RecordModeNew)
            return FieldAction::Lock;
        // Codes 5 and 6 behave as 1 and 2 but unlock with the highlight colour.
        return disableOn == 5 ? FieldAction::UnlockHighlighted : FieldAction::Unlock;
    case 2:
    case 6:
        if (everyPage || browsing || recordMode == RecordModeModify)
            return FieldAction::Lock;
        return disableOn == 6 ? FieldAction::UnlockHighlighted : FieldAction::Unlock;
    case 3:
        return FieldAction::Lock;
    case 4:
        // Code 4 follows the enable flag for a rule of its own page, and for an every-page rule
        // only in New mode.
        return !everyPage || recordMode == RecordModeNew ? FieldAction::Follow : FieldAction::Lock;
    case 8:
        return FieldAction::Unlock;
    case 12:
        return FieldAction::UnlockHighlighted;
    case 32:
        return FieldAction::TabStopOnly;
    default:
        return FieldAction::None;
    }
}

bool RequiredByCode(const QVariant &disableOn, int recordMode)
{
    if (disableOn.isNull())
        return false;
    const int code = disableOn.toInt();
    switch (recordMode) {
    case RecordModeNew:
        return code == 0 || code == 2 || code == 8;
    case RecordModeModify:
        return code == 0 || code == 1 || code == 8;
    default:
        return false;
    }
}

int ToInt16(const QVariant &value)
{
    if (value.isNull())
        throw VbError(94, QStringLiteral("Invalid use of Null"));
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // Non-numeric text fails the conversion and is reported as overflow too; 40000 gives error 6.
    if (!ok || number < -32768 || number > 32767)
        throw VbError(6, QStringLiteral("Overflow"));
    return int(number);
}

QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Example: "  a\t " becomes "a\t", because the trailing blank goes but the tab stops the scan.
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString Article(const QString &description)
{
    if (description.isEmpty())
        return QStringLiteral("a ");
    static const QString vowels = QStringLiteral("AEIOU");
    // The first letter is upper-cased first, so "apple" gets "an ".
    return vowels.contains(description.at(0).toUpper()) ? QStringLiteral("an ") : QStringLiteral("a ");
}

QString SignedNumberText(qint64 number)
{
    // Example: 30 gives " 30" and -2 gives "-2"; TooLongMessage relies on this leading blank for
    // its spacing.
    return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}

QString RequiredFieldMessage(const QString &description)
{
    return description + QStringLiteral(" is a required field");
}

QString TooLongMessage(const QString &description, int fieldSize)
{
    return description + QStringLiteral(" must be") + SignedNumberText(fieldSize) +
           QStringLiteral(" characters or less");
}

QString SelectItemMessage(const QString &description)
{
    return QStringLiteral("Please select ") + Article(description) + description;
}

QString CannotValidateMessage(const QString &controlName)
{
    return QStringLiteral("Unable to Validate Data for ") + controlName;
}

} // namespace zorvaks
