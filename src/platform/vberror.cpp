/*
 * Builds the error and its what() text "Error <number>: <description>" in UTF-8, kept inside the
 * object so the pointer stays valid.
 */
#include "platform/vberror.h"

namespace zorvaks {

VbError::VbError(int number, const QString &description, const QString &source)
    : m_number(number), m_description(description), m_source(source)
{
    m_what = QStringLiteral("Error %1: %2").arg(number).arg(description).toUtf8();
}

} // namespace zorvaks
