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
    qint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    push({bits, 0, Real});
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

CellStore::Cell CellStore::cellOf(const QVariant &value)
{
    if (value.isNull())
        return {0, 0, Null};
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return {value.toLongLong(), 0, Integer};
    case QMetaType::Double: {
        const double d = value.toDouble();
        qint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        return {bits, 0, Real};
    }
    case QMetaType::QString: {
        const QString text = value.toString();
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
