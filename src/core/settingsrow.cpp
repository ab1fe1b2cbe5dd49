/*
 * Keeps the settings row in program-wide variables and moves it between them and two stored forms:
 * the INI row, read by position as scrambled text, and the older INIFile row, read by column name
 * as plain typed values. A single static table of 35 positions drives all of it. Each entry gives
 * a column name, a type, a read rule and a pointer to the variable it fills, and the readers,
 * group saves, column arrays and reset all walk that table. Text goes through TextToInteger,
 * TextToBool and TextToDate, and the first two raise VbError on text they cannot read.
 * CopyINIRoleValues then copies selected settings into the role variables, and ResetSettingsRow
 * returns all of them to their state before any load.
 */
#include "core/settingsrow.h"
#include "core/buildinfo.h"
#include "core/scrambler.h"
#include "platform/vberror.h"

#include <QRegularExpression>
#include <cmath>
#include <variant>

namespace zorvaks {

QString gINIVersion;
qint16 gINIProviderIndex = 0;
QString gINIdbConnect;
qint16 gINIOpt0 = 0;
qint16 gINIOpt3 = 0;
QString gINIWebsite;
QString gINIWebName;
QString gINITechSupportEmail;
QString gINIMDACVersion;
qint16 gINIInterval = 0;
// Set only by noteHeld, once the Interval position has really been assigned, and cleared by
// ResetSettingsRow, so an interval of 0 can be told apart from one never read.
bool gINIIntervalHeld = false;
// Starts at the zero date, the same value ResetSettingsRow and an unreadable stored date give.
QDate gINILastDate = VbZeroDate();
qint16 gINIIsServerProduct = 0;
qint16 gINIUOpt0 = 0;
qint16 gINIUOpt1 = 0;
qint16 gINIUOpt2 = 0;
qint16 gINIUOpt3 = 0;
QString gINIUField0;
QString gINIUField1;
QString gINIUField2;
QString gINIUField3;
QString gINIWebSite2;
QString gINIWebName2;
QString gINIProductFamily;

QString gDatabaseVersion;
QString gWebAddress1;
QString gWebName1;
QString gWebAddress2;
QString gWebName2;
QString gSupportEMail;

bool gUseINIFile = false;

// Filled by LoadINIFileArrays; ResetSettingsRow empties it again, so it has to be loaded anew
// after a reset.
std::array<INIColumn, INIColumnCount> gINIColumns;

namespace {

// When a position of INI is read (the still scrambled value is what is tested).
enum class ReadRule { Skip, Always, WhenNotEmpty, WhenNotNull };

using Target = std::variant<std::monostate, QString *, qint16 *, QDate *>;

// The variant alternative of target must match type: Text needs QString*, Integer and Boolean need
// qint16*, Date needs QDate*, and NotUsed needs monostate. Otherwise std::get in assignText or
// storedValue throws std::bad_variant_access.
struct Position {
    const char *name;
    INIType type;
    ReadRule rule;
    Target target;
};

// Positions from IsServerProduct on may be missing from an older INIFile.
constexpr int kFirstOptionalINIFileColumn = 19;
// Index of "Interval" in the table.
constexpr int kIntervalPosition = 17;

const std::array<Position, INIColumnCount> &positions()
{
    using enum INIType;
    using enum ReadRule;
    // The index of each entry is its column position. INI is read by position and INIGroupValues
    // uses fixed indices, so entries must not be moved. Positions 0–2, 4–5, 9–10, 12, 20 and 29–31
    // are unused, and every Skip entry is also NotUsed.
    static const std::array<Position, INIColumnCount> table = {{
        {"", NotUsed, Skip, {}},
        {"", NotUsed, Skip, {}},
        {"", NotUsed, Skip, {}},
        {"Version", Text, Always, &gINIVersion},
        {"", NotUsed, Skip, {}},
        {"", NotUsed, Skip, {}},
        {"ProviderIndex", Integer, WhenNotEmpty, &gINIProviderIndex},
        {"dbConnect", Text, WhenNotEmpty, &gINIdbConnect},
        {"Opt0", Boolean, Always, &gINIOpt0},
        {"", NotUsed, Skip, {}},
        {"", NotUsed, Skip, {}},
        {"Opt3", Boolean, Always, &gINIOpt3},
        {"", NotUsed, Skip, {}},
        {"Website", Text, WhenNotEmpty, &gINIWebsite},
        {"WebName", Text, WhenNotEmpty, &gINIWebName},
        {"TechSupportEmail", Text, WhenNotEmpty, &gINITechSupportEmail},
        {"MDACVersion", Text, WhenNotEmpty, &gINIMDACVersion},
        {"Interval", Integer, Always, &gINIInterval},
        {"LastDate", Date, WhenNotEmpty, &gINILastDate},
        {"IsServerProduct", Boolean, WhenNotNull, &gINIIsServerProduct},
        {"", NotUsed, Skip, {}},
        {"UOpt0", Boolean, Always, &gINIUOpt0},
        {"UOpt1", Boolean, Always, &gINIUOpt1},
        {"UOpt2", Boolean, Always, &gINIUOpt2},
        {"UOpt3", Boolean, Always, &gINIUOpt3},
        {"UField0", Text, Always, &gINIUField0},
        {"UField1", Text, Always, &gINIUField1},
        {"UField2", Text, Always, &gINIUField2},
        {"UField3", Text, Always, &gINIUField3},
        {"", NotUsed, Skip, {}},
        {"", NotUsed, Skip, {}},
        {"", NotUsed, Skip, {}},
        {"WebSite2", Text, Always, &gINIWebSite2},
        {"WebName2", Text, Always, &gINIWebName2},
        {"ProductFamily", Text, Always, &gINIProductFamily},
    }};
    // A function-local static, so it is built once on first use, even when first reached from
    // several threads.
    return table;
}

[[noreturn]] void typeMismatch()
{
    // Raised by TextToInteger and TextToBool when the text is not a number or, for a boolean, not
    // True or False.
    throw VbError(13, QStringLiteral("Type mismatch"));
}

// The row read gives an interval: from then on the variable holds one, whatever a later read
// that finds none leaves in it.
void noteHeld(int position)
{
    // Callers run this only after a value was assigned, so a skipped, Null or empty position never
    // sets the flag.
    if (position == kIntervalPosition)
        gINIIntervalHeld = true;
}

// Sets the variable of a position from a stored text.
void assignText(const Position &pos, const QString &text)
{
    // For Integer, "2.5" gives 2. For Boolean, "5" gives -1. NotUsed does nothing, but both
    // readers already skip those positions.
    switch (pos.type) {
    case INIType::Text:
        *std::get<QString *>(pos.target) = text;
        break;
    case INIType::Integer:
        *std::get<qint16 *>(pos.target) = TextToInteger(text);
        break;
    case INIType::Boolean:
        *std::get<qint16 *>(pos.target) = NormalizeBool(TextToBool(text));
        break;
    case INIType::Date:
        *std::get<QDate *>(pos.target) = TextToDate(text);
        break;
    case INIType::NotUsed:
        break;
    }
}

// Sets the variable of a position from a plain typed value of INIFile.
void assignTyped(const Position &pos, const QVariant &value)
{
    // A QDateTime loses its time. Every other value goes through its text, so an integer 7 in a
    // Boolean column becomes "7" and then -1, and a date held as a string is parsed by TextToDate.
    if (pos.type == INIType::Date && (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)) {
        *std::get<QDate *>(pos.target) = value.toDate();
        return;
    }
    if (pos.type == INIType::Boolean && value.typeId() == QMetaType::Bool) {
        *std::get<qint16 *>(pos.target) = value.toBool() ? -1 : 0;
        return;
    }
    assignText(pos, value.toString());
}

// The value a position is saved as: plain and typed for INIFile, scrambled text for INI.
QVariant storedValue(const Position &pos, bool iniFile)
{
    // Both forms are built and one is returned. For an Interval of 7, the plain form is int 7 and
    // the text form is "7"; a date becomes its ISO text.
    QVariant plain;
    QString text;
    switch (pos.type) {
    case INIType::Text:
        plain = text = *std::get<QString *>(pos.target);
        break;
    case INIType::Integer:
        plain = int(*std::get<qint16 *>(pos.target));
        text = QString::number(*std::get<qint16 *>(pos.target));
        break;
    case INIType::Boolean: {
        // Normalised before saving, so any non-zero value is stored as -1.
        const qint16 value = NormalizeBool(*std::get<qint16 *>(pos.target));
        plain = int(value);
        text = QString::number(value);
        break;
    }
    case INIType::Date:
        plain = *std::get<QDate *>(pos.target);
        text = DateToText(*std::get<QDate *>(pos.target));
        break;
    case INIType::NotUsed:
        // Unused positions give a null QVariant.
        return {};
    }
    // Scrambled with the same third argument (1) that ReadINIRow decodes with.
    return iniFile ? plain : QVariant(ScrambleString(text, ScrambleEncode, 1));
}

} // namespace

void LoadINIFileArrays()
{
    const auto &table = positions();
    // Unused positions get an empty name and the NotUsed type.
    for (int i = 0; i < INIColumnCount; ++i)
        gINIColumns[std::size_t(i)] = {QString::fromLatin1(table[std::size_t(i)].name), table[std::size_t(i)].type};
}

QDate VbZeroDate()
{
    return QDate(1899, 12, 30);
}

qint16 NormalizeBool(qint16 value)
{
    // -1 is what TextToBool and the Boolean readers use for true.
    return value != 0 ? qint16(-1) : qint16(0);
}

qint16 TextToInteger(const QString &text)
{
    bool ok = false;
    // Read in the C locale after trimming, so " 7 ", "7.5" and "1e2" are all accepted. An empty
    // text fails here and raises error 13.
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        typeMismatch();
    // CInt rounds half to even.
    const double rounded = std::nearbyint(number);
    // The range is checked after rounding: 32767.4 rounds to 32767 and passes, while 32767.5
    // rounds to 32768 and raises error 6.
    if (rounded < -32768.0 || rounded > 32767.0)
        throw VbError(6, QStringLiteral("Overflow"));
    return qint16(rounded);
}

qint16 TextToBool(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The words match in any case. Any other text must be a number: "0.0" gives 0, "2" gives -1,
    // and "" or "abc" raise error 13.
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return -1;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok)
        typeMismatch();
    return number != 0.0 ? qint16(-1) : qint16(0);
}

