#pragma once
// The locale the program takes for the user's (dates and amounts are read in it) while an
// instance lives; the one set before comes back after it.
#include <QLocale>
#include <QString>

namespace zorvaks::test {

class UsersLocale {
public:
    explicit UsersLocale(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~UsersLocale() { QLocale::setDefault(m_before); }
    UsersLocale(const UsersLocale &) = delete;
    UsersLocale &operator=(const UsersLocale &) = delete;

private:
    QLocale m_before;
};

} // namespace zorvaks::test
