#pragma once
// A folder on a disk with no room left: a small file system of its own is mounted on the folder,
// the folder's content is copied onto it, and what room is left is taken (no block and no entry
// for a new file or folder). Only root may mount: error() says why the disk could not be made.
// The folder as it was before comes back when the object goes.
#include <QString>

namespace zorvaks::test {

class FullDisk {
public:
    explicit FullDisk(const QString &folder);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    // Why the full disk could not be made; empty once it holds.
    QString error() const { return m_error; }

private:
    QString m_folder;
    QString m_aside;
    bool m_mounted = false;
    QString m_error;
};

} // namespace zorvaks::test
