#pragma once
// The UPC box of the main window's CD page: what a typed UPC turns into when the box is left
// (EAN-13 and UPC-A forms, the album's CD number and label from it, the on-line record and the
// look-up offer), and the refusal of a UPC another album already has. The page is reached
// through UPCEntryPage, so that this logic holds no widget.
#include "framework/lookuppages.h"

#include <QString>

namespace zorvaks {

// What an entry becomes by its length: a 13-character EAN that holds a UPC-A gives it (UPCOfEAN);
// entries longer than 13 characters are refused (empty, *refused true); anything else stays as
// typed.
QString NormalizeUPCEntry(const QString &entry, bool *refused = nullptr);

// The number of other albums that have the UPC. In Modify mode the album being changed (by
// its CD number) does not count.
int CatalogedUPCCount(const QString &upcCode, const QString &ownCDNumber = QString());

// The offer to fill the album from the web by its UPC (see DiscLookupOffer).
void OfferDiscLookup(UPCEntryPage &page, const QString &upc, DiscLookupOffer from);

// Leaving the UPC box.
void txtUPCCode_LostFocus(UPCEntryPage &page);
// A 12-character UPC typed while the CD page is edited: refused when another album has it,
// else the import is offered.
void ProcessUPCCode(UPCEntryPage &page, const QString &upcCode);

} // namespace zorvaks
