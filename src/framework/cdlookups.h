#pragma once
// The tables albums are classed by (the CD types in CDTYPE, the SPAR codes in CDSPAR), and what
// marks an album as lacking its disc identifier.
#include <QString>

class QComboBox;

namespace zorvaks {

// Refills the combo with the CD types still in use, by description, keyed by their Type;
// LoadComboBox's result.
int LoadCDTypeCombo(QComboBox *combo);
// Refills the combo with the SPAR codes in order, keyed by their ID; LoadComboBox's result.
int LoadSPARCombo(QComboBox *combo);
// The statement of the CD types the albums name (Type, Description), by description.
QString UsedCDTypesQuery();

// The albums whose disc identifier was never recorded: an album saved without reading its disc
// stores an empty text, older ones Null.
inline const QString MissingDiscIdCondition = QStringLiteral("(DiskID Is Null OR DiskID = '')");

} // namespace zorvaks
