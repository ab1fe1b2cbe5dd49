/*
 * Holds the window-free rules of a DVD record: turning typed boxes into checked values and a row
 * of columns, and formatting stored values for display. CheckDvdEntries tests the entries in a
 * fixed order and stops at the first bad one; it fills DvdValues only when all of them pass.
 * DvdRow then pairs each column with its value and with the control it is typed in. The title is
 * stored as an article code plus a bare title, and SplitArticleTitle and ArticleTitleText convert
 * between the two forms.
 */
#include "dvd/dvdrecord.h"
#include "core/sqldialect.h"
#include "framework/duplicaterecord.h"
#include "framework/fieldrulelogic.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/values.h"
#include "platform/adodb.h"
#include "platform/findcriteria.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QRegularExpression>

namespace zorvaks {

ArticleSplit SplitArticleTitle(const QString &typed)
{
    // Matching uses an upper-case copy, so the article matches in any case, while the returned
    // title keeps the typed case: "the Matrix" gives code 2 and "Matrix".
    const QString upper = typed.toUpper();
    // Only an article followed by a space counts, so "Anne" or a lone "A" is not split.
    if (upper.startsWith(QLatin1String("A ")))
        return {1, typed.mid(2)};
    if (upper.startsWith(QLatin1String("THE ")))
        return {2, typed.mid(4)};
    if (upper.startsWith(QLatin1String("AN ")))
        return {3, typed.mid(3)};
    return {QVariant(), typed};
}

QString ArticleTitleText(const QVariant &articleTitle, const QVariant &title)
{
    if (title.isNull())
        return QString();
    QString article;
    bool ok = false;
    // A null code, a value that does not convert, or any number other than 1 to 3 adds no article.
    switch (articleTitle.isNull() ? 0 : articleTitle.toInt(&ok)) {
    case 1:
        article = QStringLiteral("A ");
        break;
    case 2:
        article = QStringLiteral("The ");
        break;
    case 3:
        article = QStringLiteral("An ");
        break;
    default:
        break;
    }
    return article + title.toString();
}

QString RunningTimeText(const QVariant &time)
{
    if (time.isNull())
        return QString();
    const QTime value = time.toTime();
    if (!value.isValid())
        return QString();
    // Hours and minutes are folded into one count, e.g. 01:45 gives 105 for FormatSeconds, and the
    // seconds of the stored time are dropped.
    return FormatSeconds(value.hour() * 60 + value.minute(), false);
}

QString FormatTimeEntry(const QString &text, bool *beep)
{
    // A time of day: hours and minutes.
    const std::optional<QString> time = TimeEntry(text, 23);
    *beep = !time;
    return time.value_or(QString());
}

QString DvdListQuery(int typeId, bool sortByTitle)
{
    QString sql = QStringLiteral("SELECT * FROM DVDs ");
    // A typeId of 0 or below adds no filter, so every DVD is listed; each clause ends in a space
    // so the next one can follow.
    if (typeId > 0)
        sql += QStringLiteral("WHERE Type =") + SignedNumberText(typeId) + QStringLiteral(" ");
    if (sortByTitle)
        sql += QStringLiteral("ORDER BY Title ");
    return sql;
}

QString DvdViewCaption(int typeId, const QString &typeDescription)
{
    if (typeId > 0)
        return QStringLiteral("Viewing All '") + typeDescription + QStringLiteral("' DVD's");
    return QStringLiteral("Viewing All DVD's");
}

std::optional<double> ParsePrice(const QString &text)
{
    // A blank box is an amount of zero rather than a failure; any other text is left to
    // ReadMoneyText.
    if (text.trimmed().isEmpty())
        return 0.0;
    return ReadMoneyText(text);
}

QDate DateOfEntry(const QString &text)
{
    // Unreadable text gives a default-constructed, invalid QDate, which callers test with isValid.
    return DateOfBoxText(text).value_or(QDate());
}

std::optional<EntryProblem> CheckDvdEntries(const DvdEntries &entries, DvdValues *values)
{
    DvdValues v;
    // A blank box becomes a null typed as int rather than an invalid QVariant, so DvdRow still
    // writes the column, as null.
    if (entries.discs.trimmed().isEmpty()) {
        v.discs = QVariant(QMetaType::fromType<int>());
    } else if (const auto discs = ReadCount(entries.discs)) {
        v.discs = *discs;
    } else {
        return EntryProblem{QStringLiteral("txtDiscs"),
                            QStringLiteral("The Number of Discs must be ") + CountRangeText() + u'.'};
    }
    // Unlike the other boxes, the time is not trimmed before this test; an empty time leaves
    // v.time invalid, and DvdRow then omits the Time column.
    if (!entries.time.isEmpty()) {
        bool beep = false;
        const QString time = FormatTimeEntry(entries.time, &beep);
        if (time.isEmpty())
            return EntryProblem{QStringLiteral("txtTime"), QStringLiteral("The Total Time must be given as HH:MM.")};
        // The text FormatTimeEntry returns is read back with the hours:minutes format "HH:mm".
        v.time = QTime::fromString(time, QStringLiteral("HH:mm"));
    }
    if (entries.releaseYear.trimmed().isEmpty()) {
        v.releaseYear = QVariant(QMetaType::fromType<int>());
    } else if (const auto year = ReadWholeNumber(entries.releaseYear, 1, 9999)) {
        v.releaseYear = *year;
    } else {
        return EntryProblem{QStringLiteral("txtReleaseYear"),
                            QStringLiteral("The Release Year must be a year (YYYY).")};
    }
    if (entries.purchaseDate.trimmed().isEmpty()) {
        v.purchaseDate = QVariant(QMetaType::fromType<QDate>());
    } else {
        const QDate date = DateOfEntry(entries.purchaseDate);
        if (!date.isValid())
            return EntryProblem{QStringLiteral("txtPurchaseDate"),
                                QStringLiteral("The Purchase Date must be a date (MM/DD/YYYY).")};
        v.purchaseDate = date;
    }
    // A blank price parses as 0, so once both checks pass the price is always set.
    const std::optional<double> price = ParsePrice(entries.price);
    if (!price)
        return EntryProblem{QStringLiteral("txtPrice"), QStringLiteral("The Purchase Price must be an amount.")};
    // The limit of the main window's price, which a catalogue file and a server both store.
    if (!IsStorablePrice(*price))
        return EntryProblem{QStringLiteral("txtPrice"),
                            QStringLiteral("The Purchase Price must lie ") + PriceRangeText() + u'.'};
    v.price = *price;
    if (!entries.viewDate.trimmed().isEmpty()) {
        const QDate date = DateOfEntry(entries.viewDate);
        if (!date.isValid())
            return EntryProblem{QStringLiteral("txtViewDate"),
                                QStringLiteral("The Last Viewed date must be a date (MM/DD/YYYY).")};
        v.viewDate = date;
    }
    // The caller's values are touched only when every entry passes; passing nullptr only checks
    // the entries.
    if (values)
        *values = v;
    return std::nullopt;
}

std::optional<EntryProblem> CheckDvdTitle(const QString &typed)
{
    constexpr int TitleLength = 255;
    // The limit is applied to the bare title after the article is split off, so "The " plus 255
    // characters still fits.
    if (SplitArticleTitle(typed).title.size() <= TitleLength)
        return std::nullopt;
    return EntryProblem{QStringLiteral("txtTitle"),
                        QStringLiteral("The Title is too long to be stored: it may hold at most %1 characters after "
                                       "its article.")
                            .arg(TitleLength)};
}

QString DvdFindCriteria(int option, QString &argument)
{
    switch (option) {
    case DvdSearchTitle:
        return QStringLiteral("Title LIKE ") + CriteriaText(argument);
    case DvdSearchStars:
        return QStringLiteral("Stars LIKE ") + CriteriaText(argument);
    case DvdSearchUPC:
        // The caller's argument is changed in place: every many-character wildcard is removed, and
        // the UPC is then compared exactly instead of with LIKE.
        argument.remove(gWildcardMany);
        return QStringLiteral("UPCCode = ") + CriteriaText(argument);
    default:
        // Any other option, 2 included, gives an empty criterion.
        return QString();
    }
}

bool IsDuplicateStore(const VbError &error)
{
    // Besides the general duplicate-key test, the error's description is searched for this phrase
    // in any case.
    return IsDuplicateKey(error) ||
           error.description().contains(QLatin1String("duplicate values in the index"), Qt::CaseInsensitive);
}

RowValues DvdRow(const DvdFields &fields, const DvdValues &values, bool writePrice)
{
    // A null typed as int stands for an empty combo key or a missing article, so those columns are
    // written as null.
    const QVariant nullKey(QMetaType::fromType<int>());
    const auto key = [&nullKey](const QVariant &value) { return value.isValid() ? value : nullKey; };
    // Check boxes are stored as -1 for on and 0 for off.
    const auto flag = [](bool on) { return on ? -1 : 0; };
    RowValues row;
    // Each column with the control its entry is typed in.
    const auto set = [&row](const char *column, const QVariant &value, const char *control) {
        // Columns keep their append order, and the controls map traces each column name back to
        // the box it came from.
        row.columns.append({QString::fromLatin1(column), value});
        row.controls.insert(QString::fromLatin1(column), QString::fromLatin1(control));
    };
    // A changed title is split the same way as a new one.
    const ArticleSplit split = SplitArticleTitle(fields.title);
    set("ArticleTitle", split.articleTitle.isNull() ? nullKey : split.articleTitle, "txtTitle");
    set("Title", split.title, "txtTitle");
    set("UPCCode", fields.upcCode, "txtUPCCode");
    set("Stars", fields.stars, "txtStars");
    set("Label", fields.label, "txtLabel");
    set("Type", key(fields.type), "cboType");
    set("Discs", values.discs, "txtDiscs");
    // Time is written only when a time was typed; otherwise the stored time is left as it is.
    if (values.time.isValid())
        set("Time", values.time, "txtTime");
    set("ReleaseYear", values.releaseYear, "txtReleaseYear");
    set("RatingID", key(fields.rating), "cboRating");
    set("WideScreen", flag(fields.wideScreen), "chkWideScreen");
    set("B&W", flag(fields.blackAndWhite), "chkBW");
    // These two flags are written only when the catalogue's layout has their columns.
    if (fields.hasBlueRayColumn)
        set("BlueRay", flag(fields.blueRay), "chkBlueRay");
    if (fields.hasMonoColumn)
        set("Mono", flag(fields.mono), "chkMono");
    set("PurchaseDate", values.purchaseDate, "txtPurchaseDate");
    // The box shows the price to the cent: left as shown, the stored price stays.
    if (writePrice)
        set("Price", values.price, "txtPrice");
    set("StoreID", key(fields.store), "cboStore");
    return row;
}

QString UsedDvdTypesQuery()
{
    return QStringLiteral("SELECT DISTINCT DVDTypes.Type, DVDTypes.Description FROM DVDTypes ") +
           QStringLiteral("INNER JOIN DVDs ON DVDTypes.Type = DVDs.Type ORDER BY DVDTypes.Description");
}

void LoadDvdTypeCombo(QComboBox *combo)
{
    LoadComboBox(combo, QStringLiteral("SELECT Type, Description FROM DVDTypes ORDER BY Description"),
                 QStringLiteral("Type"), QStringLiteral("Description"));
}

void LoadRatingCombo(QComboBox *combo)
{
    LoadComboBox(combo, QStringLiteral("SELECT ID, Rating FROM Ratings ORDER BY Rating"), QStringLiteral("ID"),
                 QStringLiteral("Rating"));
}

QVariantList ViewDates(Connection &connection, const QString &upcCode)
{
    Recordset dates;
    dates.Open(QStringLiteral("SELECT LastViewed FROM LastViewed WHERE UPCCode = ? ORDER BY LastViewed DESC"),
               connection, adOpenStatic, adLockOptimistic, {upcCode});
    QVariantList days;
    // The first field of each row is collected in the query's newest-first order; an unknown UPC
    // gives an empty list.
    for (; !dates.Eof(); dates.MoveNext())
        days << dates.Fields(0);
    return days;
}

int AddViewDate(Connection &connection, const QString &upcCode, const QVariant &viewed)
{
    return connection.Execute(QStringLiteral("INSERT INTO LastViewed (UPCCode, LastViewed) VALUES (?, ?)"),
                              {upcCode, viewed});
}

} // namespace zorvaks
