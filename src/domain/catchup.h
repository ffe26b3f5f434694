#pragma once

#include "domain/catalog_records.h"
#include "domain/epg_programme.h"
#include "domain/xtream_profile.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

namespace korvu {

// Which channels have a provider archive, which past programmes it still
// holds, and the candidate URLs for replaying one. Pure functions of their
// arguments; "now" is passed in by the caller, read once per operation.
class Catchup
{
public:
    using LiveUrlFor = std::function<QString(const LiveChannel &)>;

    static bool channelHasCatchup(const LiveChannel &channel);
    static bool canReplayProgramme(const LiveChannel &channel, const EpgProgramme &programme, const QDateTime &now);

    // Distinct candidate URLs in build order: the channel's own template, the
    // four timeshift paths, then the two utc query forms, each group only when
    // the channel's mode calls for it. Empty when the programme cannot be replayed.
    static QStringList buildStreamUrls(const XtreamProfile &profile, const LiveChannel &channel,
        const EpgProgramme &programme, const LiveUrlFor &liveUrlFor, const QDateTime &now);

    // Orders candidates for playback: MPEG-TS addresses first, unknown types
    // next, HLS playlists last; shorter first within a type; stable otherwise.
    static void sortCatchupUrlsForPlatform(QStringList &urls);

private:
    static QStringList xtreamTimeshiftUrls(
        const XtreamProfile &profile, const LiveChannel &channel, const EpgProgramme &programme);
    static QString formatXtreamStart(const QDateTime &start);
    static QString replaceCatchupPlaceholders(
        const QString &pattern, const QDateTime &start, const QDateTime &end, const QDateTime &now);
};

} // namespace korvu
