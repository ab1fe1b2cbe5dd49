/*
 * Looks a disc identifier up on the freedb site and imports the chosen entry into the album the
 * main window holds. getFreeDBEntry wraps lookUp with the hourglass and error handling. lookUp
 * checks the address and identifier, fetches the page (retrying on request), picks an entry, fills
 * the album boxes through the host, sets the category and inserts the tracks. The transfer
 * control's rules are swapped for each request and then restored. When gDiscLookupDone is set, a
 * successful import also writes the cross-reference link and clears the flag.
 */
#include "disclookup/freedblookup.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "core/upperlayers.h"
#include "disclookup/crossreference.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/entrychooser.h"
#include "disclookup/freedbpage.h"
#include "disclookup/lookupmessages.h"
#include "disclookup/lookupqueries.h"
#include "disclookup/lookupsettings.h"
#include "framework/frameworkglobals.h"
#include "framework/lookuppages.h"
#include "framework/refusedwrite.h"
#include "framework/trackrecord.h"
#include "platform/inet.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QStringDecoder>
#include <QUrl>

#include <optional>

namespace zorvaks {

namespace {

// The transfer control's time-out and redirect rule for one freedb request, put back afterwards
// (the update check shares the control).
class FreedbRequestRules {
public:
    // Saves the control's current rules before setting freedb's time-out and forbidding redirects
    // to other sites.
    explicit FreedbRequestRules(Inet &inet)
        : m_inet(inet), m_timeout(inet.RequestTimeout), m_otherSites(inet.RedirectsToOtherSites)
    {
        inet.RequestTimeout = gFreedbTimeout;
        inet.RedirectsToOtherSites = false;
    }
    // Runs on normal exit and during unwinding, so the rules are back before the catch in
    // fetchPage runs.
    ~FreedbRequestRules()
    {
        m_inet.RequestTimeout = m_timeout;
        m_inet.RedirectsToOtherSites = m_otherSites;
    }
    // Not copyable, so the saved rules are restored exactly once.
    FreedbRequestRules(const FreedbRequestRules &) = delete;
    FreedbRequestRules &operator=(const FreedbRequestRules &) = delete;

private:
    Inet &m_inet;
    int m_timeout;
    bool m_otherSites;
};

// Pages are UTF-8 as a rule; older ones are Latin-1, which any byte sequence reads as.
QString pageText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // Stateless decoding reports any invalid sequence; in that case the whole page is read again
    // as Latin-1.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The page, or nothing after telling the user why there is none.
std::optional<QString> fetchPage(Inet &inet, const QString &address)
{
    QByteArray bytes;
    try {
        const FreedbRequestRules rules(inet);
        bytes = inet.OpenURLBytes(address);
    } catch (const VbError &error) {
        // A time-out gets the cookie advice naming the configured site; any other transfer error
        // shows the address and the error's text.
        if (error.number() == VbErr::InetTimeout) {
            LookupWarning(QStringLiteral("The request for Zorvak information has timed out.") + CrLf +
                          QStringLiteral("Please make sure that your Internet Explorer Privacy Settings ") +
                          QStringLiteral("allow for cookies.") + CrLf +
                          QStringLiteral("Cookies should be enabled for the following site:") + CrLf +
                          gFreedbAddress + CrLf +
                          QStringLiteral("Please enable cookies permanently and retry the operation."));
        } else {
            LookupWarning(QStringLiteral("The FreeDB site could not be reached:") + CrLf + address +
                          CrLf + error.description());
        }
        return std::nullopt;
    }
    // A page that arrived with any status other than 200 counts as no page.
    if (inet.ResponseCode != 200) {
        LookupWarning(
            QStringLiteral("The FreeDB site answered the request with HTTP status %1:").arg(inet.ResponseCode) +
            CrLf + address);
        return std::nullopt;
    }
    return pageText(bytes);
}

// The entry the user takes: 1 to the number of matches, 0 for none.
int chooseEntry(const QVector<FreedbMatch> &matches)
{
    // A single match is taken without showing the chooser.
    if (matches.size() == 1)
        return 1;
    QStringList captions;
    for (const FreedbMatch &match : matches)
        captions << match.displayText;
    // The chooser holds the CD page in modify mode and the messages under its own title while it
    // is up; the window that looked the disc up gets both back.
    const int mode = gRecordMode[FormIndexCD];
    const QString title = gMessageTitle;
    const int chosen = ChooseFreedbEntry(captions);
    gRecordMode[FormIndexCD] = mode;
    gMessageTitle = title;
    return chosen;
}

void addTracks(const FreedbEntry &entry, const QString &cdNumber, const QString &upcCode)
{
    // The disc number comes from the CD number, and tracks are numbered from 1 in the order of the
    // entry's track lines.
    const int discNumber = getDiscNo(cdNumber).toInt();
    // All inserts share one transaction; an insert that throws leaves before the commit.
    ScopedTransaction transaction(CatalogueConnection());
    int trackNumber = 0;
    for (const FreedbTrack &track : entry.trackLines) {
        InsertTrack(CatalogueConnection(), {cdNumber, discNumber, ++trackNumber, getTitle(track.text),
                                            getArtist(track.text), FreedbTrackTimes(track.time), upcCode});
    }
    transaction.commit();
    // The main window's track list reads the album's tracks through the shared recordset.
    if (rsCDTitles && rsCDTitles->State() == adStateOpen)
        rsCDTitles->Requery();
}

QString lookUp(DiscLookupHost &host, const QString &discId)
{
    LoadFreedbSettings();
    if (gFreedbAddress.isEmpty()) {
        LookupWarning(QStringLiteral("Looking up discs on the internet is not set up: ") +
                      QStringLiteral("this installation has no FreeDB address."));
        return QString();
    }
    if (!IsFreedbDiscId(discId)) {
        LookupWarning(QStringLiteral("'%1' is not a FreeDB disc identifier (8 hexadecimal digits).").arg(discId));
        return QString();
    }
    const QString address = FreedbRequestAddress(discId);
    QString page;
    QVector<FreedbMatch> matches;
    // A failed fetch ends the look-up after its warning; a page without a matching entry lets the
    // user retry the same request or give up.
    for (;;) {
        const std::optional<QString> fetched = fetchPage(host.lookupInet(), address);
        if (!fetched)
            return QString();
        page = *fetched;
        matches = FindMatchingEntries(page, discId);
        if (!matches.isEmpty())
            break;
        if (LookupWarning(QStringLiteral("No CD Information was found for this disc on the internet."),
                          vbRetryCancel) != vbRetry)
            return QString();
    }
    const int chosen = chooseEntry(matches);
    // The chooser's answer is 1-based; 0 or any value outside the matches means no import.
    if (chosen < 1 || chosen > matches.size())
        return QString();

    const FreedbEntry entry = ReadFreedbEntry(page, matches.at(chosen - 1).position);
    host.setAlbumBoxes(
        {getTitle(entry.disc), getArtist(entry.disc), entry.tracks, entry.totalTime, entry.year, entry.discId});
    // The host's answer to selecting the category is kept in gReturnCode.
    gReturnCode = host.selectCategory(GetCategoryID(entry.category).toInt());
    addTracks(entry, host.cdNumber(), host.upcCode());

    if (gDiscLookupDone) {
        const QString linking = QStringLiteral("Creating a new Cross-reference link");
        WriteLog(linking);
        ShowStatusOnActiveWindow(linking + QStringLiteral("..."));
        // The cross-reference result text is left in gMessageText, and the flag is cleared so that
        // only this import records the link.
        gMessageText = CrossReferenceUPC(CrossRefRecord, host.upcCode(), discId);
        gDiscLookupDone = false;
    }
    // This is the identifier from the entry's own Disc-ID line, not the one asked for, so its
    // letter case may differ.
    return entry.discId;
}
} // namespace

QString FreedbRequestAddress(const QString &discId)
{
    // gFreedbAddress ends in "/", so the page name follows it directly; the identifier is
    // percent-encoded, which leaves hexadecimal digits unchanged.
    return gFreedbAddress + QStringLiteral("freedb_discid_check.php?discid=") +
           QString::fromLatin1(QUrl::toPercentEncoding(discId));
}

QString getFreeDBEntry(const QString &discId)
{
    SetHourglass(true);
    TellStatus(QStringLiteral("Locating FreeDB Information for '%1'...").arg(discId), AlsoLogged::Yes);
    QString result;
    try {
        DiscLookupHost *host = discLookupHost();
        if (!host)
            throw VbError(VbErr::ObjectRequired, QStringLiteral("No main window to fill"), QStringLiteral("Module2"));
        result = lookUp(*host, discId);
    } catch (const std::exception &) {
        // Errors only: a test's stand-in for the program's end passes through. A refusal of the
        // catalogue goes on to the command that asked.
        SetHourglass(false);
        PassRefusalOrFatal(ModuleLocation(QStringLiteral("Module2"), QStringLiteral("getFreeDBEntry")));
    }
    // The hourglass also goes off on the normal path; in the catch it goes off before the error is
    // passed on.
    SetHourglass(false);
    return result;
}

} // namespace zorvaks
