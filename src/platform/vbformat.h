#pragma once
// VB-style number and date formats, twips and BGR colours.
#include <QColor>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QVariant>

namespace zorvaks {

// The line break of message texts, mail bodies and the run log.
inline const QString CrLf = QStringLiteral("\r\n");

// Numbers with the placeholders 0 and #, a thousands "," and a decimal "."; literal text around
// them (as "$"); a second section after ";" for negative numbers (shown without the minus sign).
QString FormatNumber(double value, const QString &format);
// Dates and times: yyyy yy mm m dd d hh h nn ss, "mm" right after hours meaning minutes,
// AM/PM; letter case of the codes does not matter.
QString FormatDateTime(const QDateTime &value, const QString &format);
// Picks the number or date form by the value's type; Null and empty give "".
QString Format(const QVariant &value, const QString &format);

constexpr int TwipsPerPixel = 15;
constexpr int twipsToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }
// A control's place and size as a form designer gives them, in twips.
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// A VB colour value &HBBGGRR as a QColor.
QColor vbColor(quint32 bgr);
// Qt colour as VB &HBBGGRR.
quint32 toVbColor(const QColor &color);

// VB's Val: the leading number of a text, 0 when there is none ("12abc" -> 12, "&H1F" -> 31).
double Val(const QString &text);

} // namespace zorvaks
