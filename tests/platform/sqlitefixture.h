#pragma once
// A small SQLite database in a temporary folder, made with plain SQLite statements, and the Jet
// connection string that opens it.
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace zorvaks::test {

class SqliteFixture {
public:
    explicit SqliteFixture(const QString &script, const QString &fileName = QStringLiteral("fixture.mdb"));

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    QString connectString() const;
    // Runs statements on the file outside the layer (to check what it stored).
    QVariant scalar(const QString &sql) const;
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
};

// The number of the VbError the call raises (0 when it raises none); its text to description.
int vbErrorOf(const std::function<void()> &call, QString *description = nullptr);

} // namespace zorvaks::test
