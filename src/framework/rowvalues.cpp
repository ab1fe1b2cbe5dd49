#include "framework/rowvalues.h"
#include "framework/refusedwrite.h"
#include "platform/adodb.h"

namespace zorvaks {

void SetRowFields(Recordset &records, const RowValues &row)
{
    for (const auto &[column, value] : row.columns)
        records.setField(column, value);
}

void WriteRow(Recordset &records, Connection &connection, const RowValues &row, bool isNew,
              const std::function<void()> &alsoWritten)
{
    WriteRecord(records, connection, isNew, [&] { SetRowFields(records, row); }, alsoWritten);
}

} // namespace zorvaks
