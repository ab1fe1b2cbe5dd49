#pragma once
// The control database's tables as the catalogue tests need them: the list of back ends
// (DataProviders) written, the settings row read.
#include <QList>
#include <QString>
#include <QVariant>

namespace zorvaks::test {

struct DataProvider {
    int id = 0;
    QString description;
    bool supported = false;
    QString driver = QString(); // ProviderName: the ODBC driver of type 5
};

// Replaces the rows of DataProviders in the control database file; false with the reason.
bool WriteDataProviders(const QString &controlPath, const QList<DataProvider> &providers, QString *error);

// Stores a catalogue connection in the settings row as the program does (scrambled); false with
// the reason.
bool StoreConnection(const QString &controlPath, int providerId, const QString &connect, QString *error);

// Stores the plain value of a column of the settings row INI scrambled as the program stores it,
// or Null for a null value; false with the reason.
bool StoreSetting(const QString &controlPath, const QString &column, const QVariant &plain, QString *error = nullptr);

// The plain value of a column of the settings row INI ("dbConnect", "ProviderIndex").
QString StoredSetting(const QString &controlPath, const QString &column);

} // namespace zorvaks::test
