#pragma once
// The test classes of a folder share one executable: each registers itself here in place of a
// main() of its own, and `<executable> <test name> [QTest arguments]` runs one of them. The test
// name is the source file's base name (tst_recordset), as ctest knows it.
#include <QObject>
#include <functional>
#include <memory>

namespace zorvaks::test {

enum class TestApplication { Widgets, Core };

bool RegisterTest(const char *sourceFile, TestApplication application,
                  std::function<std::unique_ptr<QObject>()> create);

} // namespace zorvaks::test

#define ZV_REGISTER_TEST(TestClass, application)                                                          \
    namespace {                                                                                           \
    const bool zvRegistered##TestClass = zorvaks::test::RegisterTest(                                     \
        __FILE__, application, [] { return std::unique_ptr<QObject>(new TestClass); });                   \
    }

// In place of QTEST_MAIN and QTEST_GUILESS_MAIN.
#define ZV_TEST_MAIN(TestClass) ZV_REGISTER_TEST(TestClass, zorvaks::test::TestApplication::Widgets)
#define ZV_TEST_GUILESS_MAIN(TestClass) ZV_REGISTER_TEST(TestClass, zorvaks::test::TestApplication::Core)
