#pragma once
// The values of many rows in little memory: one small cell per value, text in large shared
// blocks. A recordset holds every row of its statement; a QVariant with its own string per value
// would cost an allocation per value, and one growing array would copy itself over and over.
#include <QString>
#include <QVariant>
#include <QVector>
#include <cstddef>
#include <vector>

namespace zorvaks {

// Memory for a store's blocks, taken from chunks that grow with the store; from 2 MB on they are
// aligned and offered to the kernel as huge pages. A recordset of a million rows writes into a
// few hundred megabytes never touched before, and on a busy machine each fresh 4 KB page costs
// tens of microseconds, while a huge page costs about as much for 2 MB. Freed whole, with the
// store.
class BlockArena {
public:
    BlockArena() = default;
    ~BlockArena();
    BlockArena(BlockArena &&other) noexcept;
    BlockArena &operator=(BlockArena &&other) noexcept;
    BlockArena(const BlockArena &) = delete;
    BlockArena &operator=(const BlockArena &) = delete;

    // Room for bytes, aligned for any value; left uninitialised.
    void *take(std::size_t bytes);

private:
    struct Chunk {
        void *base;
        std::size_t size;
        bool mapped; // from mmap (else from the heap)
    };
    void release();

    std::vector<Chunk> m_chunks;
    char *m_next = nullptr;
    std::size_t m_left = 0;
};

class CellStore {
public:
    explicit CellStore(int columns = 0) : m_columns(columns) {}

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_columns ? int(m_count / m_columns) : 0; }

    // Values are appended row after row.
    void appendNull() { push({0, 0, Null}); }
    void appendInteger(qint64 value) { push({value, 0, Integer}); }
    void appendReal(double value);
    void appendText(const QChar *text, qsizetype length) { push(textCell(text, length)); }
    void append(const QVariant &value) { push(cellOf(value)); }
    void appendRow(const QVector<QVariant> &values);
    void replaceRow(int row, const QVector<QVariant> &values);

    QVariant value(int row, int column) const;
    QVector<QVariant> row(int row) const;

private:
    enum Kind : quint8 { Null, Integer, Real, Text, Other };
    struct Cell {
        qint64 data; // the integer, the bits of the real, the text's address or the index in m_others
        quint32 length;
        Kind kind;
    };
    static constexpr qsizetype kCellsPerBlock = 4096;
    static constexpr qsizetype kCharsPerBlock = 32768;

    void push(const Cell &cell);
    static Cell realCell(double value);
    Cell textCell(const QChar *text, qsizetype length);
    Cell cellOf(const QVariant &value);
    Cell &at(qsizetype index) { return m_cellBlocks[index / kCellsPerBlock][index % kCellsPerBlock]; }
    const Cell &at(qsizetype index) const { return m_cellBlocks[index / kCellsPerBlock][index % kCellsPerBlock]; }

    int m_columns;
    qsizetype m_count = 0;
    BlockArena m_arena;               // owns every block below
    std::vector<Cell *> m_cellBlocks;
    char16_t *m_textBlock = nullptr;  // the last text block; never moved: cells point into them
    qsizetype m_textFree = 0;         // room left in it
    QVector<QVariant> m_others;
};

} // namespace zorvaks
