/*
 * Checks the reading of a disc page in raw freedb form: splitting disc text into artist and title,
 * the shape of a disc identifier, finding entries whose Disc-ID matches, reading one entry's
 * fields and track lines, reading a leading number, and converting track times. The page and entry
 * helpers build the page line by line, so each test controls exactly what the parser sees.
 * FindMatchingEntries returns positions into the page text, and ReadFreedbEntry starts reading
 * from such a position. Some tests instead find the position of the entry's Disc: line with
 * indexOf.
 */
#include "disclookup/freedbpage.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

namespace {
// A page as the disc page request answers it: some HTML, the marker, then raw entries.
QString page(const QStringList &lines, const QString &marker = QStringLiteral("<!-- FREEDB RAW DATA -->"))
{
    // Lines end in CRLF, and the marker stands on its own line ahead of the first entry; the
    // LF-only case in pagesWithoutEntries replaces these endings.
    return QStringLiteral("<html><body><pre>\r\n") + marker + QStringLiteral("\r\n") +
           lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</pre></body></html>");
}

// When announced is zero or more, it replaces the Tracks: value, so a test can announce more or
// fewer tracks than it supplies; the default of -1 gives tracks.size().
QStringList entry(const QString &disc, const QString &discId, const QStringList &tracks, int announced = -1)
{
    // readsTheEntry compares against these fixed Total Time, Year and Category values.
    QStringList lines{QStringLiteral("Disc: ") + disc,
                      QStringLiteral("Tracks: %1").arg(announced < 0 ? tracks.size() : announced),
                      QStringLiteral("Total Time: 41:07"),
                      QStringLiteral("Year: 1998"),
                      QStringLiteral("Category: rock"),
                      QStringLiteral("Disc-ID: ") + discId};
    // Track numbers start at 1, so {"3:45; Song"} gives the line "Track 1: 3:45; Song".
    for (int i = 0; i < tracks.size(); ++i)
        lines << QStringLiteral("Track %1: %2").arg(i + 1).arg(tracks.at(i));
    // The trailing empty string leaves a blank line after the entry, which keeps it apart from the
    // next entry once the lines are joined.
    return lines << QString();
}
} // namespace

