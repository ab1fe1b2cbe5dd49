#include "cdcatalogue/recordpage.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/fieldrulelogic.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QComboBox>
#include <QVariant>

namespace zorvaks {

namespace {

bool IsKeyInUse(const VbError &error)
{
    return error.number() == VbErr::DuplicateKey;
}

} // namespace

void RecordPage::duplicateRefused()
{
    Beep();
    Tell(QStringLiteral("The record you are entering has already been added to the database"), vbExclamation);
    gReturnCode = -1;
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

bool RecordPage::writePageRow(bool isNew, const RowValues &row, const std::function<void()> &alsoWritten)
{
    return !host().refused(row) && writeRow(isNew, row, alsoWritten, IsKeyInUse);
}

QVariant SelectedKey(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

} // namespace zorvaks
