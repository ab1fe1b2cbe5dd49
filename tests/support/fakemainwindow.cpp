#include "fakemainwindow.h"
#include "core/cataloguedb.h"
#include "core/upperlayers.h"
#include "platform/adodb.h"

namespace zorvaks::test {

FakeMainWindow::~FakeMainWindow()
{
    delete m_window;
}

QWidget *FakeMainWindow::widget()
{
    // m_window is a QPointer, so a widget deleted elsewhere reads as null and a new one is made.
    if (!m_window)
        m_window = new QWidget;
    return m_window;
}

void FakeMainWindow::stopCatalogueReads()
{
    // An empty string is recorded when no catalogue connection is open.
    readingsStoppedOn << (cnZorvaks && cnZorvaks->State() == adStateOpen ? cnZorvaks->ConnectionString : QString());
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
