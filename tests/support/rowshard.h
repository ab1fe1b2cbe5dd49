#pragma once
// The rows of a test class dealt out to tests that run side by side (zv_add_tests' SHARDED): with
// ZV_ROW_SHARD=n/m in the environment, a test runs every m-th row from the n-th on, the rows
// counted in the order the run meets them; without it, every row.

namespace zorvaks::test {

// Whether the next row is this test's: called once for every row, in the same order in each test
// of the class (from a data function as it adds its rows, or from init()).
bool NextRowIsThisShards();

} // namespace zorvaks::test
