/*
 * Exercises the artwork helpers. These are the geometry of fitting a picture into a box by
 * alignment code, the search for a picture file in the GRAPHICS folder, showing or hiding a
 * picture label, loading the company logo, making the graphics folder, and the name index of a
 * file list. init gives each test a fresh program folder with an empty GRAPHICS folder, and
 * cleanup drops it, so files written by one test never reach another.
 */
#include "core/appglobals.h"
#include "core/runlog.h"
#include "framework/artwork.h"
#include "framework/artworkdisplay.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Qt writes no GIF; a picture is recognised by its content whatever its extension says.
void writePicture(const QString &path, int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path, format));
}

void writeText(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content is not an image, so the file counts for name searches but fails to load as a
    // picture.
    file.write("not a picture");
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    // Ends with a slash, so file names can be appended directly.
    QString m_graphics;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        // QDir::mkdir returns false if the folder already exists, so a leftover folder fails the
        // test here.
        QVERIFY(QDir(gAppDir).mkdir(QStringLiteral("GRAPHICS")));
        m_graphics = gAppDir + QStringLiteral("GRAPHICS/");
    }
    void cleanup() { m_folder.reset(); }

    void fitting_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRectF>("expected");
        const QRectF square(300, 600, 3000, 3000);
        // A 400 by 200 picture in a 3000 square is scaled to 3000 by 1500 and moved down (3000 -
        // 1500) / 2 = 750, to y 1350.
        QTest::newRow("wide in square, centred") << QSizeF(400, 200) << square << 2 << QRectF(300, 1350, 3000, 1500);
        QTest::newRow("tall in square, centred") << QSizeF(200, 400) << square << 2 << QRectF(1050, 600, 1500, 3000);
        QTest::newRow("same ratio fills") << QSizeF(10, 10) << square << 2 << square;
        // Code 0 keeps the box's top-left corner; code 1 pushes the picture to the far edge, as in
        // y 600 + 1500 = 2100 below.
        QTest::newRow("wide, top left") << QSizeF(400, 200) << square << 0 << QRectF(300, 600, 3000, 1500);
        QTest::newRow("wide, bottom right") << QSizeF(400, 200) << square << 1 << QRectF(300, 2100, 3000, 1500);
        QTest::newRow("tall, bottom right") << QSizeF(200, 400) << square << 1 << QRectF(1800, 600, 1500, 3000);
        // An unknown code places the picture like code 0.
        QTest::newRow("other code stays") << QSizeF(200, 400) << square << 7 << QRectF(300, 600, 1500, 3000);
        // A 300 by 100 picture in a 1000 box is 1000/3 high and centred (1000 - 1000/3) / 2 =
        // 1000/3 down, with no rounding.
        QTest::newRow("fractions kept") << QSizeF(300, 100) << QRectF(0, 0, 1000, 1000) << 2
                                        << QRectF(0, 1000.0 / 3, 1000, 1000.0 / 3);
    }
    void fitting()
    {
        QFETCH(QSizeF, picture);
        QFETCH(QRectF, box);
        QFETCH(int, alignment);
        QFETCH(QRectF, expected);
        const QRectF fitted = FitPictureInBox(picture, box, alignment);
        // Each coordinate is compared separately, so a failure shows which one differs.
        QCOMPARE(fitted.x(), expected.x());
        QCOMPARE(fitted.y(), expected.y());
        QCOMPARE(fitted.width(), expected.width());
        QCOMPARE(fitted.height(), expected.height());
    }

    void findingFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("alternative");
        QTest::addColumn<QString>("found");
        // GIF is tried before BMP and JPG, and the extension's letter case does not matter.
        QTest::newRow("gif first") << QStringList{"123.jpg", "123.GIF", "123.bmp"} << "123"
                                   << ""
                                   << "123.GIF";
        QTest::newRow("bmp before jpg") << QStringList{"123.JPG", "123.Bmp"} << "123"
                                        << ""
                                        << "123.Bmp";
        // The name matches in any letter case, and the file's own spelling is returned.
        QTest::newRow("letter case of the name") << QStringList{"abc-1.jpg"} << "ABC-1"
                                                 << ""
                                                 << "abc-1.jpg";
        // The name is tried with every extension before the alternative is tried.
        QTest::newRow("name before alternative") << QStringList{"CD1.gif", "123.jpg"} << "123"
                                                 << "CD1"
                                                 << "123.jpg";
        QTest::newRow("alternative") << QStringList{"CD1.gif"} << "123"
                                     << "CD1"
                                     << "CD1.gif";
        // An empty name does not match a file called .gif, so the search falls to the alternative.
        QTest::newRow("empty name") << QStringList{".gif", "CD1.bmp"} << ""
                                    << "CD1"
                                    << "CD1.bmp";
        // PNG is not among the extensions searched.
        QTest::newRow("png is not shown") << QStringList{"123.png"} << "123"
                                          << ""
                                          << "";
        QTest::newRow("nothing") << QStringList{} << "123"
                                 << "CD1"
                                 << "";
    }
    void findingFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, name);
        QFETCH(QString, alternative);
        QFETCH(QString, found);
        for (const QString &file : files)
            writeText(m_graphics + file);
        // A match is returned as a full path under the graphics folder; no match gives a null
        // string.
        QCOMPARE(FindArtworkFile(name, alternative), found.isEmpty() ? QString() : m_graphics + found);
    }

    void namesNeverLeaveTheFolder()
    {
        writePicture(gAppDir + QStringLiteral("secret.gif"), 4, 4);
        QDir(gAppDir).mkdir(QStringLiteral("other"));
        writePicture(gAppDir + QStringLiteral("other/x.jpg"), 4, 4, "JPG");
        // Relative paths that climb out of the folder and absolute paths find nothing, even though
        // both files exist outside GRAPHICS.
        QCOMPARE(FindArtworkFile(QStringLiteral("../secret"), QStringLiteral("../other/x")), QString());
        QCOMPARE(FindArtworkFile(QStringLiteral("/tmp/x"), QString()), QString());
        QVERIFY(!ArtworkIndex(QDir(m_graphics).entryList(QDir::Files)).has(QStringLiteral("../secret")));
    }

    void displayFitsAndCentres()
    {
        QWidget window;
        auto *cover = new QLabel(&window);
        writePicture(m_graphics + QStringLiteral("074646938720.jpg"), 40, 20, "JPG");
        // The box's left and top, 150 and 300 twips, are 10 and 20 pixels at 15 twips a pixel.
        QVERIFY(
            DisplayGraphicFile(cover, 3000, 3000, 150, 300, QStringLiteral("074646938720"), QStringLiteral("CD-1")));
        // 3000 twips are 200 pixels: the picture takes the full width and half the height, a quarter down.
        QCOMPARE(cover->geometry(), QRect(10, 20 + 50, 200, 100));
        QVERIFY(cover->hasScaledContents());
        QVERIFY(!cover->isHidden());
        // The pixmap keeps the picture's own size; the label's scaled contents stretch it to the
        // box.
        QCOMPARE(cover->pixmap().size(), QSize(40, 20));
    }

    void noFileHidesThePictureAndTheMoreControls()
    {
        QWidget window;
        auto *cover = new QLabel(&window);
        auto *imgMore = new QLabel(&window);
        imgMore->setObjectName(QStringLiteral("imgMore_1"));
        auto *lblMore = new QLabel(QStringLiteral("...."), &window);
        lblMore->setObjectName(QStringLiteral("lblMore_1"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // With no file for DVD-9 and no alternative, the picture and the companion controls named
        // imgMore_1 and lblMore_1 are hidden, and the label's dots are cleared.
        QVERIFY(!DisplayGraphicFile(cover, 1500, 1500, 0, 0, QStringLiteral("DVD-9"), QString()));
        QVERIFY(cover->isHidden());
        QVERIFY(imgMore->isHidden());
        QCOMPARE(lblMore->text(), QString());
    }

    void unreadableFileClearsThePreviousPicture()
    {
        QWidget window;
        auto *cover = new QLabel(&window);
        writePicture(m_graphics + QStringLiteral("A1.bmp"), 20, 20, "BMP");
        writeText(m_graphics + QStringLiteral("A2.jpg"));
        QVERIFY(DisplayGraphicFile(cover, 1500, 1500, 0, 0, QStringLiteral("A1"), QString()));
        QVERIFY(!cover->pixmap().isNull());
        // A failed load must not leave the picture from A1 on show.
        QVERIFY(!DisplayGraphicFile(cover, 1500, 1500, 0, 0, QStringLiteral("A2"), QString()));
        QVERIFY(cover->pixmap().isNull());
        QVERIFY(cover->isHidden());
    }

    void companyLogo()
    {
        // Records every message box, so the test can check that none appear and then exactly one.
        ScriptedMessages messages;
        QWidget window;
        auto *logo = new QLabel(&window);
        logo->setGeometry(10, 10, 100, 50);
        // No logo file: the control stays as designed and no message is shown.
        LabelImage control(logo);
        LoadCompanyLogo(control, AlignTopLeft);
        QCOMPARE(logo->geometry(), QRect(10, 10, 100, 50));
        QVERIFY(logo->pixmap().isNull());

        // The logo is found despite the letter case of its extension.
        writePicture(gAppDir + QStringLiteral("companylogo.Gif"), 30, 30);
        LoadCompanyLogo(control, AlignTopLeft);
        // A 30 by 30 picture fitted top-left into a 100 by 50 box becomes 50 by 50 at the same
        // corner.
        QCOMPARE(logo->geometry(), QRect(10, 10, 50, 50));
        QVERIFY(!logo->isHidden());
        QVERIFY(messages.boxes.isEmpty());

        // A missing file reports itself in a message and hides the control.
        LoadFittedPicture(gAppDir + QStringLiteral("gone.jpg"), control, AlignTopLeft, 750, 1500);
        QCOMPARE(messages.boxes.size(), 1);
        QVERIFY(messages.last().text.startsWith(
            QStringLiteral("Image was not found at the specified location.  The file may have been renamed")));
        QVERIFY(logo->isHidden());
    }

    void graphicsFolderIsMadeOnce()
    {
        // Reads the whole run log again on each call, so each check sees what has been written so
        // far.
        const auto logHolds = [](const QString &text) {
            QFile log(RunLogPath());
            return log.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(log.readAll()).contains(text);
        };
        const QString missing = QStringLiteral("Graphics Directory Does Not Exist");
        // With GRAPHICS present, nothing about a missing folder is logged.
        LoadGraphicFiles();
        QVERIFY(!logHolds(missing));
        QDir(m_graphics).removeRecursively();
        // With the folder gone, it is made again as Graphics and the absence is logged.
        LoadGraphicFiles();
        QVERIFY(QFileInfo(gAppDir + QStringLiteral("Graphics")).isDir());
        QVERIFY(logHolds(missing));
        // A folder in another letter case counts as the folder.
        QDir(gAppDir).rename(QStringLiteral("Graphics"), QStringLiteral("graphics"));
        LoadGraphicFiles();
        // QDir name filters ignore letter case by default, so a count of one shows that no second
        // folder was made beside the lower-case one.
        QCOMPARE(QDir(gAppDir).entryList({QStringLiteral("graphics")}, QDir::Dirs).size(), 1);
        QVERIFY(!QFileInfo::exists(gAppDir + QStringLiteral("Graphics")));
    }

    void artworkIndexCountsAnyExtension()
    {
        // Each file counts under its name without an extension. x.tar.gz answers both to x and to
        // x.tar, while a name with no dot counts for nothing.
        const ArtworkIndex index({"123.png", "cd-7.TXT", "x.tar.gz", "noext"});
        QVERIFY(index.has(QStringLiteral("123")));
        QVERIFY(index.has(QStringLiteral("CD-7")));
        QVERIFY(index.has(QStringLiteral("x")));
        QVERIFY(index.has(QStringLiteral("x.tar")));
        QVERIFY(!index.has(QStringLiteral("noext")));
        QVERIFY(!index.has(QStringLiteral("12")));
        QVERIFY(!index.has(QString()));
    }
};

ZV_TEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
