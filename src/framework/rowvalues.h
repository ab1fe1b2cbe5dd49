#pragma once
// The columns a window writes into a row, in order, built apart from the recordset they go to.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

namespace zorvaks {

class Connection;
class Recordset;

// An entry its column cannot store: the field's control and caption, and the message.
struct Refusal {
    QString control;
    QString message;
};

// The columns to write, in order, or the first entry refused.
struct RowValues {
    QVector<std::pair<QString, QVariant>> columns;
    // The length of the box a text column is typed in, where the window limits it.
    QHash<QString, int> boxLengths;
    // The name of the control a column's entry is typed in, for the columns typed.
    QHash<QString, QString> controls;
    std::optional<Refusal> refusal;
};

// Sets the columns on the recordset's row being written. A catalogue filled from elsewhere may
// hold a text longer than its box or one whose bytes are not UTF-8: its box shows it cut or
// decoded, and a column whose box still shows it so is left as stored rather than written back
// cut or re-encoded.
void SetRowFields(Recordset &records, const RowValues &row);

// Writes the values into a new row of the recordset, or into its current one, and runs
// alsoWritten in the same transaction. On any error the row's change is cancelled, nothing is
// kept, and the error goes on to the caller (3022 for a key in use). See WriteRecord.
void WriteRow(Recordset &records, Connection &connection, const RowValues &row, bool isNew,
              const std::function<void()> &alsoWritten = {});

} // namespace zorvaks
