#include "fakemainwindow.h"
#include "core/upperlayers.h"

namespace zorvaks::test {

FakeMainWindow::~FakeMainWindow()
{
    delete m_window;
}

QWidget *FakeMainWindow::widget()
{
    if (!m_window)
        m_window = new QWidget;
    return m_window;
}

FakeMainWindowFactory::FakeMainWindowFactory()
{
    ForgetMainWindow();
    upperLayers().makeMainWindow = [this] {
        ++loads;
        return m_window = new FakeMainWindow;
    };
}

FakeMainWindowFactory::~FakeMainWindowFactory()
{
    ForgetMainWindow();
    upperLayers().makeMainWindow = nullptr;
    delete m_window;
}

FakeMainWindow &FakeMainWindowFactory::window()
{
    return static_cast<FakeMainWindow &>(MainWindow());
}

} // namespace zorvaks::test
