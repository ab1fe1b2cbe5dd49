#pragma once
// The synthetic catalogue of the main window's benchmarks: a program folder with the delivered
// databases, the catalogue file filled with albums (title, artist, label, category, SPAR code) and
// their tracks, and the program's connection and shared recordsets on it. Also the timing helpers.
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace zorvaks::bench {

class BenchCatalogue {
public:
    BenchCatalogue();
    ~BenchCatalogue();
    BenchCatalogue(const BenchCatalogue &) = delete;
    BenchCatalogue &operator=(const BenchCatalogue &) = delete;

    // Fills the catalogue and opens it as the program does; false (with a message printed) when
    // the delivered files are missing or the filling failed.
    bool open(int albums, int tracksPerAlbum);
    QString cataloguePath() const;

private:
    QTemporaryDir m_folder;
};

double median(QVector<double> times);
// Prints a benchmark's table: albums, tracks, the medians of the baseline and of the measured
// work in milliseconds under their captions, and the ratio of the two.
void PrintRatioTable(int albums, int tracks, const QString &baseline, const QVector<double> &baseTimes,
                     const QString &measured, const QVector<double> &times);
// Milliseconds the call took.
double timed(const std::function<void()> &run);

} // namespace zorvaks::bench
