#include "platform/cellstore.h"

#include <cstring>

namespace zorvaks {

void CellStore::push(const Cell &cell)
{
    if (m_count % kCellsPerBlock == 0 && qsizetype(m_cellBlocks.size()) * kCellsPerBlock == m_count)
        m_cellBlocks.emplace_back(new Cell[kCellsPerBlock]);
    at(m_count++) = cell;
}

void CellStore::appendReal(double value)
{
    push(realCell(value));
}

CellStore::Cell CellStore::textCell(const QChar *text, qsizetype length)
{
    if (length == 0)
        return {0, 0, Text};
    if (length > m_textFree) {
        const qsizetype size = qMax(length, kCharsPerBlock);
        m_textBlocks.emplace_back(new char16_t[size]); // left uninitialised: filled as text arrives
        m_textFree = size;
    }
    char16_t *place = m_textBlocks.back().get() + (length > kCharsPerBlock ? 0 : kCharsPerBlock - m_textFree);
    if (length > kCharsPerBlock)
        m_textFree = 0; // a block of its own
    else
        m_textFree -= length;
    std::memcpy(static_cast<void *>(place), text, size_t(length) * sizeof(QChar));
    return {qint64(reinterpret_cast<quintptr>(place)), quint32(length), Text};
}

CellStore::Cell CellStore::realCell(double value)
{
    qint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return {bits, 0, Real};
}

CellStore::Cell CellStore::cellOf(const QVariant &value)
{
    if (value.isNull())
        return {0, 0, Null};
    // Read in place: QVariant's conversions (through the metatype system, a copy of the string)
    // cost more than the store itself on a recordset of millions of values.
    const void *data = value.constData();
    switch (value.metaType().id()) {
    case QMetaType::Int:
        return {*static_cast<const int *>(data), 0, Integer};
    case QMetaType::LongLong:
        return {*static_cast<const qlonglong *>(data), 0, Integer};
    case QMetaType::Double:
        return realCell(*static_cast<const double *>(data));
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(data);
        return textCell(text.constData(), text.size());
    }
    default:
        m_others.append(value);
        return {qint64(m_others.size() - 1), 0, Other};
    }
}

void CellStore::appendRow(const QVector<QVariant> &values)
{
    for (const QVariant &value : values)
        append(value);
}

void CellStore::replaceRow(int row, const QVector<QVariant> &values)
{
    // Text a changed row no longer uses stays in its block; rows change rarely against how many
    // are read.
    for (int c = 0; c < m_columns; ++c)
        at(qsizetype(row) * m_columns + c) = cellOf(values[c]);
}

QVariant CellStore::value(int row, int column) const
{
    const Cell &cell = at(qsizetype(row) * m_columns + column);
    switch (cell.kind) {
    case Integer:
        return qlonglong(cell.data);
    case Real: {
        double d;
        std::memcpy(&d, &cell.data, sizeof d);
        return d;
    }
    case Text:
        return cell.length ? QString(reinterpret_cast<const QChar *>(quintptr(cell.data)), cell.length)
                           : QStringLiteral("");
    case Other:
        return m_others[cell.data];
    default:
        return QVariant();
    }
}

QVector<QVariant> CellStore::row(int row) const
{
    QVector<QVariant> values;
    values.reserve(m_columns);
    for (int c = 0; c < m_columns; ++c)
        values.append(value(row, c));
    return values;
}

} // namespace zorvaks
