/*
 * Turns errors met on the catalogue into messages in the user's words that name the catalogue.
 * entryReason decides which error numbers are refused entries; IsRefusedEntry, RefusedEntryText
 * and the default branch of CatalogueRefusalText all go through it, so a case added there becomes
 * an entry refusal everywhere. CatalogueRefusalText returns "" for any error it does not
 * recognise, and IsCatalogueRefusal and TellCatalogueRefusal use that empty text as their test.
 * TellRefusal beeps, shows an OK box, stores the answer in gReturnCode and counts the refusal as
 * told.
 */
#include "core/cataloguerefusal.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/tellask.h"
#include "platform/dberror.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

namespace zorvaks {

namespace {

// Why an entry was refused, for the catalogue named.
QString entryReason(int number, const QString &name)
{
    // Any other number gives "", which is how every caller learns the error is no refused entry.
    switch (number) {
    case VbErr::FieldTooSmall:
        return QStringLiteral("it is longer than the catalogue %1 holds in that field. Shorten it and save again.")
            .arg(name);
    case VbErr::NumericOverflow:
        return QStringLiteral("it is larger than the catalogue %1 holds in that field.").arg(name);
    case VbErr::DataTypeConversion:
        return QStringLiteral("the catalogue %1 does not take it as a value of that field (a character it cannot "
                              "store, or a number or date out of its range).")
            .arg(name);
    default:
        return QString();
    }
}

} // namespace

// The reason is built with an empty name only to see whether one exists; its text is thrown away.
bool IsRefusedEntry(const VbError &error)
{
    return !entryReason(error.number(), QString()).isEmpty();
}

QString RefusedEntryColumn(const VbError &error)
{
    // For any other error, RefusedColumn is never asked to read a column from the description.
    return IsRefusedEntry(error) ? RefusedColumn(error.description()) : QString();
}

QString RefusedEntryText(const VbError &error, const QString &field)
{
    // CatalogueName is worked out from gConnectString at each call, so the text names the
    // catalogue open now.
    const QString reason = entryReason(error.number(), CatalogueName());
    if (reason.isEmpty())
        return QString();
    // For example, FieldTooSmall with the field "Title" gives "The Title entry cannot be stored:
    // it is longer than the catalogue 'x' holds in that field. Shorten it and save again."
    const QString entry = field.isEmpty() ? QStringLiteral("An entry") : QStringLiteral("The %1 entry").arg(field);
    return entry + QStringLiteral(" cannot be stored: ") + reason;
}

QString CatalogueRefusalText(const VbError &error)
{
    // The control file's refusal names the file and what could not be read itself.
    if (dynamic_cast<const ControlFileRefusal *>(&error))
        return error.description();
    // The dynamic_cast above runs before the number is read, so a ControlFileRefusal keeps its own
    // description even when its number matches a case below.
    const QString name = CatalogueName();
    switch (error.number()) {
    case VbErr::RowNotFound:
        return QStringLiteral("Another user has changed this record in the catalogue %1 since it was shown here.")
            .arg(name);
    case VbErr::RowDeleted:
        return QStringLiteral("Another user has deleted this record from the catalogue %1 since it was shown here.")
            .arg(name);
    case VbErr::DatabaseLocked:
        return CatalogueInUseText();
    case VbErr::DatabaseReadOnly:
        return QStringLiteral("The catalogue %1 is read-only: nothing can be saved to it.").arg(name);
    case VbErr::DiskFull:
        return QStringLiteral("There is not enough free disk space to save to the catalogue %1. Make room on the "
                              "disk and try again.")
            .arg(name);
    case VbErr::CouldNotFindFile:
        return QStringLiteral("The catalogue file %1 is no longer there: it was deleted or moved while the program "
                              "was using it. Put it back, or restart the program to choose a catalogue.")
            .arg(name);
    case VbErr::DatabaseDamaged:
        return QStringLiteral("The catalogue %1 is damaged. Restore it from a backup, or restart the program to "
                              "choose another catalogue.")
            .arg(name);
    case VbErr::TableNotFound: {
        // Another database copied over the catalogue file, or a table renamed on the server.
        const QString table = MissingTable(error.description());
        // When MissingTable finds no name in the description, the text says "a table the program
        // needs" instead.
        return QStringLiteral("The catalogue %1 does not hold %2: another database may have been put in its place, "
                              "or the table renamed or removed. Put the catalogue back as it was, or restart the "
                              "program to choose a catalogue.")
            .arg(name, table.isEmpty() ? QStringLiteral("a table the program needs")
                                       : QStringLiteral("the table '%1'").arg(table));
    }
    case VbErr::ColumnNotFound:
    case VbErr::ItemNotFound: {
        // An older catalogue copied over the file (without the columns the upgrade adds), or a
        // column renamed or dropped by another program. A name that no table's row was read for
        // (3265 without a table) is the program's own, no refusal.
        const auto [table, column] = MissingColumn(error.description());
        // A result of "" here makes IsCatalogueRefusal false, so the caller treats the error as a
        // failure and not as a refusal.
        if (error.number() == VbErr::ItemNotFound && table.isEmpty())
            return QString();
        const QString of = table.isEmpty() ? QString() : QStringLiteral(" of the table '%1'").arg(table);
        // For example, table "ZORVAK" and column "HasArtwork" give "the column 'HasArtwork' of the
        // table 'ZORVAK'"; ColumnNotFound with neither name gives "a column that the program
        // needs".
        const QString what = column.isEmpty() ? QStringLiteral("a column%1 that the program needs").arg(of)
                                              : QStringLiteral("the column '%1'%2").arg(column, of);
        return QStringLiteral("The catalogue %1 does not hold %2: an older catalogue may have been put in its place, "
                              "or the column renamed or removed. Restart the program, which brings an older "
                              "catalogue up to date as it opens it, or put the catalogue back as it was.")
            .arg(name, what);
    }
    case VbErr::StatementStopped:
        // The description alone decides between the time-limit wording and the wording for a
        // statement that was ended.
        if (StoppedAtTimeLimit(error.description()))
            return QStringLiteral("The catalogue %1 stopped the work before it was done: it took longer than its "
                                  "server lets a statement run. Try again; if it stops again, ask the server's "
                                  "administrator about the time limit.")
                .arg(name);
        return QStringLiteral("The catalogue %1 stopped the work before it was done: its server ended the statement "
                              "(its administrator or another program stopped it). Try again.")
            .arg(name);
    case VbErr::ConnectionLost:
        return QStringLiteral("The connection to the catalogue %1 was lost and could not be made again. Try again "
                              "once the server can be reached.")
            .arg(name);
    case VbErr::TextNotComparable:
        return QStringLiteral("The catalogue %1 cannot compare the text with what it holds: their character sets "
                              "differ.")
            .arg(name);
    default:
        // Every unlisted number ends up here; when it is no refused entry, RefusedEntryText
        // returns "" and the error counts as no refusal.
        return RefusedEntryText(error, RefusedEntryColumn(error));
    }
}

QString CatalogueInUseText()
{
    // The open in cataloguedb shows this same text when another session holds the catalogue.
    return QStringLiteral("The catalogue %1 is in use by another program or user at the moment. Try again in a "
                          "moment.")
        .arg(CatalogueName());
}

bool IsCatalogueRefusal(const VbError &error)
{
    return !CatalogueRefusalText(error).isEmpty();
}

void TellRefusal(const QString &text)
{
    Beep();
    gReturnCode = Ask(text, vbOKOnly | vbExclamation);
    // It is counted only after the box closes, so later steps that check CatalogueRefusalsTold can
    // see that this refusal was already told.
    NoteCatalogueRefusalTold();
}

bool TellCatalogueRefusal(const VbError &error, const QString &more)
{
    QString text = CatalogueRefusalText(error);
    if (text.isEmpty())
        return false;
    // The extra line goes after the refusal, never in place of it, and only when it is not empty.
    if (!more.isEmpty())
        text += CrLf + more;
    TellRefusal(text);
    return true;
}

} // namespace zorvaks
