#pragma once

#include "app/playback_progress.h"
#include "app/tv_home_hero.h"

#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// Shell state in the plain forms QML screens read.
namespace korvu::views {

// {fraction, seen, canResume}; empty without a progress.
QVariantMap progressMap(const std::optional<PlaybackProgress> &progress);

// Every saved progress keyed by the title id in decimal.
QVariantMap progressMaps(const ProgressMap &progress);

// The ids of a user list as numbers, in no particular order.
QVariantList idList(const QSet<qint64> &ids);

// {eyebrow, title, image, actionLabel, resumable, progress}; empty without a
// target.
QVariantMap tvHomeHeroMap(const std::optional<TvHomeHeroTarget> &target);

} // namespace korvu::views
