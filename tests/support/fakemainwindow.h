#pragma once
// The main window as the core sees it, without the window's pages: its database labels, its
// transfer control, its database option and a count of its showings. While a
// FakeMainWindowFactory lives, the first use of MainWindow() makes one. Its widget is made on
// demand, since ending the program unloads (deletes) every window.
#include "core/mainwindow.h"
#include "platform/iconstore.h"
#include "platform/inet.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

namespace zorvaks::test {

class FakeMainWindow : public IMainWindow {
public:
    ~FakeMainWindow() override;

    Inet inet1;
    bool networkOption = true;
    int shown = 0;
    std::array<QString, 2> labels;
    // The catalogue open each time the window was told to stop its readings.
    QStringList readingsStoppedOn;

    QWidget *widget() override;
    void setDatabaseLabel(int index, const QString &caption) override { labels.at(std::size_t(index)) = caption; }
    QString databaseLabel(int index) const override { return labels.at(std::size_t(index)); }
    void showMainWindow() override { ++shown; }
    void stopCatalogueReads() override;
    Inet &inet() override { return inet1; }
    bool networkDatabaseOptionChecked() const override { return networkOption; }
    const IconStore &pictureStore() const override { return m_pictures; }

private:
    QPointer<QWidget> m_window;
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
    // The loaded main window (loading it when it is not loaded yet).
    FakeMainWindow &window();

private:
    FakeMainWindow *m_window = nullptr;
};

} // namespace zorvaks::test
