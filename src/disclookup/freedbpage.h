#pragma once
// Reading a freedb disc page: the raw entries behind "<!-- FREEDB RAW DATA -->", each a block of
// "Key: value" lines ending in CR LF, keys found in any letter case and in a fixed order. Pure
// text work, no I/O, so the fetch and the import stay apart from it.
#include "framework/trackrecord.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace zorvaks {

// The chooser offers ten entries; matches past the tenth are not offered.
constexpr int MaxFreedbEntries = 10;

// "Band / Song" gives "Band" and "Song"; without a "/" the artist is empty and the title the
// whole text. The character right behind the "/" is skipped whatever it is.
QString getArtist(const QString &text);
QString getTitle(const QString &text);

// The "Disc-ID: " value of the entry that position lies in, trimmed; "" when that entry has none.
// The search ends at the next entry, so a short entry never reports its neighbour's identifier.
QString getDiscIDFromEntry(qsizetype position, const QString &page);

// Whether a text is a freedb disc identifier: eight hexadecimal digits.
bool IsFreedbDiscId(const QString &discId);

// An entry of the page whose identifier is the one asked for.
struct FreedbMatch {
    QString displayText;    // the rest of its "Disc: " line, untrimmed
    qsizetype position = 0; // where its "Disc: " key stands
};

// The entries whose "Disc-ID: " equals discId (trimmed, in any letter case), in page order, at
// most MaxFreedbEntries. Entries whose "Disc: " line is empty or has no CR LF are passed over.
QVector<FreedbMatch> FindMatchingEntries(const QString &page, const QString &discId);

struct FreedbTrack {
    QString time; // "m:ss" as the page gives it, trimmed
    QString text; // "Artist / Song" or "Song", trimmed
};

// One entry as the import reads it; a key the entry lacks leaves its value empty.
struct FreedbEntry {
    QString disc;
    QString tracks;
    QString totalTime;
    QString year;
    QString category;
    QString discId;                  // untrimmed, as the page gives it
    int trackCount = 0;              // the leading number of the "Tracks: " value
    QVector<FreedbTrack> trackLines; // at most trackCount
};

// Reads the entry whose "Disc: " key stands at position; reading never passes the next entry.
FreedbEntry ReadFreedbEntry(const QString &page, qsizetype position);

// The leading whole number of a text (0 when there is none), held within a 16-bit integer.
int LeadingNumber(const QString &text);

// The two stored forms of a track length "m:ss": TrackTime holds the minutes in its hour field
// ("03:45:00"), NewTrackTime the true length ("00:03:45"). From 24 minutes on the minutes do not
// fit an hour field, so TrackTime stays Null there while NewTrackTime keeps the true length
// ("01:15:30"). A time that is not "m:ss" leaves both Null.
TrackTimes FreedbTrackTimes(const QString &time);

} // namespace zorvaks
