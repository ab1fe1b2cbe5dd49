/*
 * Exercises media playback through an MciControl, using short WAV files written on the fly into
 * temporary folders. It checks that a file given by full or relative path plays to a success
 * notice, and that unplayable input ends each Play with exactly one failure notice. While a hung
 * sound output holds the connection, every command must still return within a bound. A new file
 * must abort the one playing, and the music folder is worked out from a setting, a scanned path or
 * the XDG user-dirs file. A QSignalSpy on Done collects the notices in order, and each test reads
 * its notify code from the first signal argument.
 */
#include "framework/playback.h"
#include "hungsoundserver.h"
#include "platform/mcicontrol.h"
#include "testmain.h"
#include "workingfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <memory>
#include <optional>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// A mono 16-bit PCM WAV file of a quiet tone.
void writeWav(const QString &path, int milliseconds)
{
    // The tone is mono at 8000 samples per second. The sample count is rate times milliseconds
    // over 1000, so 300 ms gives 2400 samples and 4800 data bytes.
    const quint32 rate = 8000;
    const quint32 samples = rate * quint32(milliseconds) / 1000;
    QByteArray data;
    for (quint32 i = 0; i < samples; ++i) {
        // The sign flips every 8 samples, giving a square wave with a 16-sample period. At 8000 Hz
        // that is 500 Hz, with an amplitude of 2000 out of 32767.
        const qint16 value = qint16((i / 8) % 2 ? 2000 : -2000);
        data.append(reinterpret_cast<const char *>(&value), 2);
    }
    QByteArray wav;
    // RIFF fields are little-endian, so each integer is converted before its bytes are appended.
    // On a little-endian host the conversion changes nothing.
    auto u32 = [&wav](quint32 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char *>(&v), 4);
    };
    auto u16 = [&wav](quint16 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char *>(&v), 2);
    };
    wav.append("RIFF");
    // The RIFF size counts everything after this field. That is 4 bytes for "WAVE", 8 for the fmt
    // header, 16 for the fmt body and 8 for the data header, which makes 36, plus the samples.
    u32(36 + quint32(data.size()));
    wav.append("WAVEfmt ");
    // The fmt body is 16 bytes long for PCM. It is followed by format 1 (PCM) and one channel.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // The byte rate is the sample rate times the block align of 2 bytes per mono 16-bit sample, so
    // 16000. The block align of 2 and the 16 bits per sample follow.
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

// Far above what a command takes, far below what a hung output holds it (half a minute and more).
constexpr qint64 CommandBoundMs = 3000;

} // namespace

using Commands = QStringList;

