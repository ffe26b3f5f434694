// Cost of the browsing filters on a large synthetic catalogue, against the
// cheapest thing a search can do: one case-insensitive substring scan over
// the same names. Prints "figure <name> <value>" lines.
#include "app/catalog_filters.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace korvu;
using namespace korvu::browse;
using korvu::bench::figure;

namespace {
constexpr int movieCount = 150000;
constexpr int channelCount = 30000;
constexpr int seriesCount = 25000;
constexpr int runs = 9;

const QStringList firstWords { "Star", "Lone", "Dark", "Silent", "Golden", "Broken", "Last", "Hidden", "Red", "Città",
    "Notte", "Wild", "Cold", "Eternal", "Lost", "Iron", "Crystal", "Shadow", "Bright", "Secret", "Grande", "Piccolo",
    "Vento", "Fuoco" };
const QStringList secondWords { "River", "Empire", "Night", "Road", "Kingdom", "Garden", "Storm", "Harbor", "Signal",
    "Voyage", "Mountain", "Legacy", "Promise", "Hunter", "Island", "Memory", "Estate", "Dream", "Frontier", "Circle",
    "Amore", "Strada", "Mare", "Cielo" };

// A small deterministic generator, so every run measures the same catalogue.
struct Sequence
{
    // The fixed seed is what makes the catalogue repeatable. One instance feeds movies, channels
    // and series in turn, so an extra draw anywhere changes everything generated after it.
    quint32 state = 12345;
    int next(int bound)
    {
        // Unsigned arithmetic wraps at 32 bits by definition. The shift drops the low bits, which
        // repeat with short periods in this kind of generator. The result lies in 0 to bound - 1,
        // and bound must be positive. The first next(24) turns 12345 into 87628868, shifts that to
        // 342300 and returns 12.
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<quint32>(bound));
    }
};

QString titleName(Sequence &seq, int index)
{
    // The number runs from 0 to 976 and starts over, so index 977 gets 0 again. Names can
    // therefore repeat, while ids stay unique.
    return firstWords.at(seq.next(firstWords.size())) + QLatin1Char(' ') + secondWords.at(seq.next(secondWords.size()))
        + QStringLiteral(" %1").arg(index % 977);
}

QString ratingText(Sequence &seq)
{
    // Ratings are text with a decimal comma, from "0,0" to "9,9", so the catalogue is not handed
    // ready-made numbers.
    return QStringLiteral("%1,%2").arg(seq.next(10)).arg(seq.next(10));
}

double medianMs(const std::function<void()> &work)
{
    return bench::medianMs(runs, work);
}

// Writes to a volatile must really happen, which stops the compiler from discarding a timed
// computation whose result nothing else reads.
volatile qsizetype sink = 0;

// Visits every name whatever the key, and only counts: no sorting and no result list. This is the
// divisor of the ratios, so changing its work changes their meaning.
double bareScanMs(const QStringList &names, const QString &key)
{
    return medianMs([&] {
        qsizetype hits = 0;
        for (const QString &name : names) {
            if (name.contains(key, Qt::CaseInsensitive))
                ++hits;
        }
        sink = hits;
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sequence seq;

    QList<VodMovie> movies;
    QStringList movieNames;
    for (int i = 0; i < movieCount; ++i) {
        VodMovie movie;
        movie.id = i + 1;
        movie.name = titleName(seq, i);
        movie.rating = ratingText(seq);
        movie.categoryId = QString::number(seq.next(80));
        movies.append(movie);
        movieNames.append(movie.name);
    }
    QList<LiveChannel> channels;
    QStringList channelNames;
    for (int i = 0; i < channelCount; ++i) {
        LiveChannel channel;
        channel.id = i + 1;
        // Indexes 0, 200, 400 and so on become separator rows, 150 of the 30,000 channels. They
        // draw one word where an ordinary title draws two.
        channel.name = i % 200 == 0 ? QStringLiteral("----- %1 -----").arg(firstWords.at(seq.next(firstWords.size())))
                                    : titleName(seq, i) + QStringLiteral(" HD");
        channel.categoryId = QString::number(seq.next(120));
        channels.append(channel);
        channelNames.append(channel.name);
    }
    QList<SeriesShow> series;
    QStringList seriesNames;
    for (int i = 0; i < seriesCount; ++i) {
        SeriesShow show;
        show.id = i + 1;
        show.name = titleName(seq, i);
        show.rating = ratingText(seq);
        show.categoryId = QString::number(seq.next(40));
        series.append(show);
        seriesNames.append(show.name);
    }

    // The build is timed once, not as a median, and the clock starts after the input list is
    // complete, so only the constructor is measured.
    QElapsedTimer build;
    build.start();
    const MovieCatalog movieCatalog(movies);
    figure("movie_catalog_build_ms", static_cast<double>(build.nsecsElapsed()) / 1e6);
    const ChannelCatalog channelCatalog(channels);
    const SeriesCatalog seriesCatalog(series);

    // Favourites are spread evenly over the ids, which start at 1: with a step of 3000 they are 1,
    // 3001, 6001 and so on up to 147001.
    QSet<qint64> favorites;
    for (int i = 0; i < 50; ++i)
        favorites.insert(1 + i * (movieCount / 50));

    // The keys go from many hits to none: "a" is in many of the words, "sta" is in Star, Crystal
    // and Estate, and no word has a "q". Changing the word lists can upset this.
    const QList<QPair<const char *, QString>> keys { { "one_letter", "a" }, { "three_letters", "sta" },
        { "no_match", "qzx" } };
    const QStringList sorts { "default", "az", "rating", "recommended" };
    for (const auto &[keyName, key] : keys) {
        // Each key gets its own baseline, since the cost of a scan depends on the key. A ratio of
        // 2 means the filter took twice as long as scanning for that same key.
        const double bare = bareScanMs(movieNames, key);
        figure(qPrintable(QStringLiteral("bare_scan_movies_%1_ms").arg(keyName)), bare);
        for (const QString &sort : sorts) {
            const double filtered = medianMs([&] { sink = movieCatalog.filtered({}, key, sort, favorites).size(); });
            figure(qPrintable(QStringLiteral("filtered_movies_%1_%2_ratio").arg(keyName, sort)), filtered / bare);
        }
        const double bareSeries = bareScanMs(seriesNames, key);
        const double filteredSeries
            = medianMs([&] { sink = seriesCatalog.filtered({}, key, QStringLiteral("az"), {}).size(); });
        figure(qPrintable(QStringLiteral("filtered_series_%1_az_ratio").arg(keyName)), filteredSeries / bareSeries);
    }

    // Both live ratios divide by a scan of all 30,000 channel names, although category "7" holds
    // only about 250 of them (30,000 over 120 categories). They are not a cost per channel
    // examined.
    const double bareLive = bareScanMs(channelNames, QStringLiteral("a"));
    const double liveCategory = medianMs([&] { sink = channelCatalog.filtered(QStringLiteral("7"), {}).size(); });
    figure("filtered_live_category_ratio", liveCategory / bareLive);
    const double liveCategorySearch
        = medianMs([&] { sink = channelCatalog.filtered(QStringLiteral("7"), QStringLiteral("a")).size(); });
    figure("filtered_live_category_one_letter_ratio", liveCategorySearch / bareLive);

    // With no search key there is no matching scan to divide by, so this figure is in plain
    // milliseconds and depends on the machine.
    const double recommended
        = medianMs([&] { sink = movieCatalog.filtered({}, {}, QStringLiteral("recommended"), favorites).size(); });
    figure("recommended_50_favorites_ms", recommended);
    return 0;
}
