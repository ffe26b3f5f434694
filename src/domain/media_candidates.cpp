/*
 * Turns a stream address into the ordered list of addresses to try, and picks the request headers
 * that go with it. XtreamClient builds the movie or episode address, and vodMediaCandidates puts
 * it first and its http/https twin second; an address of another scheme has no twin. The user
 * agent choice and the live check both match patterns against a lower-cased copy of the address,
 * without any request.
 */
#include "domain/media_candidates.h"

#include "domain/xtream_client.h"

#include <QRegularExpression>
#include <QUrl>

namespace korvu {

namespace {

// The pattern has no case option, so callers pass lower-cased text. The suffix must be followed by
// a query, a fragment or the very end: "a.m3u8?t=1" matches, "a.m3u8x" does not.
const QRegularExpression &hlsPlaylistPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\.m3u8(?:[?#]|\z))"));
    return pattern;
}

// The same address on the other of http and https.
std::optional<QString> alternateScheme(const QString &url)
{
    QUrl uri(url, QUrl::TolerantMode);
    if (!uri.isValid() || uri.scheme().isEmpty())
        return std::nullopt;
    const QString scheme = uri.scheme().toLower();
    int defaultPort = 0;
    if (scheme == QLatin1String("https")) {
        uri.setScheme(QStringLiteral("http"));
        defaultPort = 80;
    } else if (scheme == QLatin1String("http")) {
        uri.setScheme(QStringLiteral("https"));
        defaultPort = 443;
    } else {
        return std::nullopt;
    }
    if (uri.port() == defaultPort)
        uri.setPort(-1);
    return uri.toString(QUrl::FullyEncoded);
}

} // namespace

QStringList vodMediaCandidates(const QString &streamUrl)
{
    QStringList candidates;
    if (!streamUrl.isEmpty())
        candidates.append(streamUrl);
    const auto alternate = alternateScheme(streamUrl);
    if (alternate && !alternate->isEmpty() && !candidates.contains(*alternate))
        candidates.append(*alternate);
    return candidates;
}

QStringList vodPlayUrls(const XtreamProfile &profile, const VodMovie &movie)
{
    return vodMediaCandidates(XtreamClient(profile, nullptr).vodUrl(movie));
}

QStringList episodePlayUrls(const XtreamProfile &profile, const SeriesEpisode &episode)
{
    return vodMediaCandidates(XtreamClient(profile, nullptr).episodeUrl(episode));
}

MediaHeaders mediaHttpHeaders(const QString &streamUrl, const std::optional<XtreamProfile> &profile)
{
    MediaHeaders headers { { QStringLiteral("User-Agent"), mediaUserAgentForUrl(streamUrl) } };
    if (profile)
        headers.append({ QStringLiteral("Referer"), profile->baseUrl() + u'/' });
    return headers;
}

QString mediaUserAgentForUrl(const QString &streamUrl)
{
    static const QRegularExpression vodPath(QStringLiteral("/(movie|series)/"));
    static const QRegularExpression catchupQuery(QStringLiteral("[?&]utc="));
    const QString url = streamUrl.toLower();
    // Tested before the stream patterns, so that "/movie/u/p/5.ts" gets the desktop agent although
    // its ending would match below.
    if (vodPath.match(url).hasMatch())
        return QString::fromUtf16(desktopPlayerAgent);
    if (hlsPlaylistPattern().match(url).hasMatch() || url.contains(QLatin1String("/live/"))
        || url.contains(QLatin1String("/timeshift/")) || catchupQuery.match(url).hasMatch()
        || url.endsWith(QLatin1String(".ts")))
        return QString::fromUtf16(mobileAppAgent);
    return QString::fromUtf16(desktopPlayerAgent);
}

bool isLivePlaybackUrl(const QString &streamUrl)
{
    const QString url = streamUrl.toLower();
    return url.contains(QLatin1String("/live/")) || url.contains(QLatin1String("/timeshift/"))
        || url.endsWith(QLatin1String(".ts")) || hlsPlaylistPattern().match(url).hasMatch();
}

} // namespace korvu
