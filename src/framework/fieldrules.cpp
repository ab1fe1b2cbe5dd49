#include "framework/fieldrules.h"
#include "core/fatalerror.h"
#include "framework/controls.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "framework/wholecharacters.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QApplication>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

#include <optional>

namespace zorvaks {

namespace {

const char *const HelpContextProperty = "HelpContextID";

// A window's field rules, owned by the window.
class WindowFieldRules : public QObject {
public:
    explicit WindowFieldRules(QWidget *window) : QObject(window) { setObjectName(QStringLiteral("zvFieldRules")); }
    FieldRuleList rules;
};

WindowFieldRules *rulesHolder(QWidget *window)
{
    const QList<QObject *> children = window->children();
    for (QObject *child : children)
        if (auto *holder = dynamic_cast<WindowFieldRules *>(child))
            return holder;
    return nullptr;
}

FieldRuleList &rulesToLoad(QWidget *window)
{
    WindowFieldRules *holder = rulesHolder(window);
    if (!holder)
        holder = new WindowFieldRules(window);
    holder->rules.clear();
    return holder->rules;
}

// Walks the controls of a name as the help context and tool tip assignments do: the first
// matching control, and every later one only when a matching element with an index above 0 came
// first (a control array whose element 0 leads is addressed through that element alone).
template <typename Assign> void assignToNamed(const QList<QWidget *> &controls, const QString &fieldName, Assign assign)
{
    bool arrayWalk = false;
    for (QWidget *control : controls) {
        if (ControlName(control) != fieldName)
            continue;
        if (ControlIndex(control) > 0)
            arrayWalk = true;
        assign(control);
        if (!arrayWalk)
            return;
    }
}

void setHelpContext(QWidget *window, const QList<QWidget *> &controls, const QString &fieldName, int helpContext)
{
    if (fieldName.toUpper() == QLatin1String("<FORM>")) {
        window->setProperty(HelpContextProperty, helpContext);
        return;
    }
    if (helpContext <= 0)
        return;
    assignToNamed(controls, fieldName,
                  [helpContext](QWidget *control) { control->setProperty(HelpContextProperty, helpContext); });
}

void setToolTip(const QList<QWidget *> &controls, const QString &fieldName, const QString &toolTip)
{
    // A tool tip the window was designed with, or that an earlier load gave, stays.
    assignToNamed(controls, fieldName, [&toolTip](QWidget *control) {
        if (control->toolTip().isEmpty())
            control->setToolTip(toolTip);
    });
}

void setMaxLength(const QList<QWidget *> &controls, const QString &fieldName, const QVariant &fieldSize)
{
    if (fieldSize.isNull())
        return;
    bool ok = false;
    const qlonglong size = fieldSize.toLongLong(&ok);
    if (!ok || size < 1)
        return;
    for (QWidget *control : controls) {
        if (ClassOf(control) != ControlClass::TextBox || ControlName(control) != fieldName)
            continue;
        // Only a one-line text box can hold a limit; the validation checks the others.
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            LimitTextLength(edit, int(std::min<qlonglong>(size, 32767)));
        return;
    }
}

// The limit of a one-line box keeps characters whole: the box cuts what it takes in UTF-16 units,
// and the half of a character it cut in two is dropped before anyone sees the text. The box clears
// its undo steps then, as it does for any text its validator changes.
class WholeCharactersValidator : public QValidator {
public:
    explicit WholeCharactersValidator(QLineEdit *edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString &text, int &cursor) const override
    {
        DropHalfCharacterCut(text, cursor, m_edit->maxLength());
        return Acceptable;
    }

private:
    QLineEdit *m_edit;
};

// Puts a field control into the editable or the read-only state in a colour.
void putField(QWidget *control, quint32 color, bool editable)
{
    if (rtnCtlBackColor(control))
        SetBackColor(control, color);
    if (IsEnabledOnlyControl(control))
        control->setEnabled(editable);
    else
        SetLocked(control, !editable);
}

// Applies a rule action; returns the control's tab stop, or nothing when the rule leaves it.
std::optional<bool> applyAction(QWidget *control, FieldAction action, bool enable, bool keepTabStops)
{
    switch (action) {
    case FieldAction::Lock:
        putField(control, gLockedFieldColor, false);
        return keepTabStops;
    case FieldAction::Unlock:
        putField(control, gEditableFieldColor, true);
        return true;
    case FieldAction::UnlockHighlighted:
        putField(control, gHighlightFieldColor, true);
        return true;
    case FieldAction::Follow:
        putField(control, enable ? gHighlightFieldColor : gLockedFieldColor, enable);
        return keepTabStops || enable;
    case FieldAction::TabStopOnly:
        return true;
    case FieldAction::None:
        break;
    }
    return std::nullopt;
}

void setGridTabAction(QWidget *control)
{
    if (ClassOf(control) == ControlClass::DataGrid)
        SetTabAction(control, IsLocked(control) ? 0 : 2);
}

void repaintActiveWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        active->update();
}

// Sets a slot's record mode for the lifetime of the guard and puts the old one back.
class RecordModeOverride {
public:
    RecordModeOverride(int slot, int mode) : m_mode(RecordModeOf(slot)), m_saved(m_mode) { m_mode = mode; }
    ~RecordModeOverride() { m_mode = m_saved; }
    RecordModeOverride(const RecordModeOverride &) = delete;
    RecordModeOverride &operator=(const RecordModeOverride &) = delete;

private:
    int &m_mode;
    int m_saved;
};

} // namespace

