/*
 * The page side of the record commands. A save goes ahead only when the CD page accepts the
 * album's UPC code. A row the field rules refuse is reported, and its field focused, before
 * anything is written. A key already in use is recognised by its error number and told as a
 * duplicate.
 */
#include "cdcatalogue/recordpage.h"
#include "cdcatalogue/cdpage.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/fieldrulelogic.h"
#include "framework/rowvalues.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QComboBox>
#include <QVariant>
#include <QWidget>

namespace zorvaks {

namespace {

bool IsKeyInUse(const VbError &error)
{
    // Only the duplicate-key error number counts as a key in use; any other error is not reported
    // as a duplicate.
    return error.number() == VbErr::DuplicateKey;
}

} // namespace

void RecordPage::duplicateRefused()
{
    Beep();
    Tell(QStringLiteral("The record you are entering has already been added to the database"), vbExclamation);
    gReturnCode = -1;
}

bool RecordPage::acceptsEntries()
{
    return album().acceptsUPCCode();
}

QString RecordPage::location(const QString &procedure)
{
    // The main window names its moves without the data windows' blank.
    if (procedure == QLatin1String(" RecordData"))
        return RecordFields::location(procedure.trimmed());
    if (procedure != QLatin1String("DisplayFields"))
        return RecordFields::location(procedure);
    return WindowLocation(form(), procedure + QStringLiteral(", TabNumber:") + SignedNumberText(slot()));
}

bool RecordPage::refused(const RowValues &row)
{
    if (!row.refusal)
        return false;
    Beep();
    gReturnCode = Ask(row.refusal->message, vbOKOnly | vbExclamation);
    // The refused control is looked up by object name on the form; when no child has that name,
    // the focus stays where it was.
    if (auto *field = form()->findChild<QWidget *>(row.refusal->control))
        field->setFocus(Qt::OtherFocusReason);
    return true;
}

bool RecordPage::writePageRow(bool isNew, const RowValues &row, const std::function<void()> &alsoWritten)
{
    // refused is checked first, so a refused row never reaches writeRow.
    return !refused(row) && writeRow(isNew, row, alsoWritten, IsKeyInUse);
}

QVariant SelectedKey(const QComboBox *combo)
{
    // An index of -1 (an empty list or no selection) gives a Null QVariant instead of any item's
    // data.
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

} // namespace zorvaks
