/*
 * Turns guide programmes into display text and into the string-keyed maps a view reads.
 * programmeMaps takes one clock value, passes it to the guide rules and the archive check for each
 * programme, and keeps the input order, so an index into the programme list also fits the maps.
 */
#include "app/guide_programme_view.h"

#include "app/guide_rules.h"
#include "domain/catchup.h"

namespace korvu::guide {

namespace {
QString clockText(const std::optional<QDateTime> &time)
{
    // Merged guides hold UTC times, so the hour is converted to local time before it is formatted.
    return time ? time->toLocalTime().toString(QStringLiteral("HH:mm")) : QStringLiteral("--:--");
}

qint64 epochMs(const std::optional<QDateTime> &time)
{
    return time ? time->toMSecsSinceEpoch() : 0;
}
} // namespace

QString timeRange(const EpgProgramme &programme)
{
    return clockText(programme.start) + QStringLiteral(" - ") + clockText(programme.end);
}

QVariantList programmeMaps(const LiveChannel &channel, const QList<EpgProgramme> &programmes, const QDateTime &clockNow)
{
    const QDateTime now = clockNow.toUTC();
    QVariantList maps;
    for (const EpgProgramme &programme : programmes) {
        // A programme without an end never counts as ended, and its endMs is 0. A fraction of 0
        // can also mean on air and just starting, so onAir is what tells the two apart.
        maps.append(QVariantMap {
            { QStringLiteral("title"), programme.title.trimmed() },
            { QStringLiteral("description"), programme.description },
            { QStringLiteral("timeRange"), timeRange(programme) },
            { QStringLiteral("onAir"), epgIsLiveNow(programme, now) },
            { QStringLiteral("ended"), programme.end && *programme.end <= now },
            { QStringLiteral("replayable"), Catchup::canReplayProgramme(channel, programme, now) },
            { QStringLiteral("fraction"), liveProgrammeFraction(programme, now).value_or(0.0) },
            { QStringLiteral("startMs"), epochMs(programme.start) },
            { QStringLiteral("endMs"), epochMs(programme.end) },
        });
    }
    return maps;
}

} // namespace korvu::guide
