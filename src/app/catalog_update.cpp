#include "app/catalog_update.h"

#include "platform/worker_task.h"

namespace korvu {

namespace {

template<typename Index, typename Item>
std::optional<Index> titleIndexOf(const std::optional<QList<Item>> &items, const QHash<qint64, QString> &genres)
{
    if (!items)
        return std::nullopt;
    Index index(*items);
    index.setGenres(genres);
    return index;
}

} // namespace

QCoro::Task<CatalogUpdateIndexes> indexOffThread(
    CatalogUpdate update, QHash<qint64, QString> movieGenres, QHash<qint64, QString> seriesGenres)
{
    // The movies, the largest list by far, on one thread and the rest on
    // another: the two run side by side when the pool has the cores.
    auto movies = worker::run([movies = std::move(update.movies), genres = std::move(movieGenres)] {
        return titleIndexOf<browse::MovieCatalog>(movies, genres);
    });
    auto others = worker::run([channels = std::move(update.liveChannels), series = std::move(update.series),
                                  genres = std::move(seriesGenres)] {
        CatalogUpdateIndexes indexes;
        if (channels)
            indexes.channels.emplace(*channels);
        indexes.series = titleIndexOf<browse::SeriesCatalog>(series, genres);
        return indexes;
    });
    CatalogUpdateIndexes indexes = co_await std::move(others);
    indexes.movies = co_await std::move(movies);
    co_return indexes;
}

} // namespace korvu
