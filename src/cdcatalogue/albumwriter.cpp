#include "cdcatalogue/albumwriter.h"
#include "framework/mp3folderrecord.h"
#include "framework/refusedwrite.h"
#include "framework/values.h"
#include "platform/adodb.h"
#include "platform/storageforms.h"
#include "platform/vbformat.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>

namespace zorvaks {

namespace {

// Numbers of discs and tracks are counts too: no negative ones.
constexpr int NumberMin = CountMin;
constexpr int NumberMax = CountMax;

// Collects the columns of one row and stops at the first entry its column cannot store.
class RowBuilder {
public:
    void set(const QString &column, const QVariant &value) { m_row.columns.append({column, value}); }
    // A column typed in a control: an entry the catalogue refuses is told on that control.
    void set(const QString &column, const QVariant &value, const QString &control)
    {
        m_row.controls.insert(column, control);
        set(column, value);
    }

    // A text column of the given length.
    void text(const QString &column, const QString &value, int length, const QString &control, const QString &caption)
    {
        if (value.size() > length)
            refuse(control, QStringLiteral("The %1 entry is too long to be stored: it may hold at most %2 characters.")
                                .arg(caption)
                                .arg(length));
        m_row.boxLengths.insert(column, length);
        set(column, value, control);
    }

    // A count or number of a small whole number; out of range is refused.
    void number(const QString &column, double value, const QString &entry, const QString &control,
                const QString &caption)
    {
        const double rounded = std::nearbyint(value);
        if (!std::isfinite(value) || rounded < NumberMin || rounded > NumberMax) {
            refuseWhole(control, caption, entry);
            return;
        }
        set(column, int(rounded), control);
    }

    // A count as typed (ReadCount: "3.0" and "+3" are 3), Null for an empty entry. Anything else
    // (a fraction, a negative count) is refused rather than rounded into a count the user never
    // typed.
    void count(const QString &column, const QString &entry, const QString &control, const QString &caption)
    {
        if (entry.trimmed().isEmpty()) {
            set(column, QVariant());
            return;
        }
        if (const std::optional<int> value = ReadCount(entry))
            set(column, *value, control);
        else
            refuseWhole(control, caption, entry);
    }

    // A disc or track number: the leading number of the entry (0 is a track before the first, the
    // pre-gap), 0 for an empty one; an entry that does not begin with a number is refused.
    void leadingNumber(const QString &column, const QString &entry, const QString &control, const QString &caption)
    {
        const QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty() && !trimmed.front().isDigit())
            refuseEntry(control, caption, entry, QStringLiteral("it is not a number"));
        else
            number(column, Val(trimmed), entry, control, caption);
    }

    void refuseEntry(const QString &control, const QString &caption, const QString &entry, const QString &reason)
    {
        refuse(control, QStringLiteral("The %1 entry '%2' cannot be stored: %3.").arg(caption, entry, reason));
    }

    void refuseWhole(const QString &control, const QString &caption, const QString &entry)
    {
        refuseEntry(control, caption, entry, QStringLiteral("it must be ") + CountRangeText());
    }

    // The album's number (for a new row only) and its UPC code.
    void keys(const QString &cdNumber, const QString &upcCode, bool isNew)
    {
        if (isNew)
            text(QStringLiteral("CDNumber"), cdNumber, 20, QStringLiteral("txtCDNumber"), QStringLiteral("CD Number"));
        text(QStringLiteral("UPCCode"), upcCode, 20, QStringLiteral("txtUPCCode"), QStringLiteral("UPC Code"));
    }

    RowValues take()
    {
        if (m_row.refusal)
            m_row.columns.clear();
        return std::move(m_row);
    }

private:
    void refuse(const QString &control, const QString &message)
    {
        if (!m_row.refusal)
            m_row.refusal = Refusal{control, message};
    }

    RowValues m_row;
};

QTime timeOf(const QVariant &value)
{
    if (value.isNull())
        return QTime();
    if (value.metaType().id() == QMetaType::QTime)
        return value.toTime();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().time();
    QDate date;
    QTime time;
    bool hasDate = false, hasTime = false;
    return parseDateTimeText(value.toString(), &date, &time, &hasDate, &hasTime) && hasTime ? time : QTime();
}

} // namespace

TitleParts SplitArticle(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper.left(2) == QStringLiteral("A "))
        return {1, text.mid(2)};
    if (upper.left(4) == QStringLiteral("THE "))
        return {2, text.mid(4)};
    if (upper.left(3) == QStringLiteral("AN "))
        return {3, text.mid(3)};
    return {QVariant(), text};
}

