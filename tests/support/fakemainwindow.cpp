#include "fakemainwindow.h"

namespace zorvaks::test {

FakeMainWindowFactory::FakeMainWindowFactory()
{
    SetMainWindowFactory([this] {
        ++loads;
        return m_window = new FakeMainWindow;
    });
}

FakeMainWindowFactory::~FakeMainWindowFactory()
{
    ForgetMainWindow();
    SetMainWindowFactory(nullptr);
    delete m_window;
}

} // namespace zorvaks::test
