#pragma once
// Checks the fields of a window's page against its FormFieldsDisabled rows before Save: required
// fields must hold text or a selection, and no text may be longer than its field size. The first
// failing field (in FieldSequence order) is named in a message and gets the focus.
#include <QString>

class QWidget;

namespace zorvaks {

// True when every checked field of the slot's page passed.
bool ValidFields(QWidget *window, int slot);
// Checks one control; true when it reported a failed field.
bool ErrorField(QWidget *window, QWidget *control, bool required, const QString &description, int maxLength);

} // namespace zorvaks
