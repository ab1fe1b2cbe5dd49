/*
 * Reads the distinct values for the five type-ahead lists through a BackgroundRead, then puts them
 * into their list widgets. The read fills a shared TypeAheadRows in the same order as
 * TypeAheadSources. A zero-interval timer then adds the texts a slice at a time, so the event loop
 * turns between slices.
 */
#include "cdcatalogue/typeaheadlists.h"

#include "platform/adodb.h"

#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace zorvaks {

namespace {

// Items put into each list per turn of the event loop.
constexpr qsizetype FillSlice = 2000;

void readLists(const CatalogueSource &catalogue, TypeAheadRows &rows, BackgroundRead::Progress &progress)
{
    try {
        // A stop is noticed only between lists: lists already read keep their rows and the rest
        // stay empty.
        for (std::size_t i = 0; i < rows.lists.size() && !progress.isStopped(); ++i) {
            const TypeAheadSource &source = TypeAheadSources()[i];
            rows.lists[i] = ReadDistinctRows(catalogue, source.table, source.column,
                                             [&progress](Connection &cn) { progress.reading(&cn); });
            progress.reading(nullptr);
        }
    } catch (...) {
        // Any exception ends the reading; lists after the failing one stay empty and the caller
        // finds the error in rows.
        rows.error = std::current_exception();
    }
}

} // namespace

const std::array<TypeAheadSource, 5> &TypeAheadSources()
{
    static const std::array<TypeAheadSource, 5> sources{{
        {QStringLiteral("ZORVAK"), QStringLiteral("Label")},
        {QStringLiteral("ZORVAK"), QStringLiteral("Title")},
        {QStringLiteral("ZORVAK"), QStringLiteral("[Artist/Composer]")},
        {QStringLiteral("ZORVAK"), QStringLiteral("Conductor")},
        {QStringLiteral("CDTitles"), QStringLiteral("SelectionArtist")},
    }};
    return sources;
}

TypeAheadReader::TypeAheadReader(QObject *owner, std::function<void(const TypeAheadRows &)> done)
    : TypeAheadReader(owner, std::make_shared<TypeAheadRows>(), std::move(done))
{
}

// Both lambdas share the same rows: the read fills them and done receives them afterwards. The
// catalogue source is captured once, here, when the reader is built.
TypeAheadReader::TypeAheadReader(QObject *owner, const std::shared_ptr<TypeAheadRows> &rows,
                                 std::function<void(const TypeAheadRows &)> done)
    : BackgroundRead(
          owner,
          [rows, catalogue = CurrentCatalogueSource()](Progress &progress) { readLists(catalogue, *rows, progress); },
          [rows, done = std::move(done)] { done(*rows); })
{
}

void FillTypeAheadLists(const std::array<QListWidget *, 5> &lists, const TypeAheadRows &rows)
{
    struct Fill {
        QPointer<QListWidget> list;
        QStringList texts;
        qsizetype done = 0;
    };
    auto fills = std::make_shared<QList<Fill>>();
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (!rows.lists[i].texts.isEmpty()) {
            lists[i]->clear();
            fills->append({lists[i], rows.lists[i].texts});
        }
    // One slice of each list; false once every list is full.
    const auto slice = [fills] {
        bool more = false;
        for (Fill &fill : *fills) {
            // A QPointer turns null once its list is destroyed, so that list's fill is skipped.
            if (!fill.list || fill.done >= fill.texts.size())
                continue;
            const qsizetype count = qMin(FillSlice, fill.texts.size() - fill.done);
            fill.list->addItems(fill.texts.mid(fill.done, count));
            fill.done += count;
            // more stays true while any list still has texts left after this slice.
            more = more || fill.done < fill.texts.size();
        }
        return more;
    };
    // The first slice runs at once, and no timer is made if it empties every list. With 4500
    // texts, 2000 go in now, 2000 on the first timeout and 500 on the second, after which the
    // timer deletes itself.
    if (fills->isEmpty() || !slice())
        return;
    // The timer is a child of the first list, so it is destroyed with that list even while other
    // lists are unfinished.
    auto *timer = new QTimer(lists[0]);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, slice] {
        if (!slice())
            timer->deleteLater();
    });
    timer->start(0);
}

} // namespace zorvaks
