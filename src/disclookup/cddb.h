#pragma once
// The disc object of the windows that read discs: reads the disc in its device on a worker
// thread while the window's events keep running, gives up at its time-out or when the caller's
// cancel flag turns true, and gives the freedb identifier of the disc it read.
#include "disclookup/discreader.h"

#include <QString>
#include <memory>

namespace zorvaks {

class CDDB {
public:
    explicit CDDB(std::shared_ptr<DiscReader> reader);
    ~CDDB();
    CDDB(const CDDB &) = delete;
    CDDB &operator=(const CDDB &) = delete;

    QString Device() const { return m_device; }
    void setDevice(const QString &device) { m_device = device; }
    // Seconds; a read in progress keeps the time-out it started with.
    int Timeout() const { return m_timeout; }
    void setTimeout(int seconds) { m_timeout = seconds; }

    // Reads the disc header of the disc in the device. False when the read failed, ran past the
    // time-out or cancel turned true while it ran. The caller's events run meanwhile.
    bool ReadDisc(const bool &cancel);
    // Why the last read failed, naming the device ("" after a time-out, a cancel or a success).
    QString Failure() const { return m_failure; }
    // True while ReadDisc runs.
    bool Reading() const { return m_reading; }

    // The freedb identifier of the disc last read. Throws VbError "No audio CD in <device>" when
    // that disc holds no audio track (or the drive held no disc).
    QString DiscID() const;

private:
    std::shared_ptr<DiscReader> m_reader;
    QString m_device;
    int m_timeout = 30;
    DiscToc m_toc;
    QString m_readDevice;
    QString m_failure;
    bool m_reading = false;
};

} // namespace zorvaks