const FieldRuleList &FieldRulesOf(QWidget *window)
{
    static const FieldRuleList none;
    const WindowFieldRules *holder = window ? rulesHolder(window) : nullptr;
    return holder ? holder->rules : none;
}

bool FieldRulesLoaded(QWidget *window)
{
    return window && rulesHolder(window);
}

int HelpContextID(const QWidget *control)
{
    return control ? control->property(HelpContextProperty).toInt() : 0;
}

void SetFieldRules(QWidget *window, const QVector<FieldRuleRow> &rows)
{
    FieldRuleList &rules = rulesToLoad(window);
    const QList<QWidget *> controls = FormControls(window);
    for (const FieldRuleRow &row : rows) {
        rules.append(row.rule);
        if (!row.helpContextID.isNull())
            setHelpContext(window, controls, row.rule.fieldName, row.helpContextID.toInt());
        if (!row.toolTipText.isNull())
            setToolTip(controls, row.rule.fieldName, row.toolTipText.toString());
        setMaxLength(controls, row.rule.fieldName, row.fieldSize);
    }
}

void FollowRulesIntoSlot(QWidget *window, int slot)
{
    if (slot == 0)
        return;
    const FieldRuleList &rules = FieldRulesOf(window);
    QVector<FieldRuleRow> rows;
    for (int i = 0; i < rules.count(); ++i) {
        FieldRule rule = rules.at(i);
        if (rule.tabNumber == 0)
            rule.tabNumber = slot;
        rows.append({rule, {}, {}, {}});
    }
    SetFieldRules(window, rows);
}

void EnableDisableFormFields(QWidget *window, bool enable, int slot, bool keepTabStops)
{
    try {
        const int mode = RecordModeOf(slot);
        const FieldRuleList &rules = FieldRulesOf(window);
        const QList<QWidget *> controls = FormControls(window);
        for (QWidget *control : controls) {
            if (HasLocked(control))
                SetLocked(control, true);
            if (IsFieldControl(control)) {
                const FieldRule *rule = rules.firstFor(ControlName(control));
                if (rule && (rule->tabNumber == slot || rule->tabNumber < 0)) {
                    const FieldAction action = RuleAction(rule->disableOn, rule->tabNumber < 0, mode);
                    // A control that no rule reaches keeps its own tab stop.
                    if (const std::optional<bool> tabStop = applyAction(control, action, enable, keepTabStops))
                        SetTabStop(control, *tabStop);
                }
            }
            setGridTabAction(control);
        }
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("EnableDisableFormFields"));
    }
    try {
        repaintActiveWindow();
        SetToolbarState(window, false, slot);
    } catch (const VbError &) {
        // The fields are set; a toolbar the window lacks changes nothing about them.
    }
}

void rtnEnableDisableField(QWidget *, QWidget *control, int state)
{
    if (HasLocked(control))
        SetLocked(control, true);
    bool tabStop = false;
    if (IsFieldControl(control)) {
        switch (state) {
        case FieldStateEditable:
        case FieldStateHighlighted:
            putField(control, state == FieldStateEditable ? gEditableFieldColor : gHighlightFieldColor, true);
            tabStop = true;
            control->setVisible(true);
            break;
        case FieldStateLocked:
        case FieldStateHidden:
            putField(control, gLockedFieldColor, false);
            control->setVisible(state == FieldStateLocked);
            break;
        default:
            break;
        }
    }
    SetTabStop(control, tabStop);
    setGridTabAction(control);
    repaintActiveWindow();
}

void ClearFormFields(QWidget *window, int slot)
{
    try {
        // Browsing mode while the fields are blanked keeps their change handlers from marking
        // the record changed.
        const RecordModeOverride browsing(slot, RecordModeView);
        const FieldRuleList &rules = FieldRulesOf(window);
        const QList<QWidget *> controls = FormControls(window);
        for (QWidget *control : controls) {
            const FieldRule *rule = rules.firstFor(ControlName(control));
            if (rule && rule->tabNumber == slot)
                ClearControl(control);
        }
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("ClearFormFields"));
    }
}

void SetHelpContextID(QWidget *window, const QString &fieldName, int helpContext)
{
    setHelpContext(window, FormControls(window), fieldName, helpContext);
}

void SetToolTipText(QWidget *window, const QString &fieldName, const QString &toolTip)
{
    setToolTip(FormControls(window), fieldName, toolTip);
}

void LimitTextLength(QLineEdit *edit, int length)
{
    const char *const noticeProperty = "zvLengthNotice";
    const bool limitedBefore = edit->property(noticeProperty).toBool();
    if (!limitedBefore)
        edit->setValidator(new WholeCharactersValidator(edit));
    edit->setMaxLength(length);
    if (limitedBefore)
        return;
    edit->setProperty(noticeProperty, true);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        // A validator's refusal leaves room in the box; only a full box is the length's doing.
        if (edit->text().size() < edit->maxLength())
            return;
        Beep();
        ShowStatus(edit->window(), TextLengthNotice(edit->maxLength()));
    });
}

QString TextLengthNotice(int length)
{
    return QStringLiteral("This box holds at most %1 characters: the rest was not taken.").arg(length);
}

void SetMaxLength(QWidget *window, const QString &fieldName, const QVariant &fieldSize)
{
    setMaxLength(FormControls(window), fieldName, fieldSize);
}

} // namespace zorvaks
