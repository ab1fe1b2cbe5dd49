#pragma once
// A catalogue database as older program versions left it, made from the delivered one, for the
// tests of the schema upgrade and the MP3 folder migration at open.
//
// Its shape: `DVDs` without `BlueRay` and `Mono` and keyed on `Title` by a key named "PrimaryKey"
// (so UPC codes may repeat or be empty), `ZORVAK` without `HasArtwork`, `CDSTORE` without
// `UpdateDate`, `INIFile` without `MP3Migrated`, none of the indexes of the type-ahead lists'
// columns (OlderCatalogueMissingIndexes); everything else, the legacy `ZORVAK.MP3Directory1` and `MP3Directory2` and the
// lookup rows included, as delivered.
//
// Its rows:
//   ZORVAK          OLD-001  2 discs, legacy folders "First Artist\Double\CD1\" and "...\CD2\",
//                            three tracks (two on disc 1, one on disc 2) and a purchase row (store 1)
//                   OLD-002  legacy disc-1 folder empty text, disc 2 Null
//                   OLD-003  legacy disc-1 folder "Third Artist\Legacy\", already holding the
//                            MP3Directories row (OLD-003, 1, "Third Artist\Moved\")
//                   OLD-004  no legacy folders (both Null)
//   CDSTORE         1 "Corner Records", 2 "Mail Order"
//   DVDs            "012345678905", "043396112233", "085391445566"; the first has one LastViewed row
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zorvaks::test {

struct OlderCatalogueOptions {
    // Name of the old DVD key; the upgrade drops the key by the name "PrimaryKey".
    QString dvdKeyName = QStringLiteral("PrimaryKey");
    // Keep DVDs.BlueRay (an older catalogue that lacks only Mono).
    bool dvdsKeepBlueRay = false;
    // A comment ("-- ..." or "/* ... */") that ends the definition of the last DVD column.
    QString dvdsComment;
};

// The indexes of the delivered catalogue that older ones lack.
QStringList OlderCatalogueMissingIndexes();

// The columns the upgrade adds, which older catalogues lack, each as its table and its name.
QList<QPair<QString, QString>> OlderCatalogueMissingColumns();

// Writes to path a copy of the catalogue file from as an older program version would hold it:
// without OlderCatalogueMissingColumns, its rows and everything else as they are. On failure
// returns false with the reason in error.
bool MakeOlderCopy(const QString &from, const QString &path, QString *error);

// Writes the older catalogue to path (replacing any file there). On failure returns false with
// the reason in error.
bool MakeOlderCatalogue(const QString &path, QString *error, const OlderCatalogueOptions &options = {});

} // namespace zorvaks::test
