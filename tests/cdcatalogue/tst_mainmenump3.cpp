// Ripped MP3 albums on the main window: the track import from generated MP3 files, the question
// for another root, the rip's picture, the MP3 folder row, the MP3 folders window, and the track
// player playing generated files to the end.
#include "cataloguefault.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mp3files.h"
#include "cdcatalogue/trackplayer.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/mainwindow.h"
#include "core/upperlayers.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "hungsoundserver.h"
#include "mainmenufixture.h"
#include "mariadbserver.h"
#include "mp3maker.h"
#include "platform/adodb.h"
#include "platform/mcibuttons.h"
#include "platform/mcicontrol.h"
#include "platform/windowservice.h"
#include "playerchecks.h"
#include "recordings/frmmp3directories.h"
#include "serverfixture.h"
#include "testmain.h"
#include "windowcontrols.h"
#include "workingfolder.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// A music folder that the desktop names as the user's (XDG_MUSIC_DIR), with album folders in it.
class MusicFolder {
public:
    MusicFolder() : m_savedConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir(m_config.path()).mkpath(QStringLiteral("."));
        QFile dirs(m_config.filePath(QStringLiteral("user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_MUSIC_DIR=\"" + m_music.path().toUtf8() + "\"\n");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    ~MusicFolder()
    {
        if (m_savedConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }
    QString root() const { return m_music.path() + u'/'; }
    // Makes a folder below the root and returns its path.
    QString folder(const QString &relative) const
    {
        QDir(m_music.path()).mkpath(relative);
        return m_music.filePath(relative);
    }

private:
    QTemporaryDir m_music;
    QTemporaryDir m_config;
    QByteArray m_savedConfig;
};

void writePicture(const QString &path, Qt::GlobalColor colour)
{
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path, "JPG");
}

} // namespace

class TestMainMenuMP3 : public QObject {
    Q_OBJECT

    std::unique_ptr<MusicFolder> m_music;
    std::unique_ptr<MainMenuFixture> f;

    // One ripped album R100 of the given disc count whose disc folders are given.
    void addRippedAlbum(const QStringList &folders, int discs = 1, const QVariant &upc = QVariant())
    {
        f->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, UPCCode, Title, [Artist/Composer], [#Disks], MP3File, "
                               "HasArtwork) VALUES ('R100', ?, 'Morning', 'Ann', ?, -1, 0)"),
                {upc, discs});
        for (int i = 0; i < folders.size(); ++i)
            f->exec(QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('R100', ?, ?)"),
                    {i + 1, folders.at(i)});
    }
    // The album R100 ripped to Play/Album below the music folder, three tracks of the given length,
    // on the loaded window.
    MainMenu &loadRippedAlbum(int milliseconds, int tracks = 3)
    {
        const QString rip = m_music->folder(QStringLiteral("Play/Album"));
        for (const QString &name : QStringList{"01 One.mp3", "02 Two.mp3", "03 Three.mp3"}.first(tracks))
            WriteSilentMP3(rip + u'/' + name, milliseconds);
        addRippedAlbum({QStringLiteral("Play/Album/")});
        return f->load();
    }
    QStringList trackRows()
    {
        Recordset rows;
        rows.Open(QStringLiteral("SELECT DiscNumber, TrackNumber, SelectionName, SelectionArtist, NewTrackTime, "
                                 "TrackTime, UPCCode FROM CDTitles WHERE CDNumber = 'R100' "
                                 "ORDER BY DiscNumber, TrackNumber"),
                  *cnZorvaks, adOpenStatic, adLockReadOnly);
        QStringList result;
        for (; !rows.Eof(); rows.MoveNext()) {
            QStringList row;
            for (int i = 0; i < rows.FieldCount(); ++i) {
                const QVariant value = rows.Fields(i);
                row << (value.isNull()                       ? QStringLiteral("<null>")
                        : value.typeId() == QMetaType::QTime ? value.toTime().toString(QStringLiteral("H:mm:ss"))
                                                             : value.toString());
            }
            result << row.join(u'|');
        }
        return result;
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : f->messages.boxes)
            texts << box.text;
        return texts;
    }

