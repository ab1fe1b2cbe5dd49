#include "framework/navigation.h"
#include "core/fatalerror.h"
#include "framework/frameworkglobals.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <algorithm>

namespace zorvaks {

namespace {

QString recordNumber(qint32 value)
{
    return FormatNumber(value, QStringLiteral("#,##0;-#,##0"));
}

// Thrown for an action number that no caller may pass.
struct InvalidAction {};

// One call of DataControl on one slot.
class Navigator {
public:
    Navigator(int action, Recordset &records, int slot)
        : m_action(action), m_records(records), m_position(RecordPositionOf(slot)), m_count(RecordCountOf(slot)),
          m_mode(RecordModeOf(slot)), m_bookmark(RecordBookmarkOf(slot))
    {
    }

    QString run()
    {
        enum class End { Compose, First, Last } end = End::Compose;
        try {
            move();
            if (m_action >= 10)
                throw InvalidAction{};
            if (empty())
                return emptyResult();
            if (m_records.Eof())
                end = End::Last;
            else if (m_records.Bof())
                end = End::First;
        } catch (const VbError &error) {
            if (error.number() != VbErr::NoCurrentRecord)
                throw;
            if (empty())
                return emptyResult();
            switch (m_action) {
            case DataActionFirst:
            case DataActionPrevious:
                end = End::First;
                break;
            case DataActionNext:
                end = End::Last;
                break;
            default:
                return emptyResult();
            }
        }
        try {
            if (end == End::First)
                backToFirst();
            else if (end == End::Last)
                backToLast();
        } catch (const VbError &error) {
            // Going back to either end of a recordset without records fails again: the slot is empty.
            if (error.number() != VbErr::NoCurrentRecord)
                throw;
            return emptyResult();
        }
        if (empty())
            return emptyResult();
        return compose();
    }

private:
    // A failure the provider reports for an operation it cannot do, or a missing recordset, leaves
    // the step undone and the next one runs.
    template <typename Step> static void tolerant(Step step)
    {
        try {
            step();
        } catch (const VbError &error) {
            if (error.number() != 91 && error.number() != 3251)
                throw;
        }
    }

    void beep()
    {
        Beep();
        m_beeped = true;
    }

    bool empty() const { return m_records.Bof() && m_records.Eof(); }

    void readCount()
    {
        tolerant([this] { m_count = m_records.RecordCount(); });
    }

    void move()
    {
        switch (m_action) {
        case DataActionReset:
            tolerant([this] { m_records.MoveLast(); });
            readCount();
            tolerant([this] { m_records.MoveFirst(); });
            m_position = 1;
            m_mode = RecordModeView;
            break;
        case DataActionFirst:
            if (m_records.Bof())
                beep();
            tolerant([this] { m_records.MoveFirst(); });
            m_position = 1;
            break;
        case DataActionPrevious:
            if (!m_records.Bof()) {
                tolerant([this] { m_records.MovePrevious(); });
                if (m_position != 0)
                    --m_position;
            }
            break;
        case DataActionNext:
            if (!m_records.Eof()) {
                tolerant([this] { m_records.MoveNext(); });
                if (m_position != 0)
                    ++m_position;
            }
            break;
        case DataActionLast:
            if (m_records.Eof())
                beep();
            tolerant([this] { m_records.MoveLast(); });
            readCount();
            m_position = m_count;
            break;
        default:
            break;
        }
    }

    void backToFirst()
    {
        beep();
        tolerant([this] { m_records.MoveFirst(); });
        m_position = 1;
    }

    void backToLast()
    {
        beep();
        tolerant([this] { m_records.MoveLast(); });
        readCount();
        m_position = m_count;
    }

    QString compose()
    {
        try {
            m_bookmark = m_records.Bookmark();
        } catch (const VbError &) {
            // A recordset that cannot give a bookmark leaves the slot's previous one.
        }
        // Counting moves from a position taken before a find or a save went wrong by as much as
        // those moved: the recordset says where it stands. A provider that cannot say keeps the
        // counted position.
        try {
            if (const int position = m_records.AbsolutePosition(); position > 0)
                m_position = position;
            m_count = m_records.RecordCount();
        } catch (const VbError &) {
        }
        return RecordPositionText(m_position, m_count);
    }

    QString emptyResult()
    {
        // Any move on an empty recordset runs past an end: one beep, as for a move past the last.
        if (m_action >= DataActionFirst && m_action <= DataActionLast && !m_beeped)
            Beep();
        m_count = 0;
        m_position = 0;
        m_mode = RecordModeEmpty;
        return QString();
    }

    int m_action;
    Recordset &m_records;
    qint32 &m_position;
    qint32 &m_count;
    int &m_mode;
    QVariant &m_bookmark;
    bool m_beeped = false;
};

} // namespace

QString RecordPositionText(qint32 position, qint32 count)
{
    QString text = QStringLiteral("Record ") + recordNumber(position);
    if (count > 0)
        text += QStringLiteral(" of ") + recordNumber(count);
    return text;
}

QString DataControl(int action, Recordset &records, int slot)
{
    try {
        try {
            return Navigator(action, records, slot).run();
        } catch (const InvalidAction &) {
            throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
        }
    } catch (const VbError &) {
        ReportFatalError(action >= 10 ? QStringLiteral("DataControl Action") : QStringLiteral("DataControl"));
    }
}

void ShowRecordPosition(QWidget *window, int slot)
{
    try {
        DoEvents();
        ShowStatus(window, SlotPositionText(slot));
    } catch (const VbError &) {
        // The position line is a courtesy; nothing about it may stop the window.
    }
}

QString SlotPositionText(int slot)
{
    const qint32 count = RecordCountOf(slot);
    return count < 1 ? QStringLiteral("Dataset is Empty") : RecordPositionText(RecordPositionOf(slot), count);
}

void TakeRecordPosition(Recordset &records, int slot)
{
    qint32 position = 0;
    qint32 count = 0;
    try {
        if (!records.Bof() && !records.Eof()) {
            position = std::max(records.AbsolutePosition(), 0);
            count = records.RecordCount();
        }
    } catch (const VbError &) {
        // A closed recordset has no current row.
    }
    RecordPositionOf(slot) = position;
    RecordCountOf(slot) = count;
}

void CountDeletedRecord(int slot)
{
    if (RecordCountOf(slot) > 0)
        RecordCountOf(slot) -= 1;
    if (RecordPositionOf(slot) > RecordCountOf(slot))
        RecordPositionOf(slot) = RecordCountOf(slot);
}

void CountFromFirstRecord(int slot)
{
    RecordPositionOf(slot) = RecordCountOf(slot) > 0 ? 1 : 0;
}

} // namespace zorvaks
