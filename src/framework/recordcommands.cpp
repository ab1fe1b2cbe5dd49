#include "framework/recordcommands.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "framework/duplicaterecord.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/navigation.h"
#include "framework/recordkeys.h"
#include "framework/refusedwrite.h"
#include "framework/rowvalues.h"
#include "framework/toolbar.h"
#include "framework/validation.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/windowservice.h"

#include <QVariant>

namespace zorvaks {

namespace {

// No row to read: none is current, or the rows are not open.
bool IsMissingRow(const VbError &error)
{
    return error.number() == VbErr::NoCurrentRecord || error.number() == VbErr::ObjectClosed;
}

// The bookmark of the recordset's current row; none when it has no current row or is closed.
QVariant CurrentBookmark(Recordset &records)
{
    try {
        return records.Bookmark();
    } catch (const VbError &error) {
        if (!IsMissingRow(error))
            throw;
        return QVariant();
    }
}

} // namespace

void RecordFields::showRecord(Recordset &rows)
{
    Q_UNUSED(rows);
}

void RecordFields::displayed(bool shown)
{
    Q_UNUSED(shown);
}

void RecordFields::editBegun(bool isNew)
{
    Q_UNUSED(isNew);
}

void RecordFields::duplicateRefused()
{
    DuplicateRecordMessage();
}

void RecordFields::findSavedRow(Recordset &rows, bool added)
{
    Q_UNUSED(added);
    rows.MoveFirst();
    CountFromFirstRecord(slot());
}

bool RecordFields::deleteRecord()
{
    int s = slot();
    Recordset *rows = records();
    return rows && rtnDeleteRecord(*rows, s, QString());
}

QString RecordFields::location(const QString &procedure)
{
    return WindowLocation(form(), procedure);
}

bool RecordFields::adding() const
{
    return RecordModeOf(slot()) == RecordModeNew;
}

bool RecordFields::writeRecord(bool isNew, const std::function<void()> &setFields,
                               const std::function<void()> &alsoWritten, bool (*isDuplicate)(const VbError &),
                               const QHash<QString, QString> &typedIn)
{
    try {
        WriteRecord(*records(), CatalogueConnection(), isNew, setFields, alsoWritten);
        return true;
    } catch (const VbError &error) {
        if (isDuplicate(error)) {
            duplicateRefused();
            return false;
        }
        // An entry the catalogue does not store is named by the field it was typed in.
        if (ReportRefusedField(error, {form(), typedIn}, slot()))
            return false;
        throw;
    }
}

bool RecordFields::writeRow(bool isNew, const RowValues &row, const std::function<void()> &alsoWritten,
                            bool (*isDuplicate)(const VbError &))
{
    return writeRecord(
        isNew, [&] { SetRowFields(*records(), row); }, alsoWritten, isDuplicate, row.controls);
}

int RecordCommands::mode() const
{
    return RecordModeOf(m_fields.slot());
}

void RecordCommands::setMode(int mode)
{
    RecordModeOf(m_fields.slot()) = mode;
}

void RecordCommands::run(const QString &procedure, const std::function<void()> &body)
{
    try {
        body();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
        ReportRefusalOrFatal(m_fields.slot(), m_fields.location(procedure));
    }
}

void RecordCommands::takeBookmarkForNew()
{
    const int s = m_fields.slot();
    Recordset *rows = m_fields.records();
    if (!rows)
        return;
    try {
        RecordBookmarkOf(s) = rows->Bookmark();
    } catch (const VbError &error) {
        // Without a current row there is nothing to return to, and a list without one is empty.
        RecordBookmarkOf(s) = QVariant();
        if (IsMissingRow(error))
            RecordCountOf(s) = 0;
    }
}

void RecordCommands::runDroppingChanges(const QString &procedure, const std::function<void(int)> &body)
{
    run(procedure, [&] {
        const int s = m_fields.slot();
        if (AbandonChanges(m_fields.form(), s))
            body(s);
    });
}

void RecordCommands::newRecord()
{
    runDroppingChanges(QStringLiteral("mnuNew_Click"), [this](int s) {
        setMode(RecordModeNew);
        ClearFormFields(m_fields.form(), s);
        takeBookmarkForNew();
        const bool changed = m_fields.clearForNew();
        EnableDisableFormFields(m_fields.form(), true, s, false);
        if (changed)
            SetToolbarState(m_fields.form(), true, s);
        m_fields.editBegun(true);
    });
}

void RecordCommands::modifyRecord()
{
    // The location keeps its blank after the colon: support's reports are searched by it.
    runDroppingChanges(QStringLiteral(" mnuModify"), [this](int s) {
        if (Recordset *rows = m_fields.records())
            RecordBookmarkOf(s) = CurrentBookmark(*rows);
        if (!m_fields.beginModify())
            return;
        setMode(RecordModeModify);
        EnableDisableFormFields(m_fields.form(), true, s, false);
        m_fields.editBegun(false);
    });
}

void RecordCommands::cancel()
{
    runDroppingChanges(QStringLiteral("mnuCancel_Click"), [this](int s) {
        if (Recordset *rows = m_fields.records(); rows && mode() == RecordModeNew && !RecordBookmarkOf(s).isNull()) {
            try {
                rows->setBookmark(RecordBookmarkOf(s));
            } catch (const VbError &) {
                // That row is gone; the list shows where it stands.
            }
        }
        m_fields.DisplayFields();
        showPosition();
    });
}

void RecordCommands::deleteRecord()
{
    // A delete the catalogue refused is told once; the record stays on screen as it was.
    run(QStringLiteral("mnuDelete_Click"), [this] {
        const bool deleted = m_fields.deleteRecord();
        if (deleted)
            CountDeletedRecord(m_fields.slot());
        m_fields.DisplayFields();
        if (deleted)
            showPosition();
    });
}

void RecordCommands::showPosition()
{
    // No pause here: the next keys the user types belong to the fields, not to the status line.
    if (!m_fields.records())
        return;
    try {
        ShowStatusAtOnce(m_fields.form(), SlotPositionText(m_fields.slot()));
    } catch (const VbError &) {
        // A slot that keeps no position has none to show.
    }
}

void RecordCommands::move(int action)
{
    SetHourglass(false);
    runDroppingChanges(QStringLiteral(" RecordData"), [&](int s) {
        Recordset *rows = m_fields.records();
        if (!rows)
            return;
        const QString position = DataControl(action, *rows, s);
        if (!position.isEmpty())
            m_fields.DisplayFields();
        ShowStatus(m_fields.form(), position);
    });
}

void RecordCommands::display()
{
    run(QStringLiteral("DisplayFields"), [this] {
        const int s = m_fields.slot();
        ClearFormFields(m_fields.form(), s);
        RecordBookmarkOf(s) = QVariant();
        bool shown = false;
        if (mode() == RecordModeEmpty) {
            m_fields.showEmptyList();
        } else if (Recordset *rows = m_fields.records()) {
            try {
                m_fields.reloadRows();
                RecordBookmarkOf(s) = rows->Bookmark();
                TakeRecordPosition(*rows, s);
                m_fields.showRecord(*rows);
                setMode(RecordModeView);
                shown = true;
            } catch (const VbError &error) {
                if (!IsMissingRow(error))
                    throw;
                TakeRecordPosition(*rows, s);
                m_fields.rowMissing();
                setMode(RecordModeEmpty);
            }
        }
        m_fields.displayed(shown);
        EnableDisableFormFields(m_fields.form(), false, s, false);
        if (shown)
            m_fields.shownInView();
    });
}

void RecordCommands::showSavedRow(bool added)
{
    const int s = m_fields.slot();
    Recordset &rows = *m_fields.records();
    // Only an added row changes the count. After a Modify the changed row shows again; after an
    // add, or without a row to return to, the row the fields choose.
    if (added)
        RecordCountOf(s) += 1;
    try {
        if (!added && !RecordBookmarkOf(s).isNull())
            rows.setBookmark(RecordBookmarkOf(s));
        else
            m_fields.findSavedRow(rows, added);
    } catch (const VbError &error) {
        if (error.number() != VbErr::ObjectClosed)
            throw;
    }
}

bool RecordCommands::save()
{
    gReturnCode = -1;
    const int s = m_fields.slot();
    if (!ValidFields(m_fields.form(), s) || !m_fields.acceptsEntries())
        return false;
    const bool added = mode() == RecordModeNew;
    try {
        if (!m_fields.write())
            return false;
        showSavedRow(added);
        m_fields.DisplayFields();
        showPosition();
        return true;
    } catch (const ProgramEnded &) {
        throw;
    } catch (const VbError &error) {
        // The edit stays on screen, in its mode, unless the user asks for the stored record.
        if (!IsChangedByAnotherUser(error)) {
            ReportRefusalOrFatal(s, m_fields.location(QStringLiteral("UpdateFields")));
        } else if (AskShowStoredRecord(error)) {
            if (Recordset *rows = m_fields.records(); rows && rows->State() == adStateOpen)
                ReloadStoredRecord(*rows, s);
            m_fields.DisplayFields();
            showPosition();
        }
    } catch (...) {
        ReportFatalError(m_fields.location(QStringLiteral("UpdateFields")));
    }
    return false;
}

} // namespace zorvaks
