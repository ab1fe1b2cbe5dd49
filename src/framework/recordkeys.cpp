#include "framework/recordkeys.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/frameworkglobals.h"
#include "framework/listrows.h"
#include "framework/refusedwrite.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QThread>

namespace zorvaks {

int NextKey(const QVariant &maxKey, bool dateBased, const QDate &today)
{
    if (maxKey.isNull())
        return dateBased ? today.toString(QStringLiteral("yyyyMMdd")).toInt() * 100 + 1 : 1;
    bool numeric = false;
    const qlonglong max = maxKey.toLongLong(&numeric);
    if (!numeric)
        throw VbError(13, QStringLiteral("Type mismatch"), QStringLiteral("GenerateID"));
    return int(max + 1);
}

int GenerateID(const QString &table, const QString &keyColumn, int &dateBased)
{
    const QDate today = QDate::currentDate();
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    // The one is added here rather than in the statement: the MySQL rewrite reads every "+" as a
    // concatenation.
    QString sql = QStringLiteral("SELECT MAX(") + keyColumn + QStringLiteral(") AS MaxID FROM ") + table;
    if (dateBased != 0)
        sql += QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" > ") + day + QStringLiteral("00 AND ") +
               keyColumn + QStringLiteral(" < ") + day + QStringLiteral("99;");
    else
        sql += u';';
    try {
        OwnQuery query;
        query.open(sql);
        query.records.MoveFirst();
        return NextKey(query.records.Fields(QStringLiteral("MaxID")), dateBased != 0, today);
    } catch (const VbError &) {
        SetHourglass(false);
        PassRefusalOrFatal(QStringLiteral("GenerateID"));
    }
}

void StepOffDeletedRecord(Recordset &recordset, int slot)
{
    try {
        if (recordset.Eof())
            recordset.MovePrevious();
        else
            recordset.MoveNext();
        if (recordset.Eof())
            recordset.MovePrevious();
        RecordBookmarkOf(slot) = recordset.Bookmark();
    } catch (const VbError &e) {
        if (e.number() != VbErr::NoCurrentRecord)
            ReportFatalError(QStringLiteral("rtnDeleteRecord"));
        RecordModeOf(slot) = RecordModeEmpty;
    }
}

bool rtnDeleteRecord(Recordset &recordset, int &slot, const QString &prompt)
{
    gReturnCode = Ask(prompt.isEmpty() ? QStringLiteral("Are you sure you want to delete this record?") : prompt,
                      vbQuestion | vbYesNo | vbDefaultButton1);
    if (gReturnCode == vbNo)
        return false;

    try {
        recordset.Delete();
    } catch (const VbError &e) {
        if (e.number() == VbErr::RowDeleted) {
            // Another user deleted it first: it leaves this recordset as well.
            ReportCatalogueRefusal(e, slot);
            recordset.Resync();
        } else if (e.number() != VbErr::NoCurrentRecord) {
            // A delete the database refuses leaves the record in place: a refusal of the catalogue
            // (locked, out of reach) goes on to the command, which tells it; any other refusal (a
            // reference from another table) is told here.
            if (IsCatalogueRefusal(e))
                throw;
            Tell(QStringLiteral("The record could not be deleted.\r\n") + e.description(), vbExclamation);
            return false;
        } else {
            RecordModeOf(slot) = RecordModeEmpty;
        }
    }
    StepOffDeletedRecord(recordset, slot);

    QThread::msleep(800);
    DoEvents();
    return true;
}

} // namespace zorvaks
