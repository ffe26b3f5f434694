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
    auto build
        = [update = std::move(update), movieGenres = std::move(movieGenres), seriesGenres = std::move(seriesGenres)] {
              CatalogUpdateIndexes indexes;
              if (update.liveChannels)
                  indexes.channels.emplace(*update.liveChannels);
              indexes.movies = titleIndexOf<browse::MovieCatalog>(update.movies, movieGenres);
              indexes.series = titleIndexOf<browse::SeriesCatalog>(update.series, seriesGenres);
              return indexes;
          };
    co_return co_await worker::run(std::move(build));
}

} // namespace korvu
