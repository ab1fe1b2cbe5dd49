#pragma once
// What the catalogue refuses in daily use, in plain words naming the catalogue: a record another
// user changed or deleted, a locked, read-only, full, vanished or damaged catalogue, one without a
// table the program reads (another database in its place) or without a column it reads or writes
// (an older catalogue in its place, a column renamed: also one read by name from a table's row
// read whole), a lost server connection, a statement the server stopped (at
// its time limit, or killed), an entry that its column in the catalogue does not store, and a text
// it cannot compare with its own.
#include <QString>

namespace zorvaks {

class VbError;

// The refusal in the user's words; "" for an error that is no refusal of the catalogue. An entry
// refused is named by its column. The control file's refusal of a reading (ControlFileRefusal,
// core/controldb.h) counts as one too, with its own words, so that the windows tell it as theirs.
QString CatalogueRefusalText(const VbError &error);

// That the catalogue is in use by another program or user: to be tried again in a moment.
QString CatalogueInUseText();

// Whether the catalogue (or the control file) refused the work, rather than it failing.
bool IsCatalogueRefusal(const VbError &error);

// Whether the catalogue refused an entry: too long for its column, too large, or a value of a kind
// the column does not take (a character outside its character set, say).
bool IsRefusedEntry(const VbError &error);
// The column of the entry refused; "" when the back end names none.
QString RefusedEntryColumn(const VbError &error);
// The entry refused, named by its field (the caption the user sees, else the column), and why.
QString RefusedEntryText(const VbError &error, const QString &field);

// Tells a refusal's text with a beep in an OK box and counts it as told (CatalogueRefusalsTold).
void TellRefusal(const QString &text);
// Tells the error's refusal, followed by the line more when there is one. False, with nothing
// shown, for an error that is no refusal.
bool TellCatalogueRefusal(const VbError &error, const QString &more = QString());

} // namespace zorvaks
