#pragma once
// The record label or studio remembered for the manufacturer part of a UPC code, so that a new
// album or DVD gets its label as soon as its UPC code is typed.
#include <QString>

namespace zorvaks {

// A 13-digit EAN as the UPC box keeps it. Only an EAN that begins with "00" holds a UPC-A, the
// first character and the last eleven (the same 12 digits as dropping the EAN's leading 0); any
// other EAN names a product of its own and stays as typed, since dropping a character of it
// leaves a code that belongs to no product. Other lengths stay as typed as well.
QString UPCOfEAN(const QString &entry);

// Which manufacturer part a UPC code has. Storing derives one only from a first character of
// "0", "6", "7" or "8"; looking up also reads a first character that is no digit as "0".
enum class ManufacturerCodeUse { Store, Lookup };
QString ManufacturerCode(const QString &upcCode, ManufacturerCodeUse use);

// Remembers the name under the code's manufacturer part; a part already known keeps its name.
// Both raise a refusal of the catalogue (locked, out of reach) to the caller's command; any other
// error ends the program.
void SetManufacturer(const QString &manufacturer, const QString &upcCode);
// The name remembered for the code's manufacturer part, "" when none.
QString GetManufacturer(const QString &upcCode);

} // namespace zorvaks
