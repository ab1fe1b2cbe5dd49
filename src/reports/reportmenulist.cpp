/*
 * Reads the report menu from the Reports control table. ReportsHaveUserLevel probes for the
 * optional UserLevel column, and MaxReportNumber gives the highest report number. ReadReportMenu
 * lists a window's active reports by name. It also writes each listed report's date flags and
 * preset code into a settings vector that the caller sizes beforehand, indexed by report number.
 */
#include "reports/reportmenulist.h"
#include "platform/adodb.h"
#include "platform/storageforms.h"
#include "platform/vberror.h"

namespace zorvaks {

namespace {

// A Null field is error 94 rather than toInt's silent 0, so an empty number can never index entry
// 0.
int requiredNumber(const QVariant &value)
{
    if (value.isNull())
        throw VbError(94, QStringLiteral("Invalid use of Null"));
    return value.toInt();
}

} // namespace

bool ReportsHaveUserLevel(Connection &control)
{
    try {
        Recordset probe;
        probe.Open(QStringLiteral("SELECT UserLevel FROM Reports"), control, adOpenStatic, adLockReadOnly);
        return true;
    } catch (const VbError &error) {
        // Only a missing-column error means the column is absent; any other failure reaches the
        // caller unchanged.
        if (error.number() == VbErr::ColumnNotFound)
            return false;
        throw;
    }
}

std::optional<int> MaxReportNumber(Connection &control)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT MAX(ReportNumber) AS MaxReportNumber FROM Reports"), control, adOpenStatic,
            adLockReadOnly);
    std::optional<int> result;
    // MAX over an empty table gives one row holding Null, so the Null check, not the
    // empty-recordset check, is what leaves the result empty.
    if (!(rs.Bof() && rs.Eof())) {
        const QVariant value = rs.Fields(QStringLiteral("MaxReportNumber"));
        if (!value.isNull())
            result = value.toInt();
    }
    rs.Close();
    return result;
}

ReportMenuRows ReadReportMenu(Connection &control, const QString &form, bool hasUserLevel, int userLevel,
                              QVector<ReportDateSetting> &settings)
{
    QString sql = QStringLiteral("SELECT * FROM Reports WHERE ReportForm = ? AND IsActive = TRUE ");
    QVariantList values{form};
    // The level filter is added only when the column exists, so placeholders and values stay in
    // the same order: form first, then level.
    if (hasUserLevel) {
        sql += QStringLiteral("AND UserLevel <= ? ");
        values << userLevel;
    }
    sql += QStringLiteral("ORDER BY ReportName");
    Recordset rs;
    rs.Open(sql, control, adOpenStatic, adLockReadOnly, values);
    ReportMenuRows rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Counted before the empty-name skip, so rowsReturned can exceed the number of entries.
        ++rows.rowsReturned;
        const QString name = rs.Fields(QStringLiteral("ReportName")).toString();
        if (name.isEmpty())
            continue;
        const int number = requiredNumber(rs.Fields(QStringLiteral("ReportNumber")));
        if (number < 0 || number >= settings.size())
            throw VbError(9, QStringLiteral("Subscript out of range"));
        ReportDateSetting &setting = settings[number];
        // Bit 1 marks a start date and bit 2 an end date: both give 3, only the end date gives 2.
        setting.dateUsage = (IsYes(rs.Fields(QStringLiteral("UseStartDate"))) ? 1 : 0) +
                            (IsYes(rs.Fields(QStringLiteral("UseEndDate"))) ? 2 : 0);
        setting.dateRange = requiredNumber(rs.Fields(QStringLiteral("DateRange")));
        rows.entries.append({name, number});
    }
    rs.Close();
    return rows;
}

} // namespace zorvaks
