#include "disclookup/upcentry.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "disclookup/crossreference.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/freedblookup.h"
#include "disclookup/lookupservices.h"
#include "framework/albumrecord.h"
#include "framework/frameworkglobals.h"
#include "framework/refusedwrite.h"
#include "framework/upccodes.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

namespace zorvaks {

namespace {

constexpr int UPCALength = 12;
constexpr int EANLength = 13;
// Codes of this length and more are recorded on line with their disc identifier.
constexpr int CrossReferenceMinimum = 10;

int currentMode()
{
    return RecordModeOf(gFormIndex);
}

// Steps 3 to 6 of leaving the box, on the UPC as the box holds it after normalising.
void fillFromUPC(UPCEntryPage &page, const QString &upc)
{
    if (upc.size() == UPCALength && page.cdNumber().isEmpty()) {
        page.setCDNumber(upc);
        page.lockCDNumber();
        page.focusTitle();
    }
    if (currentMode() == RecordModeNew && page.labelName().isEmpty()) {
        page.setLabelName(GetManufacturer(upc));
        if (page.labelName().isEmpty())
            page.setUnknownManufacturer();
    }
    if ((currentMode() == RecordModeNew || currentMode() == RecordModeModify) && !page.upcCodeLocked() &&
        upc.size() >= CrossReferenceMinimum && !page.discID().isEmpty())
        LookUpCrossReference(1, upc, page.discID());
}

} // namespace

QString NormalizeUPCEntry(const QString &entry, bool *refused)
{
    if (refused)
        *refused = entry.size() > EANLength;
    if (entry.size() > EANLength)
        return QString();
    return UPCOfEAN(entry);
}

int CatalogedUPCCount(const QString &upcCode, const QString &ownCDNumber)
{
    return CountAlbumsWithUPC(CatalogueConnection(), upcCode, ownCDNumber);
}

void OfferDiscLookup(UPCEntryPage &page, const QString &upc, DiscLookupOffer from)
{
    const QString offer = QStringLiteral("Look up Disc Information for this UPC '") + upc + QStringLiteral("'?");
    if (Ask(offer, vbOKCancel | vbQuestion, AlsoLogged::Yes) == vbCancel)
        return;
    const QString discId = LookUpCrossReference(0, upc, QString());
    if (!discId.isEmpty()) {
        gMessageText = getFreeDBEntry(discId);
        page.setImportButton(false, false);
        gDiscLookupDone = false;
        return;
    }
    const QString notFound =
        QStringLiteral("UPC Information for this Disc was not found.") + CrLf +
        QStringLiteral("Please Insert the CD in the CDROM Drive and ") + CrLf +
        QStringLiteral("press 'OK' to import the Disc information -or-") + CrLf +
        (from == DiscLookupOffer::UPCEntry ? QStringLiteral("press 'CANCEL' to enter information manually")
                                           : QStringLiteral("press 'CANCEL' to skip operation"));
    page.showStatus(notFound);
    if (Ask(notFound, vbOKCancel | vbQuestion) == vbOK) {
        SetHourglass(false);
        page.runImport();
    } else {
        page.setImportButton(true, true);
    }
    gDiscLookupDone = true;
}

void txtUPCCode_LostFocus(UPCEntryPage &page)
{
    // The box's typing and its leave are one command: the twelfth character typed is checked
    // against the catalogue at once, as is a code shortened to 12 characters here (the box's
    // change), and that check tells the refusal the steps below then meet again.
    const OneRefusalMessage oneMessage(page.refusalsToldOnEntry());
    try {
        SetHourglass(true);
        const QString processing = QStringLiteral("Processing UPC Code...");
        WriteLog(processing);
        page.showStatus(processing);

        // The scanner's 48-character form has no decoder here: it is refused like any other
        // entry too long for a UPC.
        const QString entry = page.upcCode();
        bool refused = false;
        const QString normalized = NormalizeUPCEntry(entry, &refused);
        if (normalized != entry)
            page.setUPCCode(normalized);
        if (refused) {
            Beep();
            page.focusUPCCode();
        }

        const QString upc = page.upcCode();
        fillFromUPC(page, upc);
        if (upc.size() == UPCALength && RecordModeOf(FormIndexCD) == RecordModeNew && page.autoLookup())
            OfferDiscLookup(page, upc, DiscLookupOffer::UPCEntry);
        SetHourglass(false);
    } catch (const VbError &) {
        // The catalogue's refusal is told; the entry stays as typed, and the rest waits for the save.
        SetHourglass(false);
        oneMessage.reportOrFatal(gFormIndex, QStringLiteral("MainMenu:txtUPCCode_LostFocus"));
    }
}

void ProcessUPCCode(UPCEntryPage &page, const QString &upcCode)
{
    // The page's own text may be what was handed in, and it is emptied below.
    const QString upc = upcCode;
    try {
        // A UPC the album being changed already has is its own, not one catalogued before.
        const QString own = currentMode() == RecordModeModify ? page.cdNumber() : QString();
        if (CatalogedUPCCount(upc, own) > 0) {
            Tell(QStringLiteral("This CD has been cataloged before.") + CrLf +
                     QStringLiteral("Please enter a new UPC Code or cancel the add function."),
                 vbExclamation);
            if (page.cdNumber() == page.upcCode())
                page.setCDNumber(QString());
            page.setUPCCode(QString());
            page.focusUPCCode();
            page.showStatus(upc + QStringLiteral(" has been previously cataloged!"));
        } else {
            page.enableImport();
        }
    } catch (const VbError &) {
        // A catalogue that refuses the check leaves the UPC as typed; the entries stay on screen.
        ReportRefusalOrFatal(gFormIndex, QStringLiteral("MainMenu:ProcessUPCCode"));
    }
}

} // namespace zorvaks
