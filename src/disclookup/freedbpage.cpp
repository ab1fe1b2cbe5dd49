/*
 * Parses a freedb disc page: it finds the entries after the raw-data marker whose Disc-ID matches,
 * reads one entry's values and track lines, and turns the texts into artist, title, numbers and
 * times. Key searches ignore letter case and stop at the entry's end, which is the next "Disc: "
 * key or the end of the page. An entry is known by the position of its "Disc: " key;
 * FindMatchingEntries records that position and ReadFreedbEntry reads from it.
 */
#include "disclookup/freedbpage.h"
#include "platform/vbformat.h"

#include <QRegularExpression>

#include <limits>

namespace zorvaks {

namespace {
const QString Marker = QStringLiteral("<!-- FREEDB RAW DATA -->");
const QString DiscKey = QStringLiteral("Disc: ");

qsizetype findKey(const QString &page, const QString &key, qsizetype from)
{
    return page.indexOf(key, from, Qt::CaseInsensitive);
}

// Where the entry holding position ends: at the next "Disc: " key, else at the end of the page.
qsizetype entryEnd(const QString &page, qsizetype position)
{
    const qsizetype next = findKey(page, DiscKey, position);
    return next < 0 ? page.size() : next;
}

// The first line break at or after from, but not past end.
qsizetype lineEnd(const QString &page, qsizetype from, qsizetype end)
{
    // A break past end, or none at all, gives end, so a value never runs into the next entry.
    const qsizetype crLf = page.indexOf(CrLf, from);
    return crLf < 0 || crLf > end ? end : crLf;
}

qsizetype readingStart(const QString &page)
{
    const qsizetype marker = page.indexOf(Marker, 0, Qt::CaseInsensitive);
    // Without the marker the search begins at the marker's length less one; with it, right behind
    // the marker.
    return marker < 0 ? Marker.size() - 1 : marker + Marker.size();
}

// Reads the entry's values key by key; each search starts where the previous value ended.
class EntryReader {
public:
    EntryReader(const QString &page, qsizetype position, qsizetype end) : m_page(page), m_pos(position), m_end(end) {}

    // The value behind the key, up to the end of its line; "" when the entry has no such key,
    // which leaves the reading position where it was.
    QString value(const QString &key)
    {
        const qsizetype at = findKey(m_page, key, m_pos);
        // A key beyond the entry's end belongs to a later entry and counts as absent.
        if (at < 0 || at + key.size() > m_end)
            return QString();
        const qsizetype from = at + key.size();
        const qsizetype to = lineEnd(m_page, from, m_end);
        m_pos = to;
        return m_page.mid(from, to - from);
    }

    // The next "Track " line of the entry; false when there is none.
    bool track(FreedbTrack &track)
    {
        static const QString key = QStringLiteral("Track ");
        const qsizetype at = findKey(m_page, key, m_pos);
        if (at < 0 || at + key.size() > m_end)
            return false;
        const qsizetype end = lineEnd(m_page, at, m_end);
        m_pos = end;
        const QString line = m_page.mid(at + key.size(), end - at - key.size());
        // For "Track 1: 03:45; Artist / Song", the text is cut at the first ": " and then at ";",
        // which gives time "03:45" and text "Artist / Song". Without ";" the time is empty and the
        // whole rest is the text.
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const QString rest = colon < 0 ? line : line.mid(colon + 2);
        const qsizetype semicolon = rest.indexOf(u';');
        track.time = semicolon < 0 ? QString() : rest.left(semicolon).trimmed();
        track.text = (semicolon < 0 ? rest : rest.mid(semicolon + 1)).trimmed();
        return true;
    }

private:
    const QString &m_page;
    qsizetype m_pos;
    qsizetype m_end;
};

QString timeText(int hours, int minutes, int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}
} // namespace

QString getArtist(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    return slash < 0 ? QString() : text.left(slash).trimmed();
}

QString getTitle(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    // The title starts two characters after the slash, past the slash and one space: "Artist /
    // Title" gives "Title"; without a slash the whole text is the title.
    return slash < 0 ? text : text.mid(slash + 2).trimmed();
}

QString getDiscIDFromEntry(qsizetype position, const QString &page)
{
    static const QString key = QStringLiteral("Disc-ID: ");
    // The entry runs from position to the next "Disc: " key, so a Disc-ID line after that belongs
    // to another entry.
    const qsizetype end = entryEnd(page, position);
    const qsizetype at = findKey(page, key, position);
    if (at < 0 || at + key.size() > end)
        return QString();
    const qsizetype from = at + key.size();
    return page.mid(from, lineEnd(page, from, end) - from).trimmed();
}

bool IsFreedbDiscId(const QString &discId)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    return hex.match(discId).hasMatch();
}

