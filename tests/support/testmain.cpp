#include "testmain.h"
#include "workingfolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>

namespace zorvaks::test {

namespace {

struct RegisteredTest {
    TestApplication application;
    std::function<std::unique_ptr<QObject>()> create;
};

std::map<std::string, RegisteredTest> &registry()
{
    static std::map<std::string, RegisteredTest> tests;
    return tests;
}

template <typename App>
int run(const RegisteredTest &test, int argc, char **argv)
{
    App app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // A working folder of the test's own: what the code writes where no program folder is set
    // (the run log and the error log beside the working folder) stays out of the build folder.
    const QTemporaryDir working;
    const WorkingFolder inWorking(working.path());
    const std::unique_ptr<QObject> testObject = test.create();
    return QTest::qExec(testObject.get(), argc, argv);
}

} // namespace

bool RegisterTest(const char *sourceFile, TestApplication application,
                  std::function<std::unique_ptr<QObject>()> create)
{
    const std::string name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName().toStdString();
    return registry().emplace(name, RegisteredTest{application, std::move(create)}).second;
}

} // namespace zorvaks::test

int main(int argc, char **argv)
{
    using namespace zorvaks::test;
    const auto &tests = registry();
    auto test = tests.end();
    if (argc > 1)
        test = tests.find(argv[1]);
    if (test != tests.end()) {
        // The test name is not a QTest argument.
        argv[1] = argv[0];
        ++argv;
        --argc;
    } else if (tests.size() == 1) {
        test = tests.begin();
    } else {
        std::fprintf(stderr, "usage: %s <test name> [QTest arguments]\ntests:", argv[0]);
        for (const auto &entry : tests)
            std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    if (test->second.application == TestApplication::Widgets)
        return run<QApplication>(test->second, argc, argv);
    return run<QCoreApplication>(test->second, argc, argv);
}
