#include "framework/playback.h"
#include "platform/mcicontrol.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

using namespace zorvaks;

namespace {

// A mono 16-bit PCM WAV file of a quiet tone.
void writeWav(const QString &path, int milliseconds)
{
    const quint32 rate = 8000;
    const quint32 samples = rate * quint32(milliseconds) / 1000;
    QByteArray data;
    for (quint32 i = 0; i < samples; ++i) {
        const qint16 value = qint16((i / 8) % 2 ? 2000 : -2000);
        data.append(reinterpret_cast<const char *>(&value), 2);
    }
    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char *>(&v), 4);
    };
    auto u16 = [&wav](quint16 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char *>(&v), 2);
    };
    wav.append("RIFF");
    u32(36 + quint32(data.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(data.size()));
    wav.append(data);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(wav);
}

} // namespace

class TestPlayback : public QObject {
    Q_OBJECT
private slots:
    void playsToTheCompletionNotice()
    {
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("01 Track.wav"));
        writeWav(wav, 300);
        MciControl control;
        QSignalSpy done(&control, &MciControl::Done);
        PlayMediaFile(control, wav);
        QCOMPARE(control.Mode(), int(MciControl::ModePlaying));
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().first().toInt(), int(MciControl::NotifySuccessful));
        QCOMPARE(control.FileName, wav);
    }

    void aNewFileReplacesThePlayingOne()
    {
        QTemporaryDir dir;
        const QString longTrack = dir.filePath(QStringLiteral("long.wav"));
        const QString shortTrack = dir.filePath(QStringLiteral("short.wav"));
        writeWav(longTrack, 20000);
        writeWav(shortTrack, 200);
        MciControl control;
        QSignalSpy done(&control, &MciControl::Done);
        PlayMediaFile(control, longTrack);
        // Replaced once it is really under way.
        QTRY_VERIFY_WITH_TIMEOUT(control.Position() > 0, 10000);
        PlayMediaFile(control, shortTrack);
        // The long track was stopped, not played out.
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.takeFirst().first().toInt(), int(MciControl::NotifyAborted));
        QVERIFY(done.wait(10000));
        QCOMPARE(done.takeFirst().first().toInt(), int(MciControl::NotifySuccessful));
        // After a finished file (stopped but open) the next one plays as well.
        QCOMPARE(control.Mode(), int(MciControl::ModeStopped));
        PlayMediaFile(control, shortTrack);
        QVERIFY(done.wait(10000));
        QCOMPARE(done.takeFirst().first().toInt(), int(MciControl::NotifySuccessful));
    }

    void musicFolder_data()
    {
        QTest::addColumn<QString>("musicDir");
        QTest::addColumn<QString>("scanFolder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("music dir gets its slash") << "/home/ann/Music"
                                                  << "/mnt/x/My Music/A/B"
                                                  << "/home/ann/Music/";
        QTest::newRow("music dir kept") << "/home/ann/Music/"
                                        << ""
                                        << "/home/ann/Music/";
        QTest::newRow("scan below my music") << ""
                                             << "/mnt/win/Users/ann/My Music/Artist/Album"
                                             << "/mnt/win/Users/ann/My Music/";
        QTest::newRow("scan my music any case") << ""
                                                << "/data/my music/Artist"
                                                << "/data/my music/";
        QTest::newRow("scan ends in my music") << ""
                                               << "/data/My Music"
                                               << "/data/My Music/";
        QTest::newRow("scan without my music") << ""
                                               << "/srv/audio/rips"
                                               << "/srv/audio/rips/";
        QTest::newRow("part of a name is no my music") << ""
                                                       << "/srv/Not My Musical/x"
                                                       << "/srv/Not My Musical/x/";
        QTest::newRow("none") << ""
                              << ""
                              << "";
    }
    void musicFolder()
    {
        QFETCH(QString, musicDir);
        QFETCH(QString, scanFolder);
        QFETCH(QString, expected);
        QCOMPARE(MusicFolderFrom(musicDir, scanFolder), expected);
    }

    void musicFolderFromUserDirs()
    {
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
        QDir(home.path()).mkpath(QStringLiteral(".config"));
        QDir(home.path()).mkpath(QStringLiteral("Audio/Rips"));

        // No setting and no music folder: nothing is known.
        QCOMPARE(GetMyMusicDirectory(), QString());

        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "XDG_MUSIC_DIR=\"$HOME/Audio/Rips\"\n");
        dirs.close();
        QCOMPARE(GetMyMusicDirectory(), home.path() + QStringLiteral("/Audio/Rips/"));

        qputenv("HOME", savedHome);
        if (savedConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }
};

ZV_TEST_MAIN(TestPlayback)
#include "tst_playback.moc"
