#pragma once

#include "app/catalog_filters.h"
#include "domain/catalog_records.h"

#include <QHash>
#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace korvu {

// Lists that replace the shell's catalogue lists together; a list left empty
// (no value) stays as it is.
struct CatalogUpdate
{
    std::optional<QList<XtreamCategory>> liveCategories;
    std::optional<QList<XtreamCategory>> movieCategories;
    std::optional<QList<XtreamCategory>> seriesCategories;
    std::optional<QList<LiveChannel>> liveChannels;
    std::optional<QList<VodMovie>> movies;
    std::optional<QList<SeriesShow>> series;
};

// The browse indexes of the channel, movie and series lists of an update.
struct CatalogUpdateIndexes
{
    std::optional<browse::ChannelCatalog> channels;
    std::optional<browse::MovieCatalog> movies;
    std::optional<browse::SeriesCatalog> series;
};

// Builds the indexes of the update's lists on a pool thread: for a catalogue
// of 200,000 titles that takes longer than a frame, so the window must not
// wait for it. The genre texts already known join the title indexes.
QCoro::Task<CatalogUpdateIndexes> indexOffThread(
    CatalogUpdate update, QHash<qint64, QString> movieGenres, QHash<qint64, QString> seriesGenres);

} // namespace korvu
