#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/listrows.h"
#include "framework/refusedwrite.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <optional>

namespace zorvaks {

namespace {

// The item standing for a choice: the same key, or the same text where the items carry no keys.
int itemOf(const QComboBox *combo, const QVariant &key, const QString &text, bool keyed)
{
    return keyed ? combo->findData(key) : combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// A list read again (when a window becomes the user's again, after another window changed the
// table) keeps the choice its box shows, in any record mode: an edit on screen must not take on
// the first item. A box that shows nothing keeps showing nothing; one filled for the first time,
// or whose item is gone, shows what the list gives. A kept choice makes no change to handle. A
// box whose list was empty is read again too: its first item must not be chosen for the user.
void refillKeepingChoice(QComboBox *combo, const ListRows &rows, const QString &firstItem, bool keyed)
{
    static const char *const Filled = "zvListFilled";
    const bool refill = combo->count() > 0 || combo->property(Filled).toBool();
    combo->setProperty(Filled, true);
    const int shown = combo->currentIndex();
    const QVariant key = combo->currentData();
    const QString text = combo->currentText();
    std::optional<QSignalBlocker> quiet;
    if (refill)
        quiet.emplace(combo);
    combo->clear();
    if (!firstItem.isEmpty())
        combo->addItem(firstItem, firstItem.startsWith(u'<') ? -1 : 0);
    for (qsizetype i = 0; i < rows.texts.size(); ++i)
        combo->addItem(rows.texts.at(i), rows.keys.value(i, 0));
    if (!refill)
        return;
    const int kept = shown < 0 ? -1 : itemOf(combo, key, text, keyed);
    if (kept >= 0 || shown < 0) {
        combo->setCurrentIndex(kept);
        return;
    }
    // The item shown is gone: the box shows nothing, and that is a change.
    combo->setCurrentIndex(0);
    quiet.reset();
    combo->setCurrentIndex(-1);
}

const char *const LastKeyDeleted = "zvLastKeyDeleted";

// Notes on its box whether the last key typed there deleted text.
class DeletionWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool deletes = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                                 key->matches(QKeySequence::Cut) || key->matches(QKeySequence::DeleteStartOfWord) ||
                                 key->matches(QKeySequence::DeleteEndOfWord) ||
                                 key->matches(QKeySequence::DeleteCompleteLine);
            watched->setProperty(LastKeyDeleted, deletes);
        }
        return false;
    }
};

// Whether the user's last key in the box deleted text (the box is watched from its first
// completion on).
bool userDeleted(QLineEdit *box)
{
    if (!box->findChild<QObject *>(QStringLiteral("DeletionWatch"), Qt::FindDirectChildrenOnly)) {
        auto *watch = new DeletionWatch(box);
        watch->setObjectName(QStringLiteral("DeletionWatch"));
        box->installEventFilter(watch);
    }
    return box->property(LastKeyDeleted).toBool();
}

} // namespace

void LoadDistinctList(const QString &table, const QString &column, QListWidget *list)
{
    DoEvents();
    FillDistinctList(list, ReadDistinctRows(table, column).texts);
}

void FillDistinctList(QListWidget *list, const QStringList &values)
{
    if (values.isEmpty())
        return;
    list->clear();
    list->addItems(values);
}

int LoadComboBox(QComboBox *combo, const QString &sql, const QVariant &keyColumn, const QString &displayColumn,
                 const QString &firstItem, ComboRefusal refusal)
{
    SetHourglass(true);
    DoEvents();
    const ListRows rows = ReadComboRows(sql, keyColumn, displayColumn);
    if (rows.failure && refusal == ComboRefusal::PassedOn) {
        try {
            std::rethrow_exception(rows.failure);
        } catch (const VbError &error) {
            if (IsCatalogueRefusal(error)) {
                SetHourglass(false);
                throw;
            }
        }
    }
    if (rows.connected)
        refillKeepingChoice(combo, rows, firstItem, !keyColumn.isNull());
    SetHourglass(false);
    return rows.result;
}

int SetComboElement(QComboBox *combo, const QVariant &key, int &slot)
{
    int &mode = RecordModeOf(slot);
    const int savedMode = mode;
    mode = RecordModeView;
    int result = 0;
    if (key.isNull()) {
        combo->setCurrentIndex(-1);
    } else {
        bool numeric = false;
        const double value = key.toDouble(&numeric);
        if (!numeric) {
            combo->setCurrentIndex(-1);
            result = -1;
        } else {
            result = -1;
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->itemData(i).toInt() == value) {
                    combo->setCurrentIndex(i);
                    result = 0;
                    break;
                }
            }
        }
    }
    mode = savedMode;
    return result;
}

QVariant GetComboValue(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    if (index < 0)
        return QVariant();
    return combo->itemData(index).toInt();
}

void rtnTypeOMatic(QLineEdit *textBox, QListWidget *list)
{
    textBox->setReadOnly(true);
    const QString typed = textBox->text();
    // An emptied box is left empty rather than refilled with the first item.
    const QList<QListWidgetItem *> found =
        typed.isEmpty() ? QList<QListWidgetItem *>() : list->findItems(typed, Qt::MatchStartsWith);
    QListWidgetItem *first = nullptr;
    for (QListWidgetItem *item : found) {
        if (!first || list->row(item) < list->row(first))
            first = item;
    }
    list->setCurrentRow(first ? list->row(first) : -1);
    if (!first)
        list->clearSelection();
    // What the user deleted (the proposed rest, a character) stays deleted: completing again
    // would bring it straight back.
    if (first && !userDeleted(textBox)) {
        const int caret = textBox->cursorPosition();
        const QString completed = first->text().trimmed();
        textBox->setText(completed);
        textBox->setSelection(completed.size(), caret - int(completed.size()));
    }
    textBox->setReadOnly(false);
}

} // namespace zorvaks
