#pragma once
// The tables albums are classed by: the CD types (CDTYPE) and the SPAR codes (CDSPAR).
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

} // namespace zorvaks
