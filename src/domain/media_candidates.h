#pragma once

#include "domain/catalog_records.h"
#include "domain/title_details.h"
#include "domain/xtream_profile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The stream URLs to try for a movie or an episode, and the HTTP request
// headers that go with any media URL the player opens. Pure functions.
namespace korvu {

// Header name and value pairs in the order they are sent.
using MediaHeaders = QList<std::pair<QString, QString>>;

// The URL as received, then the same URL with the other of http/https (its
// port dropped when it is the new scheme's default). Empty for "".
QStringList vodMediaCandidates(const QString &streamUrl);

// The candidates of a movie's and of an episode's stream URL on the profile's server.
QStringList vodPlayUrls(const XtreamProfile &profile, const VodMovie &movie);
QStringList episodePlayUrls(const XtreamProfile &profile, const SeriesEpisode &episode);

// User-Agent, then Referer (the profile's base URL and "/") when a profile is given.
MediaHeaders mediaHttpHeaders(const QString &streamUrl, const std::optional<XtreamProfile> &profile);

// Panels serve movie and series files to desktop players but throttle or
// refuse live, timeshift and HLS streams unless the client looks like the
// mobile app they were sold with.
QString mediaUserAgentForUrl(const QString &streamUrl);

// Live, timeshift, MPEG-TS and HLS addresses.
bool isLivePlaybackUrl(const QString &streamUrl);

inline constexpr char16_t desktopPlayerAgent[] = u"VLC/3.0.20 LibVLC/3.0.20";
inline constexpr char16_t mobileAppAgent[]
    = u"Mozilla/5.0 (Linux; Android 9; SM-G960F) AppleWebKit/537.36 (KHTML, like Gecko) "
      u"Chrome/120.0.0.0 Mobile Safari/537.36 IPTVSmartersPlayer/3.1.5";

} // namespace korvu
