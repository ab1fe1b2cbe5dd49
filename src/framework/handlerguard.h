#pragma once
// The error handling of a window's event handlers: what a handler does not handle itself
// ends the program under the handler's location; where the handler works on the catalogue, a
// refusal of the catalogue (locked, read-only, connection lost, ...) is told to the user instead.
#include "core/fatalerror.h"
#include "framework/refusedwrite.h"
#include "platform/windowservice.h"

#include <QString>
#include <type_traits>

namespace zorvaks {

// Runs a handler's body; an error of the kind Caught (any error when void) ends the program under
// the window's name and the procedure. Errors of another kind pass through, as does the end of the
// program in tests.
template <typename Caught = void, typename Body>
void guarded(const QObject *window, const QString &procedure, Body body)
{
    if constexpr (std::is_void_v<Caught>) {
        try {
            body();
        } catch (const ProgramEnded &) {
            throw;
        } catch (...) {
            ReportFatalError(WindowLocation(window, procedure));
        }
    } else {
        try {
            body();
        } catch (const Caught &) {
            ReportFatalError(WindowLocation(window, procedure));
        }
    }
}

// Runs a handler's body that works on the catalogue in the record slot: a refusal of the
// catalogue is told to the user (an entry refused in one of the typed fields by the field's
// caption) and the handler ends; any other error ends the program under the window's name and
// the procedure.
template <typename Body>
void guardedWithRefusals(const QObject *window, int slot, const QString &procedure, Body body,
                         const TypedFields &typed = {})
{
    try {
        body();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
        ReportRefusalOrFatal(slot, WindowLocation(window, procedure), typed);
    }
}

} // namespace zorvaks
