#pragma once
// A fresh temporary program folder holding copies of the delivered files, with the program-wide
// identity values pointed at it.
#include <QString>
#include <QTemporaryDir>

namespace zorvaks::test {

class TestProgramFolder {
public:
    TestProgramFolder();
    ~TestProgramFolder();

    bool isValid() const { return m_dir.isValid(); }
    // The folder with a trailing "/" (as gAppDir holds it).
    QString path() const;
    QString filePath(const QString &name) const;

    // The build's program folder (where the executable and the delivered files are).
    static QString buildProgramDir();
    // tests/data in the source tree.
    static QString testDataDir();

private:
    QTemporaryDir m_dir;
};

} // namespace zorvaks::test
