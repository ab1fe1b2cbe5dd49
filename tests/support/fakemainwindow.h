#pragma once
// The main window as the core reaches it, without the real window's pages: the first use of
// MainWindow() gets this one while it lives. Its widget is made on demand, since ending the
// program unloads (deletes) every window.
#include "core/mainwindow.h"
#include "platform/iconstore.h"
#include "platform/inet.h"

#include <QPointer>
#include <QWidget>
#include <array>

namespace zorvaks::test {

class FakeMainWindow : public IMainWindow {
public:
    FakeMainWindow();
    ~FakeMainWindow() override;

    Inet inet1;
    IconStore pictures;
    bool networkOption = true;
    int shown = 0;
    std::array<QString, 2> labels;

    QWidget *widget() override;
    void setDatabaseLabel(int index, const QString &caption) override { labels.at(std::size_t(index)) = caption; }
    QString databaseLabel(int index) const override { return labels.at(std::size_t(index)); }
    void showMainWindow() override { ++shown; }
    Inet &inet() override { return inet1; }
    bool networkDatabaseOptionChecked() const override { return networkOption; }
    const IconStore &pictureStore() const override { return pictures; }

private:
    QPointer<QWidget> m_window;
};

} // namespace zorvaks::test