std::optional<TrackTimes> TrackTimesFromEntry(const QString &text)
{
    static const QRegularExpression minutesAndSeconds(QStringLiteral("^\\s*(\\d{1,4}):(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = minutesAndSeconds.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int minutes = match.captured(1).toInt();
    const int seconds = match.captured(2).toInt();
    if (seconds > 59 || minutes >= 24 * 60)
        return std::nullopt;
    TrackTimes times;
    // The minutes stand in the hour field, which holds fewer than 24.
    if (minutes < 24)
        times.trackTime = QTime(minutes, seconds);
    times.newTrackTime = QTime(minutes / 60, minutes % 60, seconds);
    return times;
}

QString TrackTimeEntry(const QVariant &trackTime, const QVariant &newTrackTime)
{
    const auto minutesAndSeconds = [](int minutes, int seconds) {
        return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    };
    const QTime length = timeOf(newTrackTime);
    if (length.isValid())
        return minutesAndSeconds(length.hour() * 60 + length.minute(), length.second());
    const QTime time = timeOf(trackTime);
    if (time.isValid())
        return minutesAndSeconds(time.hour(), time.minute());
    return QString();
}

bool IsValidCDNumber(const QString &cdNumber)
{
    for (const QChar c : cdNumber) {
        const char16_t code = c.toUpper().unicode();
        const bool allowed = code == u' ' || code == u'-' || (code >= u'0' && code <= u'9') ||
                             (code >= u'A' && code <= u'Z');
        if (!allowed)
            return false;
    }
    return true;
}

RowValues AlbumRow(const AlbumEntry &entry, bool isNew)
{
    RowBuilder row;
    row.keys(entry.cdNumber, entry.upcCode, isNew);
    row.text(QStringLiteral("DiskID"), entry.discId, 10, QStringLiteral("txtDiscID"), QStringLiteral("DiscID"));
    row.text(QStringLiteral("Label"), entry.label, 255, QStringLiteral("txtLabelName"), QStringLiteral("CD Label"));
    if (isNew || entry.shownTitle.isEmpty() || entry.title != entry.shownTitle) {
        const TitleParts title = SplitArticle(entry.title);
        row.set(QStringLiteral("ArticleTitle"), title.article, QStringLiteral("txtTitle"));
        row.text(QStringLiteral("Title"), title.title, 255, QStringLiteral("txtTitle"), QStringLiteral("Title"));
    }
    row.count(QStringLiteral("#Disks"), entry.discs, QStringLiteral("txtDiscs"), QStringLiteral("Number of Discs"));
    row.text(QStringLiteral("ReleaseDate"), entry.releaseDate, 20, QStringLiteral("txtReleaseDate"),
             QStringLiteral("Release Date"));
    row.text(QStringLiteral("Conductor"), entry.conductor, 255, QStringLiteral("txtConductor"),
             QStringLiteral("Conductor"));
    row.text(QStringLiteral("Artist/Composer"), entry.composer, 255, QStringLiteral("txtCompSort"),
             QStringLiteral("Artist/Composer"));
    // A category or SPAR code can be replaced from here, not removed.
    if (!entry.spar.isNull())
        row.set(QStringLiteral("SPAR"), entry.spar);
    if (!entry.type.isNull())
        row.set(QStringLiteral("Type"), entry.type);
    row.set(QStringLiteral("MP3File"), entry.mp3 ? -1 : 0);
    return row.take();
}

RowValues TrackRow(const TrackEntry &entry, bool isNew)
{
    RowBuilder row;
    if (isNew) {
        row.set(QStringLiteral("UPCCode"), entry.upcCode);
        row.set(QStringLiteral("CDNumber"), entry.cdNumber);
    }
    row.leadingNumber(QStringLiteral("DiscNumber"), entry.disc, QStringLiteral("txtDisc"),
                      QStringLiteral("Disc Number"));
    row.leadingNumber(QStringLiteral("TrackNumber"), entry.track, QStringLiteral("txtTrack"),
                      QStringLiteral("Track Number"));
    row.text(QStringLiteral("SelectionName"), entry.selection, 255, QStringLiteral("txtSelection"),
             QStringLiteral("Selection Name"));
    // An empty box, or the length Modify showed, leaves the stored times as they are.
    if (!entry.time.isEmpty() && (isNew || entry.time != entry.shownTime)) {
        if (const std::optional<TrackTimes> times = TrackTimesFromEntry(entry.time)) {
            row.set(QStringLiteral("TrackTime"), times->trackTime, QStringLiteral("txtTime"));
            row.set(QStringLiteral("NewTrackTime"), times->newTrackTime, QStringLiteral("txtTime"));
        } else {
            row.refuseEntry(QStringLiteral("txtTime"), QStringLiteral("Time"), entry.time,
                            QStringLiteral("it must be minutes and seconds (m:ss) of less than a day"));
        }
    }
    row.text(QStringLiteral("SelectionArtist"), entry.artist, 255, QStringLiteral("txtArtist"),
             QStringLiteral("Artist Name"));
    return row.take();
}

RowValues PurchaseRow(const PurchaseEntry &entry, bool isNew)
{
    RowBuilder row;
    row.keys(entry.cdNumber, entry.upcCode, isNew);
    // The box shows the price to the cent: written back unchanged it would round the stored one.
    if (!entry.price.isEmpty() && (isNew || entry.price != entry.shownPrice)) {
        const std::optional<double> price = ReadMoneyText(entry.price);
        if (price && IsStorablePrice(*price))
            row.set(QStringLiteral("Price"), *price, QStringLiteral("txtPrice"));
        else
            row.refuseEntry(QStringLiteral("txtPrice"), QStringLiteral("Purchase Price"), entry.price,
                            price ? QStringLiteral("a price lies ") + PriceRangeText()
                                  : QStringLiteral("it is not an amount of money"));
    }
    row.set(QStringLiteral("Review"), entry.review, QStringLiteral("txtReview"));
    if (!entry.purchaseDate.isEmpty()) {
        // Any form the date box takes, also when the save comes before the box was left.
        if (const std::optional<QDate> date = DateOfBoxText(entry.purchaseDate))
            row.set(QStringLiteral("PurchaseDate"), *date, QStringLiteral("txtPurchaseDate"));
        else
            row.refuseEntry(QStringLiteral("txtPurchaseDate"), QStringLiteral("Purchase Date"), entry.purchaseDate,
                            QStringLiteral("it is not a date"));
    }
    if (!entry.storeId.isNull())
        row.set(QStringLiteral("StoreID"), entry.storeId);
    return row.take();
}

void DeleteAlbumDependants(Connection &connection, const QString &cdNumber)
{
    DeleteAlbumTracks(connection, cdNumber);
    connection.Execute(QStringLiteral("DELETE FROM MyCDs WHERE CDNumber = ?"), {cdNumber});
    DeleteAlbumMP3Directories(connection, cdNumber);
}

} // namespace zorvaks
