#pragma once
// Checks the fields of a window's page against its FormFieldsDisabled rows before Save: required
// fields must hold text or a selection, and no text may be longer than its field size. The first
// failing field (in FieldSequence order) is named in a message and gets the focus.
#include <QString>
#include <QVariant>
#include <QVector>

class QWidget;

namespace zorvaks {

// One row of FormFieldsDisabled as the check reads it.
struct ValidationRow {
    QString fieldName;
    QVariant disableOn;
    QVariant tabNumber;   // Null: the row counts on every page
    QVariant fieldSize;   // Null: the row is not checked
    QVariant description; // the field's label in the messages
};

// True when every checked field of the slot's page passed. A control file that refuses the rows is
// told, naming it, and the result is false: the save stops with the entries on screen.
bool ValidFields(QWidget *window, int slot);
// Checks the controls named by rows (in FieldSequence order) for the slot's record mode; stops at
// the first failed field.
bool CheckFields(QWidget *window, int slot, const QVector<ValidationRow> &rows);
// Checks one control; true when it reported a failed field.
bool ErrorField(QWidget *window, QWidget *control, bool required, const QString &description, int maxLength);

} // namespace zorvaks
