#pragma once
// The rules of a DVD record, free of any window: the title with its leading article, the running
// time as typed and shown, the UPC entry rule, the queries of the DVDs and their types, ratings
// and view dates, the entries checked before a save, the find criteria and the store window's
// duplicate-key test.
#include "framework/rowvalues.h"
#include "framework/values.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

class QComboBox;

namespace zorvaks {

class VbError;
class Connection;

// A typed title split into its article code (1 "A ", 2 "The ", 3 "An ", Null for none) and the
// bare title, in the case it was typed.
struct ArticleSplit {
    QVariant articleTitle;
    QString title;
};
ArticleSplit SplitArticleTitle(const QString &typed);
// The title as shown: the article text of the code in front of the title; "" without a title.
QString ArticleTitleText(const QVariant &articleTitle, const QVariant &title);

// The running time as shown: "HH:MM" from the hour and minute of the stored time; "" for none or 0.
QString RunningTimeText(const QVariant &time);
// The running-time entry rule: "HH:MM" of a typed time ("2" 02:00, ":45" 00:45, "2:" 02:00);
// "" for an empty entry; "" with beep set for an entry that is no time of day.
QString FormatTimeEntry(const QString &text, bool *beep);

// The query of the DVD list: all DVDs, or those of one type (typeId above 0), sorted by title.
QString DvdListQuery(int typeId, bool sortByTitle);
// The caption naming the list shown.
QString DvdViewCaption(int typeId, const QString &typeDescription);
// The statement of the DVD types in use (Type, Description), by description.
QString UsedDvdTypesQuery();
// Refill the type and rating combo boxes of a DVD from DVDTypes and Ratings.
void LoadDvdTypeCombo(QComboBox *combo);
void LoadRatingCombo(QComboBox *combo);
// The days a DVD was viewed, latest first.
QVariantList ViewDates(Connection &connection, const QString &upcCode);
// Adds a day the DVD was viewed; Execute's result.
int AddViewDate(Connection &connection, const QString &upcCode, const QVariant &viewed);

// A price as typed or shown ("$1,234.50", "($12.00)", "-3"): the amount with its sign; 0 for an
// empty entry; nothing for a text that is no amount.
std::optional<double> ParsePrice(const QString &text);

// The typed entries of a DVD that are checked before a save and written as values.
struct DvdEntries {
    QString discs;
    QString time;
    QString releaseYear;
    QString purchaseDate;
    QString price;
    QString viewDate;
};
// The values to write, once every entry passed.
struct DvdValues {
    QVariant discs;        // Null for an empty box
    QVariant time;         // QTime; invalid QVariant: leave the stored time (empty box)
    QVariant releaseYear;  // Null for an empty box
    QVariant purchaseDate; // QDate or Null
    double price = 0;
    QVariant viewDate;     // QDate; invalid QVariant: no viewing date to add
};
// What the DVD window's boxes hold for a save, beside the checked values.
struct DvdFields {
    QString title, upcCode, stars, label;
    QVariant type, rating, store; // the combos' keys; invalid for none
    bool wideScreen = false, blackAndWhite = false, blueRay = false, mono = false;
    // Catalogues of older layouts have no Blue Ray or Mono column.
    bool hasBlueRayColumn = true, hasMonoColumn = true;
};
// The columns of a DVD row in the order they are written; the price only when writePrice (a new
// DVD, or a price changed from the one shown).
RowValues DvdRow(const DvdFields &fields, const DvdValues &values, bool writePrice);

// The first entry that cannot be saved: the name of its control and the message; nothing when
// every entry is fine.
struct EntryProblem {
    QString control;
    QString message;
};
std::optional<EntryProblem> CheckDvdEntries(const DvdEntries &entries, DvdValues *values);
// The title box shows the article in front of the stored title, so it takes more than the Title
// column: what is left once the article is split off must fit the column.
std::optional<EntryProblem> CheckDvdTitle(const QString &typed);

// A date in any form the date boxes take (as they leave it, "MM/DD/YYYY", or as typed when the
// save comes first); an invalid date for any other text.
QDate DateOfEntry(const QString &text);

// The search options of Find First and the criterion of each (argument already wrapped in the
// many-character wildcard; a UPC search removes that wildcard from it). "" for another option.
enum DvdSearchOption : int { DvdSearchTitle = 0, DvdSearchStars = 1, DvdSearchUPC = 3 };
QString DvdFindCriteria(int option, QString &argument);

// The store window's duplicate-key refusal of a save: any duplicate key, or "duplicate values in
// the index" (without regard to case).
bool IsDuplicateStore(const VbError &error);

} // namespace zorvaks
