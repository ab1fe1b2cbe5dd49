#pragma once
// The record label or studio remembered for the manufacturer part of a UPC code, so that a new
// album or DVD gets its label as soon as its UPC code is typed.
#include <QString>

namespace zorvaks {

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
