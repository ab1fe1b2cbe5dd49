#pragma once
// Dates, prices and play times as the user types and sees them. Dates travel through the program
// as "MM/DD/YYYY" text.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace zorvaks {

// A typed date read by the locale's rules: numbers in the locale's day/month order (the other
// order when the first gives no date), ISO year-month-day, English or locale month names, and
// two-digit years (00-29 in this century, 30-99 in the last). Without a year the year of today.
// The locale's short date is read as it writes it: with its own separator and its own words.
std::optional<QDate> ParseUserDate(const QString &text, const QLocale &locale = QLocale(),
                                   const QDate &today = QDate::currentDate());

// The date of a date box's text: the box's own form "MM/DD/YYYY" as the box is left, else any form
// ParseUserDate reads (a save that comes before the box was left); nothing for no date.
std::optional<QDate> DateOfBoxText(const QString &text);

// The date text of a typed date, "" when it is none (gReturnCode 0 or -1). An entry without any
// of "," "-" "/" or the locale's own date separator is emptied and the active window's status
// line says so.
QString ValidateDate(QString &entry);

// "MM/01/YYYY" of the first day of the fiscal year, starting in startMonth, that holds date.
QString FiscalYearStartText(const QDate &date, int startMonth);
// The same with the start month of the catalogue's own settings row (January when the catalogue
// has none).
QString GetFYStartDate(const QDate &date);

// A price as typed or as the money format shows it ("12.5", "$1,234.50", "($3.00)" for -3);
// nothing for an entry that is no amount (an empty one too). Typed, it is read with the locale's
// decimal sign and group separators, as dates are read in its order ("12,50" in Germany); a group
// separator anywhere but between thousands makes it no amount. With the money format's "$" it is
// read as that format shows it, whatever the locale, so a shown price reads back as itself.
std::optional<double> ReadMoneyText(const QString &text, const QLocale &locale = QLocale());

// The largest amount either side of zero that a price is stored as: the whole units of the
// currency type, which a catalogue file and a server catalogue both hold.
constexpr double PriceLimit = 922337203685477.0;
// Whether an amount is within PriceLimit.
bool IsStorablePrice(double amount);
// The range a price lies in, as the money format shows it: "between ($...) and $...".
QString PriceRangeText();

// A count typed in a box (a number of discs) is a small whole number of the catalogue.
constexpr int CountMin = 0;
constexpr int CountMax = 32767;
// A whole number as typed: digits with a sign in front at most, blanks before and after them
// allowed, within lo..hi; nothing for anything else (a decimal point, an exponent, a blank between
// the digits).
std::optional<int> ReadWholeNumber(const QString &text, int lo, int hi);
// A count as typed: a number whose value is a whole one within CountMin..CountMax, however it is
// written ("3", " +3 ", "3.0", "1e1", "-0"); nothing for a fraction ("2.5"), a negative count, two
// numbers ("1 2") or no number.
std::optional<int> ReadCount(const QString &text);
// What a count must be: "a whole number from 0 to 32767".
QString CountRangeText();

// The digits and decimal points of a typed price; an empty entry gives Null or the number 0.
QVariant NumericOnly(const QVariant &value, bool nullWhenEmpty);

// A time typed as two numbers ("3:45", ":45", "7", "7:"; a third number is checked and dropped):
// "NN:NN" with the first number up to firstLimit and the second up to 59; "" for an empty entry;
// nothing for an entry that is no such time (a character other than a digit or ":" included).
std::optional<QString> TimeEntry(const QString &text, int firstLimit);

// A price as shown: "$#,##0.00;($#,##0.00)" (12.5 "$12.50", -3 "($3.00)"); "" for Null.
QString PriceText(const QVariant &price);

// A play time: "H:MM:SS" from an hour on, else "MM:SS"; nothing (or "0:00") for no time.
QString FormatSeconds(int seconds, bool zeroText);

} // namespace zorvaks