private slots:
    void init()
    {
        m_music = std::make_unique<MusicFolder>();
        f = std::make_unique<MainMenuFixture>();
    }
    void cleanup()
    {
        f.reset();
        m_music.reset();
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("track");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("trackTitle");
        QTest::newRow("one digit") << "1 Intro.mp3" << 1 << "Intro" << false;
        QTest::newRow("two digits") << "07 Slow.mp3" << 7 << "Slow" << false;
        QTest::newRow("blank beyond the third") << "115 Long.mp3" << 11 << "5 Long" << false;
        QTest::newRow("apostrophe") << "02 Harbor's Edge.mp3" << 2 << "Harbor's Edge" << false;
        QTest::newRow("dots in the title") << "03 Op. 9.Mp3" << 3 << "Op. 9" << false;
        QTest::newRow("track nn") << "04 Track 4.mp3" << 4 << "Track 4" << true;
        QTest::newRow("track inside") << "05 Soundtrack Theme.mp3" << 5 << "Soundtrack Theme" << true;
        QTest::newRow("track any case") << "06 my TRACK one.mp3" << 6 << "my TRACK one" << true;
        QTest::newRow("no blank") << "Intro.mp3" << 0 << "tro" << false;
        QTest::newRow("blank first") << " 1 Intro.mp3" << 0 << "1 Intro" << false;
        QTest::newRow("letters") << "ab Intro.mp3" << 0 << "Intro" << false;
        QTest::newRow("sign") << "-1 Intro.mp3" << 0 << "Intro" << false;
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(int, track);
        QFETCH(QString, title);
        QFETCH(bool, trackTitle);
        const MP3FileName split = SplitMP3FileName(name);
        QCOMPARE(split.trackNumber, track);
        QCOMPARE(split.title, title);
        QCOMPARE(IsTrackNumberTitle(split.title), trackTitle);
    }

    // Older rows with "\" and folders typed in another letter case find the folder; the track file
    // is the first whose name starts with the two-digit number.
    void foldersAndTrackFiles()
    {
        const QString album = m_music->folder(QStringLiteral("Some Artist/Album One"));
        WriteSilentMP3(album + QStringLiteral("/01 First.MP3"), 100);
        WriteSilentMP3(album + QStringLiteral("/10 Tenth.mp3"), 100);
        WriteSilentMP3(album + QStringLiteral("/01b Other.mp3"), 100);
        const QString root = m_music->root();
        QCOMPARE(QDir(MP3FolderPath(root, QStringLiteral("Some Artist\\Album One\\"))).canonicalPath(),
                 QDir(album).canonicalPath());
        QCOMPARE(QDir(MP3FolderPath(root, QStringLiteral("some artist/ALBUM ONE/"))).canonicalPath(),
                 QDir(album).canonicalPath());
        QCOMPARE(MP3FolderPath(QString(), QString()), QString());
        const QString folder = MP3FolderPath(root, QStringLiteral("Some Artist/Album One/"));
        QCOMPARE(QFileInfo(MP3TrackFile(folder, 1)).fileName(), QStringLiteral("01 First.MP3"));
        QCOMPARE(QFileInfo(MP3TrackFile(folder, 10)).fileName(), QStringLiteral("10 Tenth.mp3"));
        QCOMPARE(MP3TrackFile(folder, 2), QString());
        QVERIFY(FolderHoldsFile(folder));
        QVERIFY(!FolderHoldsFile(MP3FolderPath(root, QStringLiteral("Nowhere/"))));
    }

    void artworkCopyTarget_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("upc") << "012345678905" << true;
        QTest::newRow("cd number with blank") << "AB 12-3" << true;
        QTest::newRow("slash") << "../outside" << false;
        QTest::newRow("backslash") << "..\\outside" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("empty") << "" << false;
    }
    void artworkCopyTarget()
    {
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        const QString target = ArtworkCopyTarget(QStringLiteral("/prog/Graphics"), name);
        QCOMPARE(!target.isEmpty(), allowed);
        if (allowed)
            QCOMPARE(QFileInfo(target).absolutePath(), QStringLiteral("/prog/Graphics"));
    }

    // The rip is read in name order; the apostrophes stay; a damaged tag gives the name alone;
    // files without a number or a playing time, or of a track number taken already, are named in
    // one message; "Track nn" stops the disc.
    void importFromTheRip()
    {
        const QString album = m_music->folder(QStringLiteral("Ann/Morning"));
        WriteSilentMP3(album + QStringLiteral("/01 Morning Light.mp3"), 2100, QStringLiteral("Ann O'Neil"),
                       QStringLiteral("Tag title is not used"));
        WriteSilentMP3(album + QStringLiteral("/02 Harbor's Edge.mp3"), 1000, QStringLiteral("Zed"));
        WriteSilentMP3(album + QStringLiteral("/02 Other Take.mp3"), 1000); // after the first track 2 by name
        WriteMP3WithDamagedTag(album + QStringLiteral("/03 Broken Tag.mp3"), 1000);
        WriteSilentMP3(album + QStringLiteral("/0x Notes.mp3"), 500);
        WriteSilentMP3(album + QStringLiteral("/10 Last Call.MP3"), 3000, QStringLiteral("Ann"));
        WriteTextAsMP3(album + QStringLiteral("/11 Liner.mp3"));
        WriteSilentMP3(album + QStringLiteral("/12 Track 12.mp3"), 500);
        WriteSilentMP3(album + QStringLiteral("/13 After.mp3"), 500);
        WriteSilentMP3(album + QStringLiteral("/readme.txt"), 100);
        addRippedAlbum({QStringLiteral("Ann\\Morning\\")}, 1, QStringLiteral("098765432109"));
        MainMenu *loaded = nullptr;
        try {
            loaded = &f->load();
        } catch (const ProgramEnded &) { // the second file of track 2 refused as a duplicate
            QFAIL(qPrintable(boxTexts().join(u'\n')));
        }
        MainMenu &w = *loaded;

        QCOMPARE(gMP3RootDirectory, m_music->root());
        QCOMPARE(trackRows(), QStringList({"1|1|Morning Light|Ann O'Neil|0:00:02|<null>|098765432109",
                                           "1|2|Harbor's Edge|Zed|0:00:01|<null>|098765432109",
                                           "1|3|Broken Tag||0:00:01|<null>|098765432109",
                                           "1|10|Last Call|Ann|0:00:03|<null>|098765432109"}));
        const QStringList texts = boxTexts();
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts[0].startsWith(QStringLiteral("Track information exists for this CD")));
        QVERIFY(texts[1].startsWith(QStringLiteral("Unable to import Track information from the MP3 Rip for")));
        QVERIFY(texts[1].contains(QStringLiteral("'Ann\\Morning\\'")));
        QVERIFY(texts[2].contains(QStringLiteral("0x Notes.mp3")));
        QVERIFY(texts[2].contains(QStringLiteral("11 Liner.mp3")));
        QVERIFY(texts[2].contains(QStringLiteral("02 Other Take.mp3 (track 2 is there already)")));
        QVERIFY(!texts[2].contains(QStringLiteral("13 After")));
        QCOMPARE(gSearchCriteria, QStringLiteral("DiscNo = 1"));
        // The track list is read again after the import.
        QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->rowCount(), 4);
        QCOMPARE(gRecordCount[FormIndexTracks], 4);

        // With tracks the album is shown without the offer.
        f->messages.clear();
        w.DisplayFields(gFormIndex);
        QVERIFY(f->messages.boxes.isEmpty());
    }

    // Declining the offer imports nothing; two discs are imported in disc order.
    void declinedAndTwoDiscs()
    {
        WriteSilentMP3(m_music->folder(QStringLiteral("A/D1")) + QStringLiteral("/01 One.mp3"), 300);
        WriteSilentMP3(m_music->folder(QStringLiteral("A/D2")) + QStringLiteral("/01 Two.mp3"), 300);
        addRippedAlbum({QStringLiteral("A/D1/"), QStringLiteral("A/D2/")}, 2);
        // The load and the first activation each show the album.
        f->messages.answer(vbNo);
        f->messages.answer(vbNo);
        MainMenu &w = f->load();
        QVERIFY(trackRows().isEmpty());
        QCOMPARE(f->messages.boxes.size(), 2);
        QCOMPARE(NamedChild<QLabel>(w, "lblMoreMP3Directories")->text(),
                 QStringLiteral("Press the 'View/Add/Edit MP3 Directories' button to see more directories"));

        f->messages.clear();
        QCOMPARE(w.CheckForTracks(2, true), 0);
        QVERIFY(f->messages.boxes.isEmpty());
        QCOMPARE(trackRows(), QStringList({"1|1|One||0:00:00|<null>|", "2|1|Two||0:00:00|<null>|"}));
    }

    // A catalogue that refuses the import's writing, or the reading of the tracks, is named and
    // the program goes on; nothing of the import stays, and it goes through once the catalogue can
    // be written. On the file: another program writing, or holding it whole; on the server, another
    // session holding the tracks' table, or both tables the import reads and writes.
    void refusedImport_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void refusedImport()
    {
        QFETCH(bool, onServer);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ServerFixture serverCatalogue;
        if (onServer) {
            ZV_REQUIRE_MARIADB(server);
            f.reset();
            QString error;
            QVERIFY2(serverCatalogue.open(server, f, &error), qPrintable(error));
        }
        const QString file = f->folder().filePath(QStringLiteral("ZorvaksDB.mdb"));
        const auto fault = [&](bool whole) {
            if (onServer)
                return std::make_unique<CatalogueFault>(
                    serverCatalogue.server(),
                    QStringList{whole ? QStringLiteral("LOCK TABLES CDTitles WRITE, MP3Directories WRITE")
                                      : QStringLiteral("LOCK TABLES CDTitles WRITE")});
            return std::make_unique<CatalogueFault>(whole ? QStringLiteral("locked") : QStringLiteral("writing"), file);
        };
        WriteSilentMP3(m_music->folder(QStringLiteral("A/D1")) + QStringLiteral("/01 One.mp3"), 300);
        addRippedAlbum({QStringLiteral("A/D1/")});
        f->messages.answer(vbNo);
        f->messages.answer(vbNo);
        MainMenu &w = f->load();
        const QString inUse = QStringLiteral("The catalogue ") + CatalogueName() + QStringLiteral(" is in use");
        for (const bool whole : {false, true}) {
            f->messages.clear();
            {
                const auto other = fault(whole);
                QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));
                f->messages.answer(vbYes);
                QCOMPARE(w.CheckForTracks(1, false), 0);
            }
            const QStringList texts = boxTexts();
            QCOMPARE(texts.size(), 2);
            QVERIFY(texts[0].startsWith(QStringLiteral("Track information exists")));
            QVERIFY2(texts[1].startsWith(inUse), qPrintable(texts[1]));
            QVERIFY(trackRows().isEmpty());
        }
        f->messages.clear();
        {
            const auto other = fault(true);
            w.LoadTracks(QStringLiteral("R100"));
        }
        QCOMPARE(f->messages.boxes.size(), 1);
        QVERIFY2(f->messages.last().text.startsWith(inUse), qPrintable(f->messages.last().text));
        QCOMPARE(w.CheckForTracks(1, true), 0);
        QCOMPARE(trackRows().size(), 1);
        f.reset();
        serverCatalogue.close(f);
    }

    // Tracks the catalogue refused to read are not "no tracks": the rip's track list is not offered
    // in their place, where an import would add to the album's stored tracks.
    void unreadTracksAreNotOfferedFromTheRip()
    {
        WriteSilentMP3(m_music->folder(QStringLiteral("A/D1")) + QStringLiteral("/01 One.mp3"), 300);
        addRippedAlbum({QStringLiteral("A/D1/")});
        f->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) "
                               "VALUES ('R100', 1, 1, 'Stored')"));
        MainMenu &w = f->load();
        QVERIFY(f->messages.boxes.isEmpty());

        f->exec(QStringLiteral("ALTER TABLE CDTitles RENAME COLUMN NewTrackTime TO Gone"));
        f->messages.answer(vbOK);
        w.DisplayFields(gFormIndex);

        const QStringList texts = boxTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains(QStringLiteral("'NewTrackTime' of the table 'CDTitles'")), qPrintable(texts[0]));
        Recordset rows;
        rows.Open(QStringLiteral("SELECT SelectionName FROM CDTitles WHERE CDNumber = 'R100'"), *cnZorvaks,
                  adOpenStatic, adLockReadOnly);
        QCOMPARE(rows.RecordCount(), 1);
    }

    // Files that are not under the music folder: the question names the default root; another
    // root is taken (its missing "/" added) and its rip's picture offered; Cancel ends the disc.
    void anotherRoot()
    {
        QTemporaryDir other;
        QDir(other.path()).mkpath(QStringLiteral("Elsewhere/Album"));
        WriteSilentMP3(other.filePath(QStringLiteral("Elsewhere/Album/01 Found.mp3")), 300, QStringLiteral("Bo"));
        writePicture(other.filePath(QStringLiteral("Elsewhere/Album/FOLDER.JPG")), Qt::red);
        addRippedAlbum({QStringLiteral("Elsewhere/Album/")});
        f->messages.answerInput(other.path());
        MainMenu &w = f->load();

        QCOMPARE(f->messages.inputBoxes.size(), 1);
        QVERIFY(f->messages.inputBoxes[0].text.startsWith(
            QStringLiteral("The MP3 Files could not be located at the default location of '") + m_music->root() +
            u'\''));
        QCOMPARE(trackRows(), QStringList({"1|1|Found|Bo|0:00:00|<null>|"}));
        QCOMPARE(f->messages.boxes.last().text,
                 QStringLiteral("A Graphic exists for this CD as created from a MP3 Rip process.\r\n"
                                "Would you like to use this graphic in your application?"));
        QVERIFY(QFileInfo::exists(f->folder().filePath(QStringLiteral("Graphics/R100.jpg"))));
        QVERIFY(!NamedChild<QLabel>(w, "imgFrontCover")->isHidden());
    }

    void cancelledRoot()
    {
        addRippedAlbum({QStringLiteral("Gone/Album/")});
        writePicture(m_music->folder(QStringLiteral("Gone/Album")) + QStringLiteral("/folder.jpg"), Qt::blue);
        f->messages.answer(vbNo);  // the picture offer made when the album is shown
        f->messages.answer(vbYes); // the track import
        f->messages.answerInput(std::nullopt);
        f->messages.answer(vbOK);  // "Canceled"
        f->messages.answer(vbYes); // the picture, offered again after the cancelled question
        f->messages.answer(vbNo);  // the activation's showing: the import, not the picture (now there)
        f->load();
        QStringList texts = boxTexts();
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts[2], QStringLiteral("MP3 Track Import Canceled by User"));
        QCOMPARE(f->messages.boxes[2].icon(), int(vbInformation));
        QVERIFY(texts[3].startsWith(QStringLiteral("A Graphic exists")));
        QVERIFY(texts[4].startsWith(QStringLiteral("Track information exists")));
        QVERIFY(trackRows().isEmpty());
        QVERIFY(QFileInfo::exists(f->folder().filePath(QStringLiteral("Graphics/R100.jpg"))));
    }

    // The picture is copied once: an album picture that is there already is kept.
    void existingPictureIsKept()
    {
        addRippedAlbum({QStringLiteral("P/")}, 1, QStringLiteral("111122223333"));
        const QString rip = m_music->folder(QStringLiteral("P"));
        writePicture(rip + QStringLiteral("/Folder.jpg"), Qt::red);
        WriteSilentMP3(rip + QStringLiteral("/01 A.mp3"), 100);
        const QString own = f->folder().filePath(QStringLiteral("Graphics/111122223333.JPG"));
        writePicture(own, Qt::green);
        const QByteArray before = [&] {
            QFile file(own);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        f->messages.answer(vbNo); // no import, at the load and at the activation
        f->messages.answer(vbNo);
        f->load();
        // The album shows its own picture: no offer.
        QCOMPARE(f->messages.boxes.size(), 2);
        QVERIFY(!CopyFolderPicture(rip + QStringLiteral("/Folder.jpg"),
                                   f->folder().filePath(QStringLiteral("Graphics")), QStringLiteral("111122223333")));
        QFile file(own);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void folderLabel_data()
    {
        QTest::addColumn<bool>("ripped");
        QTest::addColumn<QString>("discs");
        QTest::addColumn<QString>("caption");
        QTest::newRow("one disc") << true << "1"
                                  << "MP3 Directory:";
        QTest::newRow("two discs") << true << "2"
                                   << "Disc 1 MP3 Dir:";
        QTest::newRow("no discs") << true << "0"
                                  << "Disc 1 MP3 Dir:";
        QTest::newRow("empty") << true << ""
                               << "Disc 1 MP3 Dir:";
        QTest::newRow("not ripped") << false << "1"
                                    << "";
    }
    void folderLabel()
    {
        QFETCH(bool, ripped);
        QFETCH(QString, discs);
        QFETCH(QString, caption);
        CDPage page;
        NamedChild<QLineEdit>(page, "txtDiscs")->setText(discs);
        NamedChild<QCheckBox>(page, "chkMP3")->setChecked(ripped);
        page.SetMP3DirectoryFields();
        QCOMPARE(!NamedChild<QLabel>(page, "lblMP3Directory_0")->isHidden(), ripped);
        QCOMPARE(!NamedChild<QLineEdit>(page, "txtMP3Directory_0")->isHidden(), ripped);
        QCOMPARE(!NamedChild<QPushButton>(page, "cmdMP3Directories")->isHidden(), ripped);
        if (ripped)
            QCOMPARE(NamedChild<QLabel>(page, "lblMP3Directory_0")->text().remove(u'&'), caption);
    }

    // The main window's button opens the MP3 folders window on the album and shows the album again
    // with the folder saved there.
    void foldersWindowFromTheMainWindow()
    {
        addRippedAlbum({QStringLiteral("Old/")}, 2);
        f->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) "
                               "VALUES ('R100', 1, 1, 'One'), ('R100', 2, 1, 'Two')"));
        MainMenu &w = f->load();
        // The window is the program's main window, whose pictures the other windows' toolbars take
        // (its load runs once more).
        upperLayers().makeMainWindow = [&w]() -> IMainWindow * { return &w; };
        MainWindow();
        QCOMPARE(NamedChild<QLineEdit>(w, "txtMP3Directory_0")->text(), QStringLiteral("Old/"));
        f->windows.onShowModal = [](QWidget *window) {
            auto *folders = qobject_cast<frmMP3Directories *>(window);
            if (!folders)
                return 0;
            folders->show();
            [&] {
                QCOMPARE(folders->txtCDNumber->text(), QStringLiteral("R100"));
                QCOMPARE(folders->txtTitle->text(), QStringLiteral("Morning"));
                QVERIFY(!folders->txtMP3Directory[1]->isHidden());
                QVERIFY(folders->txtMP3Directory[2]->isHidden());
            }();
            folders->txtMP3Directory[0]->setText(QStringLiteral("New/"));
            folders->mnuSave_Click();
            return 0;
        };
        gRecordMode[FormIndexCD] = RecordModeView;
        QTest::mouseClick(NamedChild<QPushButton>(w, "cmdMP3Directories"), Qt::LeftButton);
        QCOMPARE(f->windows.shownModal, QStringList{QStringLiteral("frmMP3Directories")});
        QCOMPARE(NamedChild<QLineEdit>(w, "txtMP3Directory_0")->text(), QStringLiteral("New/"));
        QCOMPARE(gRecordMode[FormIndexCD], int(RecordModeView));
        // The main window is active again: its messages carry its own title.
        QCOMPARE(gMessageTitle, QStringLiteral("Zorvak"));

        // Not ripped: the button does nothing.
        NamedChild<QCheckBox>(w, "chkMP3")->setChecked(false);
        w.cmdMP3Directories_Click();
        QCOMPARE(f->windows.shownModal.size(), 1);
    }

    // A folder saved in the MP3 folders window whose rip holds a folder.jpg (or MP3 files, for an
    // album without tracks): back on the main window, the album is shown again once, so each offer
    // is made once, whatever the answer. An album being changed keeps its edit and hears nothing.
    void offersOnceBackFromTheFoldersWindow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("tracks");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("asked");
        const QString picture = QStringLiteral("A Graphic exists");
        const QString import = QStringLiteral("Track information exists");
        QTest::newRow("picture declined") << int(RecordModeView) << true << int(vbNo) << QStringList{picture};
        QTest::newRow("picture taken") << int(RecordModeView) << true << int(vbYes) << QStringList{picture};
        QTest::newRow("picture and import declined")
            << int(RecordModeView) << false << int(vbNo) << QStringList{picture, import};
        QTest::newRow("modify, unchanged") << int(RecordModeModify) << true << int(vbNo) << QStringList{picture};
    }
    void offersOnceBackFromTheFoldersWindow()
    {
        QFETCH(int, mode);
        QFETCH(bool, tracks);
        QFETCH(int, answer);
        QFETCH(QStringList, asked);
        addRippedAlbum({});
        if (tracks)
            f->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) "
                                   "VALUES ('R100', 1, 1, 'One')"));
        const QString rip = m_music->folder(QStringLiteral("Harbour/Lights"));
        writePicture(rip + QStringLiteral("/Folder.jpg"), Qt::red);
        WriteSilentMP3(rip + QStringLiteral("/01 Harbour.mp3"), 100);
        MainMenu &w = f->load();
        upperLayers().makeMainWindow = [&w]() -> IMainWindow * { return &w; };
        MainWindow();
        QVERIFY(f->messages.boxes.isEmpty());
        if (mode == RecordModeModify)
            w.mnuModify_Click();
        QCOMPARE(gRecordMode[FormIndexCD], mode);
        f->windows.onShowModal = [](QWidget *window) {
            if (auto *folders = qobject_cast<frmMP3Directories *>(window)) {
                folders->show();
                folders->txtMP3Directory[0]->setText(QStringLiteral("Harbour/Lights/"));
                folders->mnuSave_Click();
            }
            return 0;
        };
        for (int i = 0; i < 4; ++i)
            f->messages.answer(answer);
        QTest::mouseClick(NamedChild<QPushButton>(w, "cmdMP3Directories"), Qt::LeftButton);
        QCOMPARE(f->windows.shownModal, QStringList{QStringLiteral("frmMP3Directories")});
        QStringList shown;
        for (const QString &text : boxTexts())
            shown << text.left(text.indexOf(QStringLiteral(" for this CD")));
        QCOMPARE(shown, asked);
        QCOMPARE(NamedChild<QLineEdit>(w, "txtMP3Directory_0")->text(), QStringLiteral("Harbour/Lights/"));
        QCOMPARE(gRecordMode[FormIndexCD], int(RecordModeView));
        QCOMPARE(QFileInfo::exists(f->folder().filePath(QStringLiteral("Graphics/R100.jpg"))), answer == vbYes);
        QCOMPARE(NamedChild<QLabel>(w, "imgFrontCover")->isHidden(), answer != vbYes);
    }

    // Three tracks, three files: the buttons on each row, then play-all from the first row to the
    // end of the third file.
    void playback()
    {
        MainMenu &w = loadRippedAlbum(400);
        QCOMPARE(gRecordCount[FormIndexTracks], 3);
        MciButtons *player = NamedChild<MciButtons>(w, "MMControl1");
        MciControl *media = NamedChild<MciControl>(w, "MMControl1");
        TrackPlayer &trackPlayer = *NamedChild<TrackPlayer>(w, "TrackPlayer");
        QVERIFY(player->isHidden());
        PageTabs(w)->setCurrentIndex(PageTracks);
        QVERIFY(!player->isHidden());
        for (MciButtons::Button hidden : {MciButtons::Back, MciButtons::Step, MciButtons::Record, MciButtons::Eject})
            QVERIFY(player->button(hidden)->isHidden());
        QVERIFY(trackPlayer.playsAll());
        QCOMPARE(trackPlayer.playTrack(), 1);
        QCOMPARE(QFileInfo(media->FileName).fileName(), QStringLiteral("01 One.mp3"));

        QTableView *grid = NamedChild<QTableView>(w, "grdTracks");
        const QList<std::pair<bool, bool>> states{{false, true}, {true, true}, {true, false}};
        for (int row = 0; row < 3; ++row) {
            grid->selectRow(row);
            trackPlayer.GetMP3FileName(0);
            QCOMPARE(player->buttonEnabled(MciButtons::Prev), states[row].first);
            QCOMPARE(player->buttonEnabled(MciButtons::Next), states[row].second);
        }
        // Next on the last row and Previous on the first do nothing.
        trackPlayer.MMControl1_NextClick();
        QCOMPARE(trackPlayer.playTrack(), 3);
        grid->selectRow(0);
        trackPlayer.GetMP3FileName(0);
        trackPlayer.MMControl1_PrevClick();
        QCOMPARE(trackPlayer.playTrack(), 1);
        QCOMPARE(media->Mode(), int(MciControl::ModeOpen));

        // The file open after each completion notice: the player's own handler (connected first)
        // has moved on to the next track by then, except after the last.
        QStringList finished;
        connect(media, &MciControl::Done, this, [&](int code) {
            if (code == MciControl::NotifySuccessful)
                finished << QFileInfo(media->FileName).fileName();
        });
        QTest::mouseClick(player->button(MciButtons::Play), Qt::LeftButton);
        QCOMPARE(media->Mode(), int(MciControl::ModePlaying));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 20000);
        QCOMPARE(finished, QStringList({"02 Two.mp3", "03 Three.mp3", "03 Three.mp3"}));
        QVERIFY(!trackPlayer.playsAll());
        QCOMPARE(trackPlayer.playTrack(), 3);
        QCOMPARE(grid->currentIndex().row(), 2);
        QVERIFY(!player->buttonEnabled(MciButtons::Next));

        // Row 2 played alone now that play-all is off.
        grid->selectRow(1);
        QTest::mouseClick(player->button(MciButtons::Play), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 4, 10000);
        // Nothing moved on: the player's handler has run, and the player stands on the same file.
        QCOMPARE(finished.last(), QStringLiteral("02 Two.mp3"));
        QCOMPARE(media->Mode(), int(MciControl::ModeStopped));

        // A page switch closes the player.
        PageTabs(w)->setCurrentIndex(PageCD);
        QCOMPARE(media->Mode(), int(MciControl::ModeNotOpen));
    }

    // Play-all over an album with a track that does not play: its play ends with the failure,
    // the status line names it, and the next track plays; after the last row play-all is off.
    // Each track is "s" (sound), "t" (text named .mp3) or "-" (no file for the row).
    void playAllPassesATrackThatDoesNotPlay_data()
    {
        QTest::addColumn<QString>("tracks");
        QTest::addColumn<QStringList>("ends");
        QTest::addColumn<QString>("told");
        const QString ok = QString::number(MciControl::NotifySuccessful);
        const QString failed = QString::number(MciControl::NotifyFailure);
        QTest::newRow("text file second") << "stss" << QStringList{"1:" + ok, "2:" + failed, "3:" + ok, "4:" + ok}
                                          << "Track 2 could not be played: %1/02 Two.mp3";
        QTest::newRow("text file last") << "sst" << QStringList{"1:" + ok, "2:" + ok, "3:" + failed}
                                        << "Track 3 could not be played: %1/03 Three.mp3";
        QTest::newRow("no file for the second row")
            << "s-s" << QStringList{"1:" + ok, "2:" + failed, "3:" + ok} << "Track 2 could not be played: %1/";
        QTest::newRow("text file first") << "ts" << QStringList{"1:" + failed, "2:" + ok}
                                         << "Track 1 could not be played: %1/01 One.mp3";
    }
    void playAllPassesATrackThatDoesNotPlay()
    {
        QFETCH(QString, tracks);
        QFETCH(QStringList, ends);
        QFETCH(QString, told);
        const QString rip = m_music->folder(QStringLiteral("Play/Album"));
        const QStringList names{"01 One.mp3", "02 Two.mp3", "03 Three.mp3", "04 Four.mp3"};
        addRippedAlbum({QStringLiteral("Play/Album/")});
        for (int i = 0; i < tracks.size(); ++i) {
            if (tracks[i] == u's')
                WriteSilentMP3(rip + u'/' + names[i], 300);
            else if (tracks[i] == u't')
                WriteTextAsMP3(rip + u'/' + names[i]);
            f->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) "
                                   "VALUES ('R100', 1, ?, ?)"),
                    {i + 1, names[i]});
        }
        MainMenu &w = f->load();
        PageTabs(w)->setCurrentIndex(PageTracks);
        MciButtons *player = NamedChild<MciButtons>(w, "MMControl1");
        MciControl *media = NamedChild<MciControl>(w, "MMControl1");
        TrackPlayer &trackPlayer = *NamedChild<TrackPlayer>(w, "TrackPlayer");
        QVERIFY(trackPlayer.playsAll());

        // Each play's end, by the track that was playing: the player's own handler (connected
        // first) has moved on to the next track by the time this one hears of it.
        QStringList ended;
        int playing = 0;
        QStringList statusAtFailure;
        connect(media, &MciControl::Done, this, [&](int code) {
            ended << QStringLiteral("%1:%2").arg(playing).arg(code);
            if (code == MciControl::NotifyFailure)
                statusAtFailure << StatusText(w);
            playing = trackPlayer.playTrack();
        });
        QTest::mouseClick(player->button(MciButtons::Play), Qt::LeftButton);
        playing = trackPlayer.playTrack();
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), ends.size(), 20000);
        QCOMPARE(ended, ends);
        QCOMPARE(statusAtFailure, QStringList{told.arg(rip)});
        QVERIFY(!trackPlayer.playsAll());
        QCOMPARE(trackPlayer.playTrack(), int(tracks.size()));
        // Nothing more plays.
        QTest::qWait(500);
        QCOMPARE(ended.size(), ends.size());
    }

    // The user steps through the tracks quickly, each press of Previous or Next opening its file:
    // the player never holds the window, and plays on to the end of the album after.
    void quickStepsThroughTheTracks()
    {
        MainMenu &w = loadRippedAlbum(400, 2);
        PageTabs(w)->setCurrentIndex(PageTracks);
        MciButtons *player = NamedChild<MciButtons>(w, "MMControl1");
        MciControl *media = NamedChild<MciControl>(w, "MMControl1");
        for (int step = 0; step < 200; ++step) {
            QTest::mouseClick(player->button(step % 2 ? MciButtons::Prev : MciButtons::Next), Qt::LeftButton);
            QCOMPARE(media->Mode(), int(MciControl::ModePlaying));
            QCoreApplication::processEvents();
        }
        // Back on the first track, which starts play-all.
        QStringList finished;
        connect(media, &MciControl::Done, this, [&](int code) {
            if (code == MciControl::NotifySuccessful)
                finished << QFileInfo(media->FileName).fileName();
        });
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
        QCOMPARE(finished, QStringList({"02 Two.mp3", "02 Two.mp3"}));
    }

    // No music folder set up: the album's folder is found from the working folder, and its tracks
    // play from there.
    void playsFromTheWorkingFolder()
    {
        MainMenu &w = loadRippedAlbum(300, 2);
        gMP3RootDirectory.clear();
        WorkingFolder working(m_music->root());
        PageTabs(w)->setCurrentIndex(PageTracks);
        MciButtons *player = NamedChild<MciButtons>(w, "MMControl1");
        MciControl *media = NamedChild<MciControl>(w, "MMControl1");
        QStringList finished;
        connect(media, &MciControl::Done, this, [&](int code) {
            finished << QStringLiteral("%1 %2").arg(code).arg(QFileInfo(media->FileName).fileName());
        });
        QVERIFY(!player->isHidden());
        QTest::mouseClick(player->button(MciButtons::Play), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
        // Each track to its end, play-all moving on from the first.
        QCOMPARE(finished, QStringList({"1 02 Two.mp3", "1 02 Two.mp3"}));
    }

    // A sound output that takes the connection and never answers (a hung sound server): the
    // window answers each step at once, from showing the tracks page to its end.
    void aHungOutputHoldsNoStep()
    {
        HungSoundServer output;
        if (!output.error().isEmpty())
            QSKIP(qPrintable(output.error()));
        MainMenu &w = loadRippedAlbum(300);
        CheckPlayerAnswersAtOnce(w, &output);
        if (QTest::currentTestFailed())
            return;
        CheckAnswersAtOnce(QStringLiteral("Exit"), [&w] { QVERIFY_THROWS_EXCEPTION(ProgramEnded, w.mnuExit_Click()); });
        CheckAnswersAtOnce(QStringLiteral("window gone"), [this] { f.reset(); });
    }

    // A first folder that is not there hides the player.
    void playerHiddenWithoutFolder()
    {
        addRippedAlbum({QStringLiteral("Missing/")});
        f->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) "
                               "VALUES ('R100', 1, 1, 'One')"));
        MainMenu &w = f->load();
        PageTabs(w)->setCurrentIndex(PageTracks);
        QVERIFY(NamedChild<MciButtons>(w, "MMControl1")->isHidden());
        QCOMPARE(NamedChild<MciControl>(w, "MMControl1")->Mode(), int(MciControl::ModeNotOpen));
    }
};

ZV_TEST_MAIN(TestMainMenuMP3)
#include "tst_mainmenump3.moc"
