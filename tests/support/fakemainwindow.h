#pragma once
// The main window as the core sees it, without the window: its database labels and a count of its
// loads. While a FakeMainWindowFactory lives, the first use of MainWindow() makes one.
#include "core/mainwindow.h"
#include "platform/iconstore.h"

#include <QMap>
#include <QWidget>

namespace zorvaks::test {

class FakeMainWindow : public IMainWindow {
public:
    QWidget *widget() override { return &m_widget; }
    void setDatabaseLabel(int index, const QString &caption) override { m_labels[index] = caption; }
    QString databaseLabel(int index) const override { return m_labels.value(index); }
    void showMainWindow() override {}
    const IconStore &pictureStore() const override { return m_pictures; }

private:
    QWidget m_widget;
    QMap<int, QString> m_labels;
    IconStore m_pictures;
};

class FakeMainWindowFactory {
public:
    FakeMainWindowFactory();
    ~FakeMainWindowFactory();
    FakeMainWindowFactory(const FakeMainWindowFactory &) = delete;
    FakeMainWindowFactory &operator=(const FakeMainWindowFactory &) = delete;

    // How many times the main window was loaded.
    int loads = 0;

private:
    FakeMainWindow *m_window = nullptr;
};

} // namespace zorvaks::test
