// The scrambler and the layout of the settings row, without a database.
#include "core/appglobals.h"
#include "core/corereset.h"
#include "core/scrambler.h"
#include "core/settingsrow.h"
#include "platform/vberror.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace zorvaks;

namespace {
// A row of INI as stored: scrambled texts by position, Null where nothing is given.
using StoredRow = QMap<int, QVariant>;

// Each given text is scrambled with table 1. Positions that are not given stay absent, so looking
// them up yields a Null QVariant.
StoredRow scrambledRow(const QMap<int, QString> &plain)
{
    StoredRow row;
    for (auto it = plain.cbegin(); it != plain.cend(); ++it)
        row.insert(it.key(), ScrambleString(it.value(), ScrambleEncode, 1));
    return row;
}

// ReadINIRow asks for values by column position; this lambda answers from the map.
void readRow(const StoredRow &row)
{
    ReadINIRow([&](int position) { return row.value(position); });
}

// The always-read settings that must convert.
QMap<int, QString> minimalRow()
{
    // Positions that are always read and must convert, as the tests below show. Empty text at 8 or
    // 17 is an error, so each test starts from these.
    return {{8, "0"}, {11, "0"}, {17, "30"}, {21, "0"}, {22, "0"}, {23, "0"}, {24, "0"}};
}
} // namespace

class TestSettingsRow : public QObject {
    Q_OBJECT
private slots:
    // Settings are globals, so they are reset before each test to keep earlier values from leaking
    // in.
    void init() { ResetCoreGlobals(); }

