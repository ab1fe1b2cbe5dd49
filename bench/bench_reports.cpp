// Report 7 (albums by title) to a PDF file through the report engine, against a plain QPainter
// loop that writes the same lines of the same rows to a PDF in the same run. The catalogue has
// tracks (12 for four albums in five) and a cover file for two albums in three, so the layout's
// per-row checks of artwork and track titles find both answers.
//   bench_reports [albums...]        (default: 10000 100000)
// Prints, per catalogue size, the median times of both sides and their ratio; with BENCH_PHASES
// set, also the engine's layout and PDF times of each run. BENCH_TURNS sets how often each side
// runs (5, 3 from 50,000 albums).
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/sqldialect.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "reports/activereport.h"
#include "reports/reportcatalogue.h"
#include "reports/reportoutput.h"
#include "reports/reportpainter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace zorvaks;

namespace {

constexpr int kTracksPerAlbum = 12;

// Albums with a category, purchase data with a store for every other one, tracks for four in
// five.
bool fillCatalogue(const QString &path, int albums)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    bool ok = db.open() && db.transaction();
    {
        QSqlQuery album(db), purchase(db), store(db), track(db);
        ok = ok && store.exec(QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Records'), "
                                             "(2, 'Mail Order')"));
        album.prepare(QStringLiteral("INSERT INTO ZORVAK (CDNumber, UPCCode, ArticleTitle, Title, "
                                     "[Artist/Composer], Label, Type, [#Disks]) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"));
        purchase.prepare(QStringLiteral("INSERT INTO MyCDs (CDNumber, Price, PurchaseDate, StoreID) VALUES (?, ?, "
                                        "?, ?)"));
        track.prepare(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                     "TrackTime) VALUES (?, 1, ?, ?, '00:04:00')"));
        for (int i = 0; ok && i < albums; ++i) {
            const QString number = QStringLiteral("CD%1").arg(i, 6, 10, QLatin1Char('0'));
            album.addBindValue(number);
            album.addBindValue(QStringLiteral("0746469%1").arg(i, 5, 10, QLatin1Char('0')));
            album.addBindValue(i % 4 == 0 ? QVariant(2) : QVariant());
            album.addBindValue(QStringLiteral("Album number %1 of the collection").arg((i * 7919) % albums));
            album.addBindValue(QStringLiteral("Artist %1").arg(i % 997));
            album.addBindValue(QStringLiteral("Label %1").arg(i % 37));
            album.addBindValue(1 + i % 12);
            ok = album.exec();
            if (ok && i % 2 == 0) {
                purchase.addBindValue(number);
                purchase.addBindValue(9.99 + i % 20);
                purchase.addBindValue(QStringLiteral("2020-%1-15").arg(1 + i % 12, 2, 10, QLatin1Char('0')));
                purchase.addBindValue(1 + i % 2);
                ok = purchase.exec();
            }
            for (int t = 1; ok && i % 5 != 0 && t <= kTracksPerAlbum; ++t) {
                track.addBindValue(number);
                track.addBindValue(t);
                track.addBindValue(QStringLiteral("Song %1 of album %2").arg(t).arg(i));
                ok = track.exec();
            }
        }
    }
    ok = ok && db.commit();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

