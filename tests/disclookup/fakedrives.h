#pragma once
// Stand-ins for the CD drives and the disc reader: a drive list of the test's, and a reader that
// hands back the tables of contents it was given, in turn.
#include "disclookup/cddrives.h"
#include "disclookup/discreader.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace zorvaks::test {

class FakeDrives : public CDDrives {
public:
    QStringList entries;
    // Devices that are CD drives.
    QStringList cdDevices;
    QList<QPair<int, QString>> doorActions;

    QStringList DriveList() override { return entries; }
    bool IsCDROMDrive(const QString &drive) override { return cdDevices.contains(drive); }
    bool SetCDDoor(int action, const QString &drive) override
    {
        doorActions.append({action, drive});
        return action == 1 || action == 2;
    }
};

class TocReader : public DiscReader {
public:
    // Each read takes the next table; the last one stays for further reads.
    void give(const QList<DiscToc> &tables)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_tables = tables;
    }
    void fail(const QString &text)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_failure = text;
    }
    // Reads then wait until the window stops waiting for them (a drive that never answers).
    void hang(bool on) { m_hang = on; }

    QStringList devices() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_devices;
    }

    DiscToc ReadToc(const QString &device, const std::atomic_bool &abandoned) override
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_devices << device;
        }
        while (m_hang && !abandoned)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::lock_guard<std::mutex> guard(m_lock);
        if (!m_failure.isEmpty())
            throw DiscReadError(m_failure);
        if (m_tables.isEmpty())
            return DiscToc{};
        return m_tables.size() > 1 ? m_tables.takeFirst() : m_tables.first();
    }

private:
    mutable std::mutex m_lock;
    QList<DiscToc> m_tables;
    QString m_failure;
    QStringList m_devices;
    std::atomic_bool m_hang{false};
};

// A disc of one audio track of 300 seconds, and a data disc of the same length.
inline DiscToc OneTrackDisc()
{
    return DiscToc{1, {{150, true}}, 22650};
}
inline DiscToc DataDisc()
{
    return DiscToc{1, {{150, false}}, 22650};
}

} // namespace zorvaks::test
