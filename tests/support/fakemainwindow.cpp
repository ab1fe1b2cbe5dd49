#include "fakemainwindow.h"

namespace zorvaks::test {

FakeMainWindow::FakeMainWindow()
{
    ForgetMainWindow();
    SetMainWindowFactory([this]() -> IMainWindow * { return this; });
}

FakeMainWindow::~FakeMainWindow()
{
    ForgetMainWindow();
    SetMainWindowFactory({});
    delete m_window;
}

QWidget *FakeMainWindow::widget()
{
    if (!m_window)
        m_window = new QWidget;
    return m_window;
}

} // namespace zorvaks::test
