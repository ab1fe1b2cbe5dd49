#include "framework/rowvalues.h"
#include "framework/refusedwrite.h"
#include "framework/wholecharacters.h"
#include "platform/adodb.h"

namespace zorvaks {

namespace {

// True when the value is only what a box showed of the stored text: its beginning, as long as
// the box holds (a character the box cannot hold whole left out), or its bytes decoded.
bool showsStoredText(const QVariant &stored, const QVariant &value, int boxLength)
{
    const bool undecodable = stored.metaType().id() == QMetaType::QByteArray;
    if (!undecodable && stored.metaType().id() != QMetaType::QString)
        return false;
    const QString storedText = stored.toString();
    const QString shown = value.toString();
    if (undecodable && shown == storedText)
        return true;
    return boxLength > 0 && shown.size() >= LeftWholeCharacters(storedText, boxLength).size() &&
           storedText.size() > shown.size() && storedText.startsWith(shown);
}

} // namespace

void SetRowFields(Recordset &records, const RowValues &row)
{
    const bool isNew = records.EditMode() == adEditAdd;
    for (const auto &[column, value] : row.columns)
        if (isNew || !showsStoredText(records.Fields(column), value, row.boxLengths.value(column)))
            records.setField(column, value);
}

void WriteRow(Recordset &records, Connection &connection, const RowValues &row, bool isNew,
              const std::function<void()> &alsoWritten)
{
    WriteRecord(records, connection, isNew, [&] { SetRowFields(records, row); }, alsoWritten);
}

} // namespace zorvaks
