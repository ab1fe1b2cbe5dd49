#include "core/scrambler.h"
#include "platform/vberror.h"

#include <array>

namespace zorvaks {

namespace {

constexpr int kFirstCode = 35;
constexpr int kLastCode = 126;
constexpr int kTableSize = kLastCode - kFirstCode + 1;

// Table 1. Every stored settings row was scrambled with it, so it must never change.
constexpr char16_t kTable1[] =
    uR"(LeYQn}E,dzMs{G0ja`5C'&p^r2iD?gX_P\Vu|*IBA).94t~S<3f(-h#Tq>JKN;[HW$=k+8vR1cy@Z7x]:%mFOU6bol/w)";
static_assert(sizeof(kTable1) / sizeof(char16_t) - 1 == kTableSize, "a scramble table holds 92 characters");

} // namespace

QString ScrambleTable(int table)
{
    if (table != 1)
        throw VbError(9, QStringLiteral("Subscript out of range"), QStringLiteral("ScrambleString"));
    return QString::fromUtf16(kTable1, kTableSize);
}

QString ScrambleString(const QString &text, int mode, int table)
{
    if (mode != ScrambleEncode && mode != ScrambleDecode)
        return text;
    const QString substitutes = ScrambleTable(table);
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        const int code = ch.unicode();
        if (mode == ScrambleEncode) {
            result += (code >= kFirstCode && code <= kLastCode) ? substitutes.at(code - kFirstCode) : ch;
        } else {
            // The lowest code whose substitute is this character (a table with a repeated character
            // reads back as the lower code).
            const qsizetype place = substitutes.indexOf(ch);
            result += place >= 0 ? QChar(char16_t(kFirstCode + place)) : ch;
        }
    }
    return result;
}

} // namespace zorvaks