    void scrambleRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("connection string")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/home/u/ZorvaksDB.mdb;Mode=ReadWrite";
        // Every code from 35 to 126, the 92 characters that the table covers.
        QTest::newRow("every scrambled code") << [] {
            QString all;
            for (int c = 35; c <= 126; ++c)
                all += QChar(c);
            return all;
        }();
        QTest::newRow("boolean") << "-1";
        // Characters outside 35 to 126, including non-Latin-1 ones and a tab, must still keep
        // their length and round-trip.
        QTest::newRow("beyond the table") << QString::fromUtf8("caf\u00e9 \u00ff\u20ac\t");
        QTest::newRow("empty") << "";
    }
    void scrambleRoundTrip()
    {
        QFETCH(QString, text);
        const QString scrambled = ScrambleString(text, ScrambleEncode, 1);
        // Scrambling maps character for character, so the length never changes.
        QCOMPARE(scrambled.size(), text.size());
        QCOMPARE(ScrambleString(scrambled, ScrambleDecode, 1), text);
    }

    void scrambleFixedPoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        // The blank, '!' and '"' fall below 35, outside the table, and stay unchanged in modes 0
        // and 1.
        QTest::newRow("blank, mode 0") << " " << 0 << " ";
        QTest::newRow("blank, mode 1") << " " << 1 << " ";
        QTest::newRow("! mode 0") << "!" << 0 << "!";
        QTest::newRow("! mode 1") << "!" << 1 << "!";
        QTest::newRow("quote mode 0") << "\"" << 0 << "\"";
        // Modes 2 and -1 return the text unchanged.
        QTest::newRow("mode 2 returns its input") << "Data Source=x;" << 2 << "Data Source=x;";
        QTest::newRow("mode -1 returns its input") << "abc" << -1 << "abc";
        QTest::newRow("empty text") << "" << 0 << "";
    }
    void scrambleFixedPoints()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(ScrambleString(text, mode, 1), expected);
    }

    void scrambleTableIsAPermutation()
    {
        // Table 1 must be a permutation of codes 35 to 126: 92 entries, all in range, and a
        // 92-element set shows that no code repeats.
        const QString table = ScrambleTable(1);
        QCOMPARE(table.size(), 92);
        QSet<QChar> seen;
        for (QChar c : table) {
            QVERIFY(c.unicode() >= 35 && c.unicode() <= 126);
            seen.insert(c);
        }
        QCOMPARE(seen.size(), 92);
        // Scrambling changes the text at all.
        QVERIFY(ScrambleString("Version", ScrambleEncode, 1) != "Version");
    }

    void normalizeBool_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        // Any nonzero value becomes -1 and 0 stays 0.
        QTest::newRow("1") << 1 << -1;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("-1") << -1 << -1;
        QTest::newRow("7") << 7 << -1;
    }
    void normalizeBool()
    {
        QFETCH(int, value);
        QFETCH(int, expected);
        QCOMPARE(int(NormalizeBool(qint16(value))), expected);
    }

    void storedDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        // ISO text, with or without a time, and month-first text with one- or two-digit parts all
        // convert.
        QTest::newRow("iso") << "2024-03-07" << QDate(2024, 3, 7);
        QTest::newRow("iso with time") << "2024-03-07 00:00:00" << QDate(2024, 3, 7);
        QTest::newRow("regional") << "03/07/2024" << QDate(2024, 3, 7);
        QTest::newRow("regional, short parts") << "3/7/2024" << QDate(2024, 3, 7);
        // Read month-first, 31/12 has no month 31, so the result is VbZeroDate, as it is for
        // unreadable text.
        QTest::newRow("day first is no date") << "31/12/2024" << VbZeroDate();
        QTest::newRow("unreadable") << "next tuesday" << VbZeroDate();
    }
    void storedDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(TextToDate(text), expected);
    }

    void readsTheRowByPosition()
    {
        QMap<int, QString> plain = minimalRow();
        plain.insert(3, "2.03.0003");
        plain.insert(6, "2");
        plain.insert(7, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/x/ZorvaksDB.mdb;Mode=ReadWrite");
        // "True" converts to the boolean -1 in gINIOpt3.
        plain.insert(11, "True");
        plain.insert(17, "14");
        plain.insert(18, "2024-12-31");
        // "1" is normalized to -1.
        plain.insert(19, "1");
        plain.insert(25, "/dev/sr0");
        plain.insert(34, "Zorvaks");
        // Position 0 is NotUsed in the column table, so its text is never converted and cannot
        // raise an error.
        plain.insert(0, "not used: never converted");
        readRow(scrambledRow(plain));

        QCOMPARE(gINIVersion, "2.03.0003");
        QCOMPARE(gINIProviderIndex, qint16(2));
        // The connection string comes back exactly after descrambling.
        QCOMPARE(gINIdbConnect, plain.value(7));
        QCOMPARE(gINIOpt3, qint16(-1));
        QCOMPARE(gINIInterval, qint16(14));
        QCOMPARE(gINILastDate, QDate(2024, 12, 31));
        QCOMPARE(gINIIsServerProduct, qint16(-1));
        QCOMPARE(gINIUField0, "/dev/sr0");
        QCOMPARE(gINIProductFamily, "Zorvaks");
    }

    void emptyAndNullValuesKeepTheSetting()
    {
        gINIdbConnect = "kept";
        gINIProviderIndex = 3;
        gINIWebsite = "kept";
        gINILastDate = QDate(2020, 1, 1);
        gINIIsServerProduct = -1;
        gINIVersion = "old";
        gINIUField1 = "old";
        QMap<int, QString> plain = minimalRow();
        // Empty text at these positions keeps the current setting, including the connection,
        // provider, web address and date settings.
        for (int pos : {6, 7, 13, 14, 15, 16, 18})
            plain.insert(pos, "");
        // The version at position 3 is always read, so empty text sets it to empty.
        plain.insert(3, ""); // always read: becomes empty
        StoredRow row = scrambledRow(plain);
        // A Null at position 26 also keeps the setting, gINIUField1.
        row.insert(26, QVariant()); // Null: kept

        readRow(row);
        QCOMPARE(gINIdbConnect, "kept");
        QCOMPARE(gINIProviderIndex, qint16(3));
        QCOMPARE(gINIWebsite, "kept");
        QCOMPARE(gINILastDate, QDate(2020, 1, 1));
        QCOMPARE(gINIIsServerProduct, qint16(-1));
        QCOMPARE(gINIVersion, QString());
        QCOMPARE(gINIUField1, "old");
    }

    void unconvertibleValuesAreErrors_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        // Empty text at a numeric or boolean position that is always read, or words where a number
        // is needed, raise VbError 13.
        QTest::newRow("empty interval") << 17 << "";
        QTest::newRow("empty boolean") << 8 << "";
        QTest::newRow("empty IsServerProduct") << 19 << "";
        QTest::newRow("word in a boolean") << 21 << "yes";
        QTest::newRow("letters in ProviderIndex") << 6 << "two";
    }
    void unconvertibleValuesAreErrors()
    {
        QFETCH(int, position);
        QFETCH(QString, text);
        QMap<int, QString> plain = minimalRow();
        plain.insert(position, text);
        try {
            readRow(scrambledRow(plain));
            QFAIL("no error");
        } catch (const VbError &e) {
            QCOMPARE(e.number(), 13);
        }
    }

    void readsINIFileByName()
    {
        // ReadINIFileRow reads by column name; an unknown name throws ItemNotFound, as a
        // collection lookup does.
        QVariantMap row{{"Version", "1.00.0001"},
                        {"ProviderIndex", 2},
                        {"dbConnect", "DSN=x;"},
                        {"Opt0", 0},
                        {"Opt3", 1},
                        {"Website", "https://a.example/"},
                        {"WebName", "A"},
                        {"TechSupportEmail", "s@a.example"},
                        {"MDACVersion", QVariant()},
                        {"Interval", 7},
                        {"LastDate", QDate(2023, 5, 6)}};
        // Set beforehand to show that a missing later column leaves the setting as it was.
        gINIUOpt2 = -1;
        // No columns after LastDate.
        ReadINIFileRow([&](const QString &column) -> QVariant {
            if (!row.contains(column))
                throw VbError(VbErr::ItemNotFound, "Item not found in this collection.");
            return row.value(column);
        });
        QCOMPARE(gINIVersion, "1.00.0001");
        QCOMPARE(gINIProviderIndex, qint16(2));
        // Opt3 stored as 1 is normalized to -1.
        QCOMPARE(gINIOpt3, qint16(-1));
        QCOMPARE(gINIInterval, qint16(7));
        QCOMPARE(gINILastDate, QDate(2023, 5, 6));
        // A Null MDACVersion reads as an empty string.
        QCOMPARE(gINIMDACVersion, QString());
        QCOMPARE(gINIUOpt2, qint16(-1));
        // gINIWebSite2 stays at its reset value because its column is missing.
        QCOMPARE(gINIWebSite2, QString());
    }

    void missingEarlyINIFileColumnIsAnError()
    {
        try {
            // Interval comes before LastDate, so its absence is not tolerated and ItemNotFound
            // propagates out of ReadINIFileRow.
            ReadINIFileRow([](const QString &column) -> QVariant {
                if (column == "Interval")
                    throw VbError(VbErr::ItemNotFound, "Item not found in this collection.");
                return column == "Version" || column == "dbConnect" ? QVariant("x") : QVariant(0);
            });
            QFAIL("no error");
        } catch (const VbError &e) {
            QCOMPARE(e.number(), VbErr::ItemNotFound);
        }
    }

    void groupValues_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("positions");
        // INIGroupValues gives the row positions a group writes. Options take 8 plus the item, so
        // option 3 is position 11, and only items with a setting produce a position.
        QTest::newRow("connection") << 1 << 0 << QList<int>{6, 7};
        QTest::newRow("option 0") << 2 << 0 << QList<int>{8};
        QTest::newRow("option 3") << 2 << 3 << QList<int>{11};
        QTest::newRow("option 1 has no setting") << 2 << 1 << QList<int>{};
        QTest::newRow("option 4 is out of range") << 2 << 4 << QList<int>{};
        QTest::newRow("update check") << 4 << 0 << QList<int>{17, 18};
        QTest::newRow("web addresses") << 34 << 0 << QList<int>{13, 14, 15};
        // User options take 21 plus the item, so item 2 is 23. User fields take 25 plus the item,
        // and -1 gives nothing.
        QTest::newRow("user option 2") << 64 << 2 << QList<int>{23};
        QTest::newRow("user field 0") << 128 << 0 << QList<int>{25};
        QTest::newRow("user field -1") << 128 << -1 << QList<int>{};
        // Group numbers are matched whole: 3 writes nothing though it is 1+2, and 32 writes
        // nothing though 34 writes the web addresses.
        QTest::newRow("group 3 (a sum)") << 3 << 0 << QList<int>{};
        QTest::newRow("group 32") << 32 << 0 << QList<int>{};
    }
    void groupValues()
    {
        QFETCH(int, group);
        QFETCH(int, item);
        QFETCH(QList<int>, positions);
        QList<int> written;
        for (const INIWrite &w : INIGroupValues(group, item, false))
            written << w.position;
        QCOMPARE(written, positions);
    }

    void storedForms()
    {
        // 1 is stored in its normalized form "-1".
        gINIOpt3 = 1;
        gINIProviderIndex = 2;
        gINIdbConnect = "";
        gINIInterval = 30;
        gINILastDate = QDate(2025, 2, 3);
        // Row values are scrambled text, so the expectations are scrambled the same way.
        const auto scrambled = [](const QString &plain) { return QVariant(ScrambleString(plain, ScrambleEncode, 1)); };

        QCOMPARE(INIGroupValues(INIGroupOptions, 3, false).first().value, scrambled("-1"));
        const auto connection = INIGroupValues(INIGroupConnection, 0, false);
        QCOMPARE(connection.at(0).value, scrambled("2"));
        // An empty connection string is still written, as scrambled empty text.
        QCOMPARE(connection.at(1).value, scrambled(""));
        const auto update = INIGroupValues(INIGroupUpdateCheck, 0, false);
        // Dates are stored as ISO text.
        QCOMPARE(update.at(1).value, scrambled("2025-02-03"));

        // INIFile: by name, plain typed values.
        const auto plain = INIGroupValues(INIGroupUpdateCheck, 0, true);
        QCOMPARE(plain.at(0).column, "Interval");
        QCOMPARE(plain.at(0).value, QVariant(30));
        QCOMPARE(plain.at(1).column, "LastDate");
        QCOMPARE(plain.at(1).value, QVariant(QDate(2025, 2, 3)));
        QCOMPARE(INIGroupValues(INIGroupOptions, 3, true).first().value, QVariant(-1));
    }

    void savedValuesReadBack()
    {
        gINIOpt3 = 1;
        gINILastDate = QDate(2025, 2, 3);
        gINIInterval = 9;
        StoredRow row = scrambledRow(minimalRow());
        // Item 3 selects option 3 and is also passed to the update-check group, whose values come
        // back below as well.
        for (int group : {INIGroupOptions, INIGroupUpdateCheck})
            for (const INIWrite &w : INIGroupValues(group, 3, false))
                row.insert(w.position, w.value);
        // Clears the settings so that the values read back can only come from the row.
        ResetSettingsRow();
        readRow(row);
        QCOMPARE(gINIOpt3, qint16(-1));
        QCOMPARE(gINILastDate, QDate(2025, 2, 3));
        QCOMPARE(gINIInterval, qint16(9));
    }

    // The literal scrambled texts of the delivered file must read back through the program's table.
    void deliveredRowReads()
    {
        const QString file = test::TestProgramFolder::deliveredDir() + "/zorvaks.CFG";
        QVERIFY(QFile::exists(file));
        // The delivered file must not be readable by group or others.
        QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "delivered");
            db.setDatabaseName(file);
            // Opened read-only under its own connection name, so the delivered file cannot be
            // changed.
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            QVERIFY(db.open());
            QSqlQuery query("SELECT * FROM INI", db);
            QVERIFY(query.next());
            // The table must have exactly the number of columns that the program expects.
            QCOMPARE(query.record().count(), INIColumnCount);
            readRow([&] {
                StoredRow row;
                for (int i = 0; i < INIColumnCount; ++i)
                    row.insert(i, query.value(i));
                return row;
            }());
            // Exactly one supported provider, whose ID is 2.
            QSqlQuery providers("SELECT ID FROM DataProviders WHERE IsSupported = -1", db);
            QVERIFY(providers.next());
            QCOMPARE(providers.value(0).toInt(), 2);
            QVERIFY(!providers.next());
        }
        // Removed only after the block ends, so that db and both queries are destroyed first and
        // the connection is no longer in use.
        QSqlDatabase::removeDatabase("delivered");
        QCOMPARE(gINIVersion, "2.03.0003");
        QCOMPARE(gINIdbConnect, QString());
        QCOMPARE(gINIInterval, qint16(30));
        QCOMPARE(gINIOpt3, qint16(0));
        QCOMPARE(gINITechSupportEmail, "support@tolviworks.example");
        QCOMPARE(gINIProductFamily, "Zorvaks Collection");
    }

    void columnTable()
    {
        // Fills gINIColumns with the name and type of each position.
        LoadINIFileArrays();
        QCOMPARE(gINIColumns[7].name, "dbConnect");
        QCOMPARE(gINIColumns[18].type, INIType::Date);
        QCOMPARE(gINIColumns[0].type, INIType::NotUsed);
        QCOMPARE(gINIColumns[34].name, "ProductFamily");
    }
};

ZV_TEST_GUILESS_MAIN(TestSettingsRow)
#include "tst_settingsrow.moc"
