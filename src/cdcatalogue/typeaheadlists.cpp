#include "cdcatalogue/typeaheadlists.h"

#include <QThread>
#include <memory>

namespace zorvaks {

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

QThread *ReadTypeAheadLists(QObject *owner, std::function<void(const TypeAheadRows &)> done)
{
    auto rows = std::make_shared<TypeAheadRows>();
    QThread *reader = QThread::create([rows] {
        try {
            for (std::size_t i = 0; i < rows->lists.size(); ++i)
                rows->lists[i] = ReadDistinctRows(TypeAheadSources()[i].table, TypeAheadSources()[i].column);
        } catch (...) {
            rows->error = std::current_exception();
        }
    });
    reader->setParent(owner);
    QObject::connect(reader, &QThread::finished, owner, [rows, done = std::move(done)] { done(*rows); });
    reader->start();
    return reader;
}

} // namespace zorvaks
