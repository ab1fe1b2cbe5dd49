#pragma once
// Words for the synthetic catalogues of the benchmarks: titles and names made of a few common
// words, from a seeded generator so that every run builds the same catalogue.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace zorvaks::bench {

inline QString words(QRandomGenerator &random, int count)
{
    static const QStringList kWords = {QStringLiteral("love"),  QStringLiteral("night"), QStringLiteral("blue"),
                                       QStringLiteral("river"), QStringLiteral("song"),  QStringLiteral("heart"),
                                       QStringLiteral("road"),  QStringLiteral("fire"),  QStringLiteral("rain"),
                                       QStringLiteral("dream"), QStringLiteral("light"), QStringLiteral("city")};
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << kWords[random.bounded(int(kWords.size()))];
    return out.join(u' ');
}

} // namespace zorvaks::bench
