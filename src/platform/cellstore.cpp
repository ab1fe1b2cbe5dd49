/*
 * Keeps recordset values compactly: each value becomes a fixed-size Cell of data, length and kind,
 * stored row by row in blocks, and text is copied into shared UTF-16 blocks that the Cell points
 * into. All blocks come from a BlockArena, which carves 64-byte-aligned pieces out of growing
 * chunks and frees them all together in release or the destructor. Values that are not null, int,
 * long long, double or string go into the m_others list, and their Cell holds the list index.
 * value and row turn Cells back into QVariants.
 */
#include "platform/cellstore.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace zorvaks {

namespace {

// The rounding masks below (size + kHugePage - 1) & ~(kHugePage - 1) hold only because this is a
// power of two.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// The first chunk holds a small store's first blocks; a store that grows gets chunks twice as
// large each time, up to the last size.
constexpr std::size_t kFirstChunk = std::size_t(160) << 10;
constexpr std::size_t kLargestChunk = std::size_t(64) << 20;
constexpr std::size_t kAlignment = 64;

// size bytes at a huge page's boundary, offered as huge pages; nullptr when the system has none.
void *mapHugeChunk(std::size_t size)
{
    // One extra huge page is mapped so that a huge-page boundary with size bytes after it lies
    // somewhere inside the mapping, wherever mmap puts it.
    const std::size_t span = size + kHugePage;
    void *mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    // The head before the boundary and the tail after aligned + size are unmapped, so together
    // exactly kHugePage bytes are given back and only the aligned span stays mapped.
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::size_t tail = start + span - (aligned + size); tail > 0)
        munmap(reinterpret_cast<void *>(aligned + size), tail);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE); // a hint: refused, it is plain memory
#endif
    return reinterpret_cast<void *>(aligned);
}

} // namespace

BlockArena::~BlockArena()
{
    release();
}

BlockArena::BlockArena(BlockArena &&other) noexcept
    : m_chunks(std::exchange(other.m_chunks, {})), m_next(std::exchange(other.m_next, nullptr)),
      m_left(std::exchange(other.m_left, 0))
{
}

// The self-move guard matters: without it release would free this arena's own chunks, and the
// exchanges would then leave it empty.
BlockArena &BlockArena::operator=(BlockArena &&other) noexcept
{
    if (this != &other) {
        release();
        m_chunks = std::exchange(other.m_chunks, {});
        m_next = std::exchange(other.m_next, nullptr);
        m_left = std::exchange(other.m_left, 0);
    }
    return *this;
}

// Each chunk is freed the way it was obtained: munmap for mapped chunks, free for aligned_alloc.
// Every pointer handed out earlier is invalid afterwards.
void BlockArena::release()
{
    for (const Chunk &chunk : m_chunks) {
        if (chunk.mapped)
            munmap(chunk.base, chunk.size);
        else
            std::free(chunk.base);
    }
    m_chunks.clear();
    m_next = nullptr;
    m_left = 0;
}

void *BlockArena::take(std::size_t bytes)
{
    // Rounding up to 64 keeps every piece aligned, because every chunk base is 64-aligned; for
    // example, a request of 100 bytes takes 128.
    bytes = (bytes + kAlignment - 1) & ~(kAlignment - 1);
    if (bytes > m_left) {
        // Chunk sizes run 160 KiB, 320 KiB, 640 KiB, 1.25 MiB, 2.5 MiB and so on, up to 64 MiB. A
        // request larger than that gets a chunk of its own size, and the room left in the previous
        // chunk is abandoned.
        std::size_t size = m_chunks.empty() ? kFirstChunk : qMin(m_chunks.back().size * 2, kLargestChunk);
        size = qMax(size, bytes);
        Chunk chunk{nullptr, size, false};
        // Chunks of 2 MiB or more are rounded up to whole huge pages, so 2.5 MiB becomes 4 MiB. If
        // mapping fails, the same rounded size comes from aligned_alloc.
        if (size >= kHugePage) {
            size = (size + kHugePage - 1) & ~(kHugePage - 1);
            chunk = {mapHugeChunk(size), size, true};
        }
        if (!chunk.base)
            chunk = {std::aligned_alloc(kAlignment, size), size, false};
        if (!chunk.base)
            throw std::bad_alloc();
        m_chunks.push_back(chunk);
        m_next = static_cast<char *>(chunk.base);
        m_left = size;
    }
    void *place = m_next;
    m_next += bytes;
    m_left -= bytes;
    return place;
}

void CellStore::push(const Cell &cell)
{
    // A new cell block is taken only when m_count exactly fills the blocks already held.
    if (m_count % kCellsPerBlock == 0 && qsizetype(m_cellBlocks.size()) * kCellsPerBlock == m_count)
        m_cellBlocks.push_back(static_cast<Cell *>(m_arena.take(sizeof(Cell) * kCellsPerBlock)));
    at(m_count++) = cell;
}

void CellStore::appendReal(double value)
{
    push(realCell(value));
}

CellStore::Cell CellStore::textCell(const QChar *text, qsizetype length)
{
    // Empty text takes no room. It keeps the Text kind, so value returns "" rather than a null
    // QVariant.
    if (length == 0)
        return {0, 0, Text};
    char16_t *place;
    if (length > kCharsPerBlock) {
        // A block of its own; the last block keeps its room.
        place = static_cast<char16_t *>(m_arena.take(sizeof(char16_t) * size_t(length)));
    } else {
        // Text that does not fit in the rest of the current block starts a new block, and the old
        // block's leftover room stays unused.
        if (length > m_textFree) {
            m_textBlock = static_cast<char16_t *>(m_arena.take(sizeof(char16_t) * kCharsPerBlock));
            m_textFree = kCharsPerBlock;
        }
        place = m_textBlock + (kCharsPerBlock - m_textFree);
        m_textFree -= length;
    }
    std::memcpy(static_cast<void *>(place), text, size_t(length) * sizeof(QChar));
    // The text's address is stored in data, so a Text cell is only valid as long as the arena
    // still holds its block.
    return {qint64(reinterpret_cast<quintptr>(place)), quint32(length), Text};
}

CellStore::Cell CellStore::realCell(double value)
{
    qint64 bits;
    // The double's bit pattern is copied unchanged, and value copies it back the same way.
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
    // Int and LongLong are both stored as Integer, so an int is read back as a qlonglong.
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
    // Cells are stored row-major: with 3 columns, row 2 column 1 is cell 2*3+1 = 7.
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