// Empty cover files in the program folder's artwork folder: named after the UPC code for one
// album in three, after the CD number (extensions of every case) for another, none for the third.
bool addCoverFiles(const QString &programFolder, int albums)
{
    if (!QDir(programFolder).mkpath(QStringLiteral("Graphics")))
        return false;
    const QString folder = programFolder + QStringLiteral("/Graphics/");
    static const char *const extensions[] = {".jpg", ".GIF", ".bmp", ".tif"};
    for (int i = 0; i < albums; ++i) {
        QString name;
        if (i % 3 == 0)
            name = QStringLiteral("0746469%1").arg(i, 5, 10, QLatin1Char('0'));
        else if (i % 3 == 1)
            name = QStringLiteral("CD%1").arg(i, 6, 10, QLatin1Char('0'));
        else
            continue;
        QFile file(folder + name + QLatin1String(extensions[i % 4]));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

std::shared_ptr<ActiveReport> report7()
{
    auto report = CreateReportLayout(7);
    const ReportQuery query = ReportQueryOf(7);
    report->DataControl1.ConnectionString = gConnectString;
    report->DataControl1.Source = query.sql;
    report->Margins = {720, 720, 720, 360};
    report->defaultPaper = QPageSize(QPageSize::Letter);
    return report;
}

// What one engine run printed: its pages and the rows whose artwork (P *) and track titles (T *)
// boxes are checked.
struct EngineResult {
    int pages = 0, pictures = 0, titles = 0;
};

// The engine: query, layout with every control of the list frame, and the PDF.
EngineResult engineRun(const QString &file)
{
    auto report = report7();
    QElapsedTimer t;
    t.start();
    report->Run();
    const qint64 run = t.elapsed();
    SavePdfFile(report->document(), file, QStringLiteral("bench"));
    if (qEnvironmentVariableIsSet("BENCH_PHASES"))
        QTextStream(stderr) << "run " << run << " ms, pdf " << t.elapsed() - run << " ms\n";
    EngineResult result{int(report->document().pages.size())};
    // chkPicture (at 10080) stands left of chkTitles (at 10530) on the line.
    const double titlesLeft = report->Margins.Left + 10300;
    for (const ReportPage &page : report->document().pages)
        for (const DisplayItem &item : page.items)
            if (item.kind == DisplayItem::CheckBox && item.checked)
                ++(item.rect.left() < titlesLeft ? result.pictures : result.titles);
    return result;
}

// The plain loop: the same rows, the same six texts per row at fixed places, a new page when the
// body is full.
int plainLoop(const QString &file)
{
    Connection connection;
    connection.Open(gConnectString);
    Recordset rows;
    rows.Open(ReportQueryOf(7).sql, connection, adOpenStatic, adLockReadOnly);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return 0;
    QPdfWriter writer(&out);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.setFont(ReportQFont({QStringLiteral("Arial"), 9}));
    const QString columns[] = {QStringLiteral("Title"),     QStringLiteral("Artist/Composer"), QStringLiteral("Label"),
                               QStringLiteral("StoreName"), QStringLiteral("PurchaseDate"),    QStringLiteral("Price")};
    const double lefts[] = {90, 3510, 6120, 7650, 8955, 9900};
    const double widths[] = {3330, 2520, 1440, 1260, 900, 900};
    int pages = 1;
    double y = 720 + 1635 + 1170;
    for (; !rows.Eof(); rows.MoveNext()) {
        if (y + 270 > 15840 - 360 - 540) {
            writer.newPage();
            ++pages;
            y = 720 + 1170;
        }
        for (int c = 0; c < 6; ++c)
            painter.drawText(QRectF(720 + lefts[c], y, widths[c], 270), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             rows.Fields(columns[c]).toString());
        y += 270;
    }
    painter.end();
    return pages;
}

double medianMs(const std::function<void()> &run, int repeats)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    QTextStream out(stdout);
    out << "| albums | pages | plain QPainter loop ms | report engine ms | ratio |\n|---|---|---|---|---|\n";
    for (const int albums : sizes) {
        QTemporaryDir dir;
        const QString catalogue = dir.filePath(QStringLiteral("ZorvaksDB.mdb"));
        if (!QFile::copy(QStringLiteral(ZV_DELIVERED_DIR "/ZorvaksDB.mdb"), catalogue) ||
            !QFile::setPermissions(catalogue, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            !fillCatalogue(catalogue, albums) || !addCoverFiles(dir.path(), albums)) {
            out << "cannot make the catalogue\n";
            return 1;
        }
        gAppDir = dir.path() + u'/';
        // The catalogue connection of the program, which the layout's per-row checks use.
        test::OpenCatalogue(catalogue);
        EngineResult printed;
        int plainPages = 0;
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        const int repeats = qEnvironmentVariableIntValue("BENCH_TURNS") > 0 ? qEnvironmentVariableIntValue("BENCH_TURNS")
                            : albums > 50000                                ? 3
                                                                            : 5;
        // The two sides take turns, so both meet the same machine load.
        std::vector<double> engine, plain;
        for (int i = 0; i < repeats; ++i) {
            plain.push_back(medianMs([&] { plainPages = plainLoop(pdf); }, 1));
            engine.push_back(medianMs([&] { printed = engineRun(pdf); }, 1));
        }
        test::CloseCatalogue();
        std::sort(engine.begin(), engine.end());
        std::sort(plain.begin(), plain.end());
        const double e = engine[engine.size() / 2], p = plain[plain.size() / 2];
        out << "| " << albums << " | " << printed.pages << " (" << plainPages << ") | " << QString::number(p, 'f', 0)
            << " | " << QString::number(e, 'f', 0) << " | " << QString::number(e / p, 'f', 2) << " |\n";
        out.flush();
        // Every album is listed: two in three with a picture, four in five with track titles.
        const int pictures = albums - albums / 3, titles = albums - (albums + 4) / 5;
        if (printed.pages < 1 || plainPages < 1 || printed.pictures != pictures || printed.titles != titles) {
            QTextStream(stderr) << "the report checked " << printed.pictures << " pictures and " << printed.titles
                                << " track lists, not " << pictures << " and " << titles << '\n';
            return 1;
        }
    }
    return 0;
}
