/*
 * Flattens typed shell state into string-keyed maps and plain lists. One saved progress takes the
 * same three-key form wherever it appears, because both the map of all progresses and the hero map
 * build theirs through progressMap().
 */
#include "app/view_maps.h"

namespace korvu::views {

QVariantMap progressMap(const std::optional<PlaybackProgress> &progress)
{
    if (!progress)
        return {};
    return { { QStringLiteral("fraction"), progress->fraction() }, { QStringLiteral("seen"), progress->isCompleted() },
        { QStringLiteral("canResume"), progress->canResume() } };
}

QVariantMap progressMaps(const ProgressMap &progress)
{
    QVariantMap maps;
    for (const qint64 id : progress.ids())
        maps.insert(QString::number(id), progressMap(progress.value(id)));
    return maps;
}

QVariantList idList(const QSet<qint64> &ids)
{
    QVariantList list;
    list.reserve(ids.size());
    for (const qint64 id : ids)
        list.append(id);
    return list;
}

QVariantMap tvHomeHeroMap(const std::optional<TvHomeHeroTarget> &target)
{
    if (!target)
        return {};
    // `resumable` is false both without a progress and with one that cannot resume; `progress` is
    // an empty map only in the first case.
    return { { QStringLiteral("eyebrow"), QStringLiteral("CONTINUA A GUARDARE") },
        { QStringLiteral("title"), target->title }, { QStringLiteral("image"), target->image },
        { QStringLiteral("actionLabel"), target->actionLabel },
        { QStringLiteral("resumable"), target->progress && target->progress->canResume() },
        { QStringLiteral("progress"), progressMap(target->progress) } };
}

} // namespace korvu::views
