#include "cdcatalogue/recordpage.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QComboBox>
#include <QVariant>

namespace zorvaks {

QVariant CurrentBookmark(Recordset *records)
{
    try {
        return records ? records->Bookmark() : QVariant();
    } catch (const VbError &error) {
        if (error.number() != VbErr::NoCurrentRecord && error.number() != VbErr::ObjectClosed)
            throw;
        return QVariant();
    }
}

QVariant SelectedKey(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

} // namespace zorvaks