QDate TextToDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    // ISO, possibly followed by a time.
    QDate date = QDate::fromString(trimmed.left(10), Qt::ISODate);
    if (date.isValid())
        return date;
    // The regional form older files were written in.
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto match = mdy.match(trimmed);
    if (match.hasMatch()) {
        // The captures are month, day and year in that order. Month 13, or day 31 in a 30-day
        // month, gives an invalid QDate and falls through to the zero date.
        date = QDate(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
        if (date.isValid())
            return date;
    }
    // Unreadable: as if the date had never been set, so whatever depends on it simply runs again.
    return VbZeroDate();
}

QString DateToText(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// Positions are visited in ascending order, and valueAt is called once for each position that is
// not Skip. A conversion error leaves the earlier positions already assigned.
void ReadINIRow(const std::function<QVariant(int position)> &valueAt)
{
    const auto &table = positions();
    for (int i = 0; i < INIColumnCount; ++i) {
        const Position &pos = table[std::size_t(i)];
        if (pos.rule == ReadRule::Skip)
            continue;
        const QVariant stored = valueAt(i);
        // A Null value leaves every setting as it was.
        if (stored.isNull())
            continue;
        const QString text = stored.toString();
        // Emptiness is tested on the scrambled value, before decoding. Always positions go on to
        // decode and convert even an empty value.
        if (pos.rule == ReadRule::WhenNotEmpty && text.isEmpty())
            continue;
        assignText(pos, ScrambleString(text, ScrambleDecode, 1));
        // Comes after assignText, so a conversion that throws leaves gINIIntervalHeld unchanged.
        noteHeld(i);
    }
}

void ReadINIFileRow(const std::function<QVariant(const QString &column)> &valueOf)
{
    const auto &table = positions();
    for (int i = 0; i < INIColumnCount; ++i) {
        const Position &pos = table[std::size_t(i)];
        // Skips the same positions that ReadINIRow skips, because every NotUsed entry is also
        // Skip.
        if (pos.type == INIType::NotUsed)
            continue;
        QVariant value;
        try {
            value = valueOf(QString::fromLatin1(pos.name));
        } catch (const VbError &e) {
            // Only a missing column from IsServerProduct (position 19) on is tolerated, so an
            // older table without those columns still loads. A missing earlier column, or any
            // other error, is rethrown.
            if (e.number() == VbErr::ItemNotFound && i >= kFirstOptionalINIFileColumn)
                continue;
            throw;
        }
        if (value.isNull())
            continue;
        // There is no empty-text rule here, so an empty value is assigned or converted like any
        // other.
        assignTyped(pos, value);
        noteHeld(i);
    }
}

// The group is matched by equality, and the item counts only for the three per-item groups. For
// Options, items 0–3 map to positions 8–11, so item 1 or 2 gives an empty list. UpdateCheck gives
// Interval and then LastDate.
QList<INIWrite> INIGroupValues(int group, int item, bool iniFile)
{
    QList<int> written;
    // An item outside 0–3 leaves written empty, and the result is then an empty list.
    const bool itemInRange = item >= 0 && item <= 3;
    switch (group) {
    case INIGroupConnection:
        written = {6, 7};
        break;
    case INIGroupOptions:
        if (itemInRange)
            written = {8 + item};
        break;
    case INIGroupUpdateCheck:
        written = {17, 18};
        break;
    case INIGroupWebAddresses:
        written = {13, 14, 15};
        break;
    case INIGroupUserOptions:
        if (itemInRange)
            written = {21 + item};
        break;
    case INIGroupUserFields:
        if (itemInRange)
            written = {25 + item};
        break;
    default:
        break;
    }
    QList<INIWrite> result;
    const auto &table = positions();
    for (int position : written) {
        const Position &pos = table[std::size_t(position)];
        // Options 1 and 2 have no setting of their own: nothing to write there.
        if (pos.type == INIType::NotUsed)
            continue;
        // Values are taken from the variables at the moment of the call.
        result.append({position, QString::fromLatin1(pos.name), storedValue(pos, iniFile)});
    }
    return result;
}

QString BuiltInWebAddress()
{
    // A build-time constant from buildinfo.h.
    return QStringLiteral(ZV_MAKER_WEBSITE);
}

QString BuiltInWebName()
{
    return QStringLiteral(ZV_MAKER_NAME);
}

void CopyINIRoleValues()
{
    // Copied as they are, so an empty setting gives an empty role; BuiltInWebAddress is not used
    // as a fallback here.
    gDatabaseVersion = gINIVersion;
    gWebAddress1 = gINIWebsite;
    gWebName1 = gINIWebName;
    gWebAddress2 = gINIWebSite2;
    gWebName2 = gINIWebName2;
    gSupportEMail = gINITechSupportEmail;
}

void ResetSettingsRow()
{
    for (const Position &pos : positions()) {
        // Texts become empty, integers and booleans 0, and dates the zero date; unused positions
        // hold monostate and are passed over.
        if (auto *text = std::get_if<QString *>(&pos.target))
            (*text)->clear();
        else if (auto *number = std::get_if<qint16 *>(&pos.target))
            **number = 0;
        else if (auto *date = std::get_if<QDate *>(&pos.target))
            **date = VbZeroDate();
    }
    for (QString *role : {&gDatabaseVersion, &gWebAddress1, &gWebName1, &gWebAddress2, &gWebName2, &gSupportEMail})
        role->clear();
    gINIIntervalHeld = false;
    gUseINIFile = false;
    // Default INIColumn entries have an empty name and the NotUsed type.
    gINIColumns.fill(INIColumn());
}

} // namespace zorvaks
