#pragma once
// The process's working folder set to a folder for as long as the object lives.
#include <QDir>
#include <QString>

namespace zorvaks::test {

class WorkingFolder {
public:
    explicit WorkingFolder(const QString &folder) : m_saved(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~WorkingFolder() { QDir::setCurrent(m_saved); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

private:
    QString m_saved;
};

} // namespace zorvaks::test
