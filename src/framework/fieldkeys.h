#pragma once
// The key and focus rules shared by the fields of every window: Enter moves to the next field,
// combo boxes search incrementally as keys are typed, a field selects its text on entry.
// Key codes are character codes as a key-press handler sees them (13 Enter, 8 Backspace); a
// handler that finds the code set to 0 drops the key.
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace zorvaks {

// The character code of a key press (13 for either Enter key), 0 for keys without one.
int KeyAscii(const QKeyEvent *event);

// Enter moves on; a printable key extends the combo's incremental search.
void ComboKeyPress(QComboBox *combo, int &keyCode);

// A drop-down list (a combo box without a text box) takes a typed blank as one more letter of its
// own type-ahead search, which a name such as "Harbour Records" needs, where Qt's list would open
// at it. The key code becomes 0 when the blank was taken.
void ListBlankKeyPress(QWidget *control, int &keyCode);

// Enter moves on; Backspace after the first character deletes the character before the caret, or
// the marked text where there is one.
void FieldKeyPress(int &keyCode, QWidget *control);

// The line edit behind a text field or an editable combo box; nullptr for other controls.
QLineEdit *LineEditOf(QWidget *control);

// Selects the whole text of the focused field of the active window.
void SelectFieldText();

bool IsChecked(const QCheckBox *checkBox);

} // namespace zorvaks