QVector<FreedbMatch> FindMatchingEntries(const QString &page, const QString &discId)
{
    QVector<FreedbMatch> matches;
    const QString wanted = discId.toUpper();
    qsizetype pos = readingStart(page);
    // At most MaxFreedbEntries matches are collected; the identifiers are compared without regard
    // to letter case.
    while (matches.size() < MaxFreedbEntries) {
        const qsizetype key = findKey(page, DiscKey, pos);
        if (key < 0)
            break;
        pos = key + DiscKey.size();
        const qsizetype crLf = page.indexOf(CrLf, pos);
        // A key with no line break after it, or with an empty value, is passed over, and the
        // search goes on after the key.
        if (crLf < 0 || crLf - pos < 1)
            continue;
        if (getDiscIDFromEntry(pos, page).toUpper() == wanted)
            matches.append({page.mid(pos, crLf - pos), key});
        pos = crLf;
    }
    return matches;
}

FreedbEntry ReadFreedbEntry(const QString &page, qsizetype position)
{
    FreedbEntry entry;
    // The end is searched from just past the entry's own key, which would otherwise end the entry
    // at once.
    EntryReader reader(page, position, entryEnd(page, position + DiscKey.size()));
    // Each key is searched from where the previous value ended, so the keys must come in this
    // order; a missing one leaves the position unchanged.
    entry.disc = reader.value(DiscKey);
    entry.tracks = reader.value(QStringLiteral("Tracks: "));
    entry.trackCount = LeadingNumber(entry.tracks);
    entry.totalTime = reader.value(QStringLiteral("Total Time: "));
    entry.year = reader.value(QStringLiteral("Year: "));
    entry.category = reader.value(QStringLiteral("Category: "));
    entry.discId = reader.value(QStringLiteral("Disc-ID: "));
    FreedbTrack track;
    // Stops at the count from "Tracks: " or when the entry has no more track lines.
    while (entry.trackLines.size() < entry.trackCount && reader.track(track))
        entry.trackLines.append(track);
    return entry;
}

int LeadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qlonglong value = match.captured(1).toLongLong(&ok);
    // Leading digits after white space: " 12 " gives 12, no digits give 0, and anything above
    // 32767 or too long to convert gives 32767.
    return !ok || value > std::numeric_limits<qint16>::max() ? std::numeric_limits<qint16>::max() : int(value);
}

TrackTimes FreedbTrackTimes(const QString &time)
{
    static const QRegularExpression minutesSeconds(QStringLiteral("^(\\d{1,2}):([0-5]\\d)"));
    // Only the first five characters count: minutes of one or two digits, then seconds 00 to 59.
    const QRegularExpressionMatch match = minutesSeconds.match(time.left(5));
    if (!match.hasMatch())
        return {};
    const int minutes = match.captured(1).toInt();
    const int seconds = match.captured(2).toInt();
    TrackTimes times;
    // "3:45" gives trackTime "03:45:00" and newTrackTime "00:03:45"; "75:10" gives no trackTime
    // and newTrackTime "01:15:10".
    if (minutes < 24)
        times.trackTime = timeText(minutes, seconds, 0);
    times.newTrackTime = timeText(minutes / 60, minutes % 60, seconds);
    return times;
}

} // namespace zorvaks
