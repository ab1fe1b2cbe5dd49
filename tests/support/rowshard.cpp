/*
 * Keeps every count-th row, counted across the process in one static counter.
 */
#include "rowshard.h"

#include <QStringList>
#include <QtGlobal>

#include <algorithm>

namespace zorvaks::test {

bool NextRowIsThisShards()
{
    static int row = 0;
    const QStringList shard = qEnvironmentVariable("ZV_ROW_SHARD").split(u'/');
    const int count = std::max(shard.value(1).toInt(), 1);
    const int index = std::max(shard.value(0).toInt() - 1, 0);
    // ZV_ROW_SHARD=2/3 keeps rows 1, 4, 7… counted from 0; unset gives count 1 and index 0, so
    // every row is kept.
    return row++ % count == index;
}

} // namespace zorvaks::test