class TestFreedbPage : public QObject {
    Q_OBJECT

private slots:
    void artistAndTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::newRow("usual form") << "Various / Hits"
                                    << "Various"
                                    << "Hits";
        QTest::newRow("no blank after slash") << "Band/Song"
                                              << "Band"
                                              << "ong";
        // With no slash, the artist is empty and the title is the whole text with its spaces kept.
        QTest::newRow("no slash, untrimmed") << " Hits "
                                             << ""
                                             << " Hits ";
        QTest::newRow("first slash splits") << "AC/DC / Live"
                                            << "AC"
                                            << "C / Live";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    // Each row checks both getArtist and getTitle against the same text.
    void artistAndTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QCOMPARE(getArtist(text), artist);
        QCOMPARE(getTitle(text), title);
    }

    void discIdForm_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("valid");
        // Hex case does not matter; only exactly eight hex characters are accepted.
        QTest::newRow("lower hex") << "9a0b8c0c" << true;
        QTest::newRow("upper hex") << "9A0B8C0C" << true;
        QTest::newRow("seven digits") << "9a0b8c0" << false;
        QTest::newRow("nine digits") << "9a0b8c0c1" << false;
        QTest::newRow("not hex") << "9a0b8c0g" << false;
        // This is eight characters long but holds characters that are not hex, so it is refused.
        QTest::newRow("query text") << "1&x=2abc" << false;
        // A leading blank counts as one of the eight characters and is not hex.
        QTest::newRow("blank") << " 9a0b8c0" << false;
    }
    void discIdForm()
    {
        QFETCH(QString, id);
        QFETCH(bool, valid);
        QCOMPARE(IsFreedbDiscId(id), valid);
    }

    // Only entries with the asked identifier count, wherever they stand; a short entry without
    // its own identifier must not borrow the next entry's.
    void matchingEntries()
    {
        // The page holds five entries: one with another identifier, one with an empty Disc: value
        // but the asked identifier, one short entry with no Disc-ID line, and two matching
        // entries. The first of those has the identifier in upper case and padded with blanks. The
        // marker is given in lower case.
        const QString text = page(
            entry(QStringLiteral("Other / Album"), QStringLiteral("11111111"), {QStringLiteral("1:00; A")}) +
                QStringList{QStringLiteral("Disc: "), QStringLiteral("Disc-ID: 9a0b8c0c"), QString()} +
                QStringList{QStringLiteral("Disc: Short / Entry"), QStringLiteral("Tracks: 1"), QString()} +
                entry(QStringLiteral("Band / First"), QStringLiteral(" 9A0B8C0C "), {QStringLiteral("3:45; Song")}) +
                entry(QStringLiteral("Band / Second"), QStringLiteral("9a0b8c0c"), {QStringLiteral("3:45; Song")}),
            QStringLiteral("<!-- freedb raw data -->"));
        const QVector<FreedbMatch> matches = FindMatchingEntries(text, QStringLiteral("9a0b8c0c"));
        // Two matches mean that an upper-case, blank-padded identifier still matches. The entry
        // with an empty disc text is not counted, and the short entry does not take the following
        // entry's identifier.
        QCOMPARE(matches.size(), 2);
        QCOMPARE(matches.at(0).displayText, QStringLiteral("Band / First"));
        QCOMPARE(matches.at(1).displayText, QStringLiteral("Band / Second"));
        // The position points at the entry's Disc: line, which is the start that ReadFreedbEntry
        // expects.
        QVERIFY(text.mid(matches.at(1).position).startsWith(QStringLiteral("Disc: Band / Second")));
        QVERIFY(FindMatchingEntries(text, QStringLiteral("22222222")).isEmpty());
    }

    void pagesWithoutEntries_data()
    {
        QTest::addColumn<QString>("text");
        const QStringList one = entry(QStringLiteral("Band / Album"), QStringLiteral("9a0b8c0c"), {"3:45; Song"});
        QString lfOnly = page(one);
        // Once CRLF becomes LF, nothing is found, so entries are expected to be split on CRLF.
        lfOnly.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QTest::newRow("LF-only lines") << lfOnly;
        // Without the marker reading starts at the 24th character.
        QTest::newRow("no marker, entry in the first 23 characters")
            << QStringLiteral("Disc: A / B\r\nDisc-ID: 9a0b8c0c\r\n");
        // An empty page gives no matches.
        QTest::newRow("empty page") << QString();
    }
    void pagesWithoutEntries()
    {
        QFETCH(QString, text);
        QVERIFY(FindMatchingEntries(text, QStringLiteral("9a0b8c0c")).isEmpty());
    }

    void noMarkerReadsFromTheTwentyFourthCharacter()
    {
        // The 23 filler characters put Disc: at index 23, the 24th character, which is where
        // reading starts when there is no marker. The asked identifier is in upper case.
        const QString text = QStringLiteral("x").repeated(23) + QStringLiteral("Disc: A / B\r\nDisc-ID: 9a0b8c0c\r\n");
        QCOMPARE(FindMatchingEntries(text, QStringLiteral("9A0B8C0C")).size(), 1);
    }

    void atMostTenMatches()
    {
        QStringList lines;
        // Twelve matching entries are numbered 0 to 11; only the first ten are kept, so the last
        // one kept is Take 9.
        for (int i = 0; i < 12; ++i)
            lines << entry(QStringLiteral("Band / Take %1").arg(i), QStringLiteral("9a0b8c0c"), {"1:00; A"});
        const QVector<FreedbMatch> matches = FindMatchingEntries(page(lines), QStringLiteral("9a0b8c0c"));
        QCOMPARE(matches.size(), MaxFreedbEntries);
        QCOMPARE(matches.last().displayText, QStringLiteral("Band / Take 9"));
    }

    void readsTheEntry()
    {
        // The Disc-ID has a trailing blank. The second track has blanks around its time and text,
        // and the third track's text holds a further colon and semicolon.
        const QString text = page(entry(QStringLiteral("Various / Hits"), QStringLiteral("9a0b8c0c "),
                                        {QStringLiteral("3:45; Song"), QStringLiteral(" 12:05 ;Singer / Tune "),
                                         QStringLiteral("4:00; Last: Part; Two")}));
        const FreedbEntry e =
            ReadFreedbEntry(text, FindMatchingEntries(text, QStringLiteral("9A0B8C0C")).at(0).position);
        QCOMPARE(e.disc, QStringLiteral("Various / Hits"));
        // The Tracks: value is kept as text and also read as the number in trackCount.
        QCOMPARE(e.tracks, QStringLiteral("3"));
        QCOMPARE(e.trackCount, 3);
        QCOMPARE(e.totalTime, QStringLiteral("41:07"));
        QCOMPARE(e.year, QStringLiteral("1998"));
        QCOMPARE(e.category, QStringLiteral("rock"));
        // discId keeps the trailing blank as read, even though matching ignored it.
        QCOMPARE(e.discId, QStringLiteral("9a0b8c0c "));
        QCOMPARE(e.trackLines.size(), 3);
        QCOMPARE(e.trackLines.at(0).time, QStringLiteral("3:45"));
        QCOMPARE(e.trackLines.at(0).text, QStringLiteral("Song"));
        QCOMPARE(e.trackLines.at(1).time, QStringLiteral("12:05"));
        // Time and text are trimmed and split at the first semicolon, so "Last: Part; Two" keeps
        // its later colon and semicolon.
        QCOMPARE(e.trackLines.at(1).text, QStringLiteral("Singer / Tune"));
        QCOMPARE(e.trackLines.at(2).text, QStringLiteral("Last: Part; Two"));
    }

    // The announced count limits the lines read; fewer lines give what is there, and reading never
    // runs on into the next entry.
    void trackLines_data()
    {
        QTest::addColumn<int>("announced");
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("read");
        QTest::newRow("as announced") << 12 << 12 << 12;
        QTest::newRow("fewer present") << 12 << 10 << 10;
        QTest::newRow("more present") << 12 << 14 << 12;
        // Tracks: 0 reads no lines even though three are present.
        QTest::newRow("none announced") << 0 << 3 << 0;
    }
    void trackLines()
    {
        QFETCH(int, announced);
        QFETCH(int, present);
        QFETCH(int, read);
        QStringList tracks;
        for (int i = 0; i < present; ++i)
            tracks << QStringLiteral("3:0%1; Song %1").arg(i % 10);
        const QString text = page(
            entry(QStringLiteral("Band / Album"), QStringLiteral("9a0b8c0c"), tracks, announced) +
            entry(QStringLiteral("Next / Album"), QStringLiteral("11111111"), {"1:00; Not mine", "1:00; Nor this"}));
        const FreedbEntry e = ReadFreedbEntry(text, text.indexOf(QStringLiteral("Disc: Band")));
        // trackCount is the announced number, not the number of lines read.
        QCOMPARE(e.trackCount, announced);
        QCOMPARE(e.trackLines.size(), read);
        for (const FreedbTrack &track : e.trackLines)
            QVERIFY(track.text.startsWith(QStringLiteral("Song")));
    }

    void shortEntryKeepsToItself()
    {
        // The short entry announces two tracks but has none, and it is followed by a full entry.
        // Fields it lacks stay empty rather than being taken from the next entry.
        const QString text =
            page(QStringList{QStringLiteral("Disc: Short / One"), QStringLiteral("Tracks: 2"),
                             QStringLiteral("Disc-ID: 9a0b8c0c"), QString()} +
                 entry(QStringLiteral("Next / Album"), QStringLiteral("11111111"), {"1:00; Not mine"}));
        const FreedbEntry e = ReadFreedbEntry(text, text.indexOf(QStringLiteral("Disc: Short")));
        QCOMPARE(e.trackCount, 2);
        QCOMPARE(e.totalTime, QString());
        QCOMPARE(e.year, QString());
        QCOMPARE(e.category, QString());
        QCOMPARE(e.discId, QStringLiteral("9a0b8c0c"));
        QVERIFY(e.trackLines.isEmpty());
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("number") << "12" << 12;
        // Leading blanks are skipped and reading stops at the first non-digit.
        QTest::newRow("number and text") << " 12 tracks" << 12;
        QTest::newRow("no number") << "twelve" << 0;
        QTest::newRow("empty") << "" << 0;
        // A value too large for 16 bits is capped at 32767.
        QTest::newRow("beyond 16 bits") << "999999999999" << 32767;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(LeadingNumber(text), number);
    }

    void trackTimes_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QVariant>("trackTime");
        QTest::addColumn<QVariant>("newTrackTime");
        const QVariant null;
        // trackTime reads m:ss as hours and minutes, and newTrackTime reads it as minutes and
        // seconds, so "3:45" gives 03:45:00 and 00:03:45.
        QTest::newRow("m:ss") << "3:45" << QVariant("03:45:00") << QVariant("00:03:45");
        QTest::newRow("mm:ss") << "12:05" << QVariant("12:05:00") << QVariant("00:12:05");
        QTest::newRow("23 minutes") << "23:59" << QVariant("23:59:00") << QVariant("00:23:59");
        // 24 cannot be an hour of the day, so trackTime is null while newTrackTime is still set.
        QTest::newRow("24 minutes") << "24:00" << null << QVariant("00:24:00");
        // 75 minutes becomes 1 hour 15 minutes, so the result is 01:15:30.
        QTest::newRow("over an hour") << "75:30" << null << QVariant("01:15:30");
        // Only the first five characters, "3:45.", are read, so the ".27" is dropped.
        QTest::newRow("first five characters") << "3:45.27" << QVariant("03:45:00") << QVariant("00:03:45");
        // Text that is not a time gives null in both fields.
        QTest::newRow("no time") << "abc" << null << null;
        QTest::newRow("empty") << "" << null << null;
    }
    void trackTimes()
    {
        QFETCH(QString, time);
        QFETCH(QVariant, trackTime);
        QFETCH(QVariant, newTrackTime);
        const TrackTimes times = FreedbTrackTimes(time);
        QCOMPARE(times.trackTime, trackTime);
        QCOMPARE(times.newTrackTime, newTrackTime);
    }
};

ZV_TEST_GUILESS_MAIN(TestFreedbPage)
#include "tst_freedbpage.moc"
