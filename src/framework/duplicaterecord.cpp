/*
 * Recognises a save refused for a duplicate key, by the error number or the server's message text,
 * and answers it with one exclamation box whose answer goes to gReturnCode.
 */
#include "framework/duplicaterecord.h"
#include "core/appglobals.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/vberror.h"

namespace zorvaks {

bool IsDuplicateKey(const VbError &error)
{
    return error.number() == VbErr::DuplicateKey ||
           error.description().contains(QLatin1String("Violation of Primary Key"), Qt::CaseInsensitive);
}

void DuplicateRecordMessage()
{
    gReturnCode = Ask(QStringLiteral("This record already exists in the database.\r\n") +
                          QStringLiteral("Either use another Name for your entry -or-\r\n") +
                          QStringLiteral("Cancel this ADD And modify The original record"),
                      vbExclamation | vbOKOnly);
}

} // namespace zorvaks
