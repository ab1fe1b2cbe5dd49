#pragma once
// A fresh temporary program folder holding copies of the delivered files as the build made them,
// with the program-wide identity values pointed at it. Tests and their programs work only here:
// the program folder a user runs (the build folder) is never read or written, since a program
// that has run there has stored its own catalogue's place in its control file.
#include <QString>
#include <QTemporaryDir>

namespace zorvaks::test {

class TestProgramFolder {
public:
    // subfolder: a name the program folder is given inside the temporary folder (one that holds
    // ";", say); empty: the temporary folder itself. parent: where the temporary folder is made;
    // empty: the system's temporary folder.
    explicit TestProgramFolder(const QString &subfolder = QString(), const QString &parent = QString());
    ~TestProgramFolder();

    bool isValid() const { return m_dir.isValid(); }
    // The folder with a trailing "/" (as gAppDir holds it).
    QString path() const;
    QString filePath(const QString &name) const;

    // The delivered files as the build made them (build/delivered), which only the build writes.
    // Copy them from here, never from the program folder.
    static QString deliveredDir();
    // The program the build made, to be copied like the delivered files and started from a copy.
    static QString programFile();
    // tests/data in the source tree.
    static QString testDataDir();

private:
    QTemporaryDir m_dir;
    QString m_path; // without a trailing "/"
};

} // namespace zorvaks::test