class TestPlayback : public QObject {
    Q_OBJECT
private slots:
    void playsToTheCompletionNotice_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::newRow("full path") << false;
        // A file found from the working folder (no music folder set up) plays all the same.
        QTest::newRow("relative to the working folder") << true;
    }
    void playsToTheCompletionNotice()
    {
        QFETCH(bool, relative);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("Album"));
        const QString name = QStringLiteral("Album/01 Track.wav");
        writeWav(dir.filePath(name), 300);
        // Sets the temporary folder up as the working folder, and the relative name "Album/01
        // Track.wav" is found from there.
        WorkingFolder working(dir.path());
        const QString file = relative ? name : dir.filePath(name);
        MciControl control;
        QSignalSpy done(&control, &MciControl::Done);
        PlayMediaFile(control, file);
        // Playing starts at once: the mode is already Playing when the call returns, before any
        // event loop has run.
        QCOMPARE(control.Mode(), int(MciControl::ModePlaying));
        // The file lasts 300 ms, and the 10-second wait leaves room for slow machines.
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().first().toInt(), int(MciControl::NotifySuccessful));
        // FileName keeps the path exactly as it was handed over, whether relative or full.
        QCOMPARE(control.FileName, file);
    }

    // What cannot be played ends the play with the failure notice, and so does a Play given again
    // to the same file: the player is not left playing nothing.
    void aFailedPlayIsNoticed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The file does not exist: nothing is written for this row.
        QTest::newRow("missing file") << "01 Gone.mp3" << QByteArray();
        // What the track player hands on for a track without a file.
        QTest::newRow("folder") << "" << QByteArray();
        QTest::newRow("not a sound file") << "01 Notes.mp3" << QByteArray("These are no sounds.\n");
    }
    void aFailedPlayIsNoticed()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        // Only the "not a sound file" row writes anything to disk.
        if (!content.isEmpty()) {
            QFile written(file);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write(content);
        }
        MciControl control;
        QSignalSpy done(&control, &MciControl::Done);
        PlayMediaFile(control, file);
        QVERIFY(done.wait(10000));
        // takeFirst removes each notice, so the second Play's notice is checked on its own and the
        // final size check sees only extra notices.
        QCOMPARE(done.takeFirst().first().toInt(), int(MciControl::NotifyFailure));
        QCOMPARE(control.Mode(), int(MciControl::ModeStopped));
        QVERIFY(!control.ErrorMessage().isEmpty());

        // Play pressed again (the button's own Play on the open file).
        control.Command(QStringLiteral("Play"));
        QVERIFY(done.wait(10000));
        QCOMPARE(done.takeFirst().first().toInt(), int(MciControl::NotifyFailure));
        QCOMPARE(control.Mode(), int(MciControl::ModeStopped));
        QVERIFY(!control.ErrorMessage().isEmpty());
        // One notice per play.
        QTest::qWait(200);
        QCOMPARE(done.size(), 0);
    }

    // A sound output that takes the connection and never answers: each command returns at once,
    // whatever the output holds, and once the output lets go the last command is carried out.
    void commandsBesideAHungOutput_data()
    {
        // In each row, "End" destroys the control and "PlayFile" plays the second file through
        // PlayMediaFile. Any other name sets FileName to the second file and sends that command.
        // playsOn marks rows whose last command leaves a play that must finish once the output
        // lets go.
        QTest::addColumn<Commands>("commands");
        QTest::addColumn<bool>("playsOn");
        QTest::newRow("stop") << Commands{"Stop"} << false;
        QTest::newRow("close") << Commands{"Close"} << false;
        QTest::newRow("pause") << Commands{"Pause", "Stop"} << false;
        QTest::newRow("open another file") << Commands{"Open"} << false;
        QTest::newRow("stop, play again") << Commands{"Stop", "Play"} << true;
        // Three plays in a row each replace the previous one while the output is still held.
        QTest::newRow("another file played") << Commands{"PlayFile", "PlayFile", "PlayFile"} << true;
        QTest::newRow("the control goes") << Commands{"End"} << false;
    }
    void commandsBesideAHungOutput()
    {
        QFETCH(Commands, commands);
        QFETCH(bool, playsOn);
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("01 One.wav"));
        const QString second = dir.filePath(QStringLiteral("02 Two.wav"));
        writeWav(first, 300);
        writeWav(second, 300);
        // Held in an optional so that reset() can destroy the server mid-test, which ends the
        // connection the output waits on.
        std::optional<HungSoundServer> output(std::in_place);
        // When the server cannot be set up, error() is non-empty and the test is skipped instead
        // of failing.
        if (!output->error().isEmpty())
            QSKIP(qPrintable(output->error()));

        // Held in a unique_ptr so that "End" can destroy the control while the output hangs. The
        // destructor is then timed like any other command.
        auto control = std::make_unique<MciControl>();
        QSignalSpy done(control.get(), &MciControl::Done);
        QElapsedTimer taken;
        taken.start();
        PlayMediaFile(*control, first);
        // Even the first play must return within the 3000 ms bound, although the output it
        // connects to never answers.
        QVERIFY2(taken.elapsed() < CommandBoundMs, qPrintable(QString::number(taken.elapsed())));
        // The output is waiting on the server.
        QTRY_VERIFY_WITH_TIMEOUT(output->connections() > 0, 10000);
        for (const QString &command : commands) {
            taken.restart();
            if (command == u"End")
                control.reset();
            else if (command == u"PlayFile")
                PlayMediaFile(*control, second);
            else {
                // Every plain command acts on the second file's name, so "Open" opens a file other
                // than the one being played.
                control->FileName = second;
                control->Command(command);
            }
            // Each command, including destroying the control, must come back within the bound. The
            // failure text names the command and the time it took.
            QVERIFY2(taken.elapsed() < CommandBoundMs,
                     qPrintable(QStringLiteral("%1 took %2 ms").arg(command).arg(taken.elapsed())));
        }
        // Rows that end stopped, closed, paused-then-stopped or destroyed leave nothing to finish.
        if (!playsOn)
            return;
        // The server goes, and with it the connection the output waited on.
        done.clear();
        output.reset();
        // Allows up to 60 s, since the output may hold on for half a minute or more before it sees
        // the lost connection.
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 60000);
        // The last play then ends normally and leaves the control stopped.
        QCOMPARE(done.first().first().toInt(), int(MciControl::NotifySuccessful));
        QCOMPARE(control->Mode(), int(MciControl::ModeStopped));
    }

    void aNewFileReplacesThePlayingOne()
    {
        QTemporaryDir dir;
        const QString longTrack = dir.filePath(QStringLiteral("long.wav"));
        const QString shortTrack = dir.filePath(QStringLiteral("short.wav"));
        // The 20-second track cannot finish on its own during the test, while the 200 ms one ends
        // quickly.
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
        // This is the short file's own completion, which follows the abort.
        QVERIFY(done.wait(10000));
        QCOMPARE(done.takeFirst().first().toInt(), int(MciControl::NotifySuccessful));
        // After a finished file (stopped but open) the next one plays as well.
        QCOMPARE(control.Mode(), int(MciControl::ModeStopped));
        // A file that has finished leaves the control stopped with the file still open, and
        // playing again from that state must still succeed.
        PlayMediaFile(control, shortTrack);
        QVERIFY(done.wait(10000));
        QCOMPARE(done.takeFirst().first().toInt(), int(MciControl::NotifySuccessful));
    }

    void musicFolder_data()
    {
        QTest::addColumn<QString>("musicDir");
        QTest::addColumn<QString>("scanFolder");
        QTest::addColumn<QString>("expected");
        // A music folder that is set wins over the scan folder and gets a trailing slash added.
        QTest::newRow("music dir gets its slash") << "/home/ann/Music"
                                                  << "/mnt/x/My Music/A/B"
                                                  << "/home/ann/Music/";
        QTest::newRow("music dir kept") << "/home/ann/Music/"
                                        << ""
                                        << "/home/ann/Music/";
        // With no music folder set, a scan path below a "My Music" component is cut back to that
        // component, matched in any case.
        QTest::newRow("scan below my music") << ""
                                             << "/mnt/win/Users/ann/My Music/Artist/Album"
                                             << "/mnt/win/Users/ann/My Music/";
        QTest::newRow("scan my music any case") << ""
                                                << "/data/my music/Artist"
                                                << "/data/my music/";
        QTest::newRow("scan ends in my music") << ""
                                               << "/data/My Music"
                                               << "/data/My Music/";
        // Without such a component, the scan folder itself is used with a slash added.
        QTest::newRow("scan without my music") << ""
                                               << "/srv/audio/rips"
                                               << "/srv/audio/rips/";
        // Only a whole path component counts, so "Not My Musical" does not match.
        QTest::newRow("part of a name is no my music") << ""
                                                       << "/srv/Not My Musical/x"
                                                       << "/srv/Not My Musical/x/";
        // When both are empty the result is empty, and no slash is added.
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
        // HOME and XDG_CONFIG_HOME point at a temporary home, so GetMyMusicDirectory sees only the
        // files written here. The saved values are put back at the end.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
        QDir(home.path()).mkpath(QStringLiteral(".config"));
        QDir(home.path()).mkpath(QStringLiteral("Audio/Rips"));

        // No setting and no music folder: nothing is known.
        QCOMPARE(GetMyMusicDirectory(), QString());

        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        // The music entry uses $HOME, which has to be expanded to the temporary home, and the
        // result gets a trailing slash.
        dirs.write("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                   "XDG_MUSIC_DIR=\"$HOME/Audio/Rips\"\n");
        dirs.close();
        QCOMPARE(GetMyMusicDirectory(), home.path() + QStringLiteral("/Audio/Rips/"));

        qputenv("HOME", savedHome);
        // A config variable that was unset before is removed again rather than left empty.
        if (savedConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }
};

ZV_TEST_MAIN(TestPlayback)
#include "tst_playback.moc"
