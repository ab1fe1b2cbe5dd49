#pragma once
// Filling the windows' lists and combo boxes from the catalogue, and the type-ahead completion of
// text boxes from their hidden lists. A combo item's key is its Qt::UserRole data.
#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace zorvaks {

// The distinct non-empty values of a column (which may be bracketed, "[Artist/Composer]"), in
// order; a column without such values leaves the list as it was.
void LoadDistinctList(const QString &table, const QString &column, QListWidget *list);
// Puts values read for a distinct list into it; no values leave the list as it was.
void FillDistinctList(QListWidget *list, const QStringList &values);

// What a refusal of the catalogue (locked, out of reach) does to the filling of a combo: the
// filling goes on as for any failed reading (a list the window can do without), or the refusal goes
// on to the caller and the combo keeps its items (a list without which there is nothing to offer,
// which must not be taken for an empty one).
enum class ComboRefusal { Filled, PassedOn };

// Refills the combo with the display column of a query and the key column as item keys (keyColumn
// Null: no keys). A first item is put in front; its key is -1 when it begins with "<", else 0.
// 0 when every row was read, -1 otherwise (the combo keeps the items added so far).
int LoadComboBox(QComboBox *combo, const QString &sql, const QVariant &keyColumn, const QString &displayColumn,
                 const QString &firstItem = QString(), ComboRefusal refusal = ComboRefusal::Filled);

// Selects the item carrying key without the window taking it for a change of the record (slot's
// mode is View meanwhile). Null clears the selection; 0 when Null or found, -1 otherwise.
int SetComboElement(QComboBox *combo, const QVariant &key, int &slot);

// The key of the selected item; an invalid QVariant when nothing is selected.
QVariant GetComboValue(const QComboBox *combo);

// Completes the text box's text from the first list item that begins with it, selecting the
// proposed rest, unless the user's last key there deleted text. The box is read-only meanwhile so
// change handlers can tell.
void rtnTypeOMatic(QLineEdit *textBox, QListWidget *list);

} // namespace zorvaks
