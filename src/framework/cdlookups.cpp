/*
 * Builds the statements behind the CD type and SPAR code lookups and hands each one to
 * LoadComboBox, together with its key column and its shown column.
 */
#include "framework/cdlookups.h"
#include "framework/fillers.h"

namespace zorvaks {

int LoadCDTypeCombo(QComboBox *combo)
{
    // Only types not marked inactive are offered; Type is the key and Description the shown text.
    return LoadComboBox(combo,
                        QStringLiteral("SELECT Type, Description FROM CDTYPE WHERE IsInactive = FALSE "
                                       "ORDER BY Description"),
                        QStringLiteral("Type"), QStringLiteral("Description"));
}

int LoadSPARCombo(QComboBox *combo)
{
    return LoadComboBox(combo, QStringLiteral("SELECT ID, [SPAR Code] FROM CDSPAR ORDER BY [SPAR Code]"),
                        QStringLiteral("ID"), QStringLiteral("SPAR Code"));
}

// The LEFT JOIN together with the Not Null test keeps only the types that some ZORVAK row names,
// and DISTINCT folds a type used by many albums into one row.
QString UsedCDTypesQuery()
{
    // Table names keep their one spelling: a server may tell "Zorvak" from "ZORVAK".
    return QStringLiteral("SELECT DISTINCT CDTYPE.Type, CDTYPE.Description ") + QStringLiteral("FROM CDTYPE ") +
           QStringLiteral("LEFT JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type ") +
           QStringLiteral("WHERE ZORVAK.Type Is Not Null ") + QStringLiteral("ORDER BY CDTYPE.Description");
}

} // namespace zorvaks
