#pragma once
// The Jet functions that statements written for Jet call, registered on an SQLite connection.
//
// Registered here: Nz, Len, Left and Right (as JetLeft and JetRight, see jetdialect.h), Mid, UCase, LCase, InStr,
// Space, Str, CStr, CInt, CLng, CDbl, CBool, CDate, Val, Int, Fix, Format, Year, Month, Day, Hour, Minute, Second,
// Weekday, DateSerial, DateValue, TimeValue, Now, Date, Time. SQLite's own functions already behave as Jet's: IIf,
// Trim, LTrim, RTrim, Abs, Max, Min, Count, Sum, Avg.
#include <QSqlDatabase>

namespace zorvaks {

// Registers the functions on the connection's SQLite handle; false when it has none.
bool registerJetFunctions(const QSqlDatabase &db);

} // namespace zorvaks
