/*
 * Checks how a media URL is expanded into playback candidates with the other web scheme, and which
 * HTTP headers go with it. Movie and episode URLs are first put together from the profile and the
 * title, then expanded in the same way. The user agent and the live flag are both derived from the
 * URL's text, but by separate rules that can disagree. The tests need no network, since they
 * compare only strings and flags.
 */
#include "domain/media_candidates.h"

#include <QTest>

using namespace korvu;

namespace {
const QString desktop = QStringLiteral("VLC/3.0.20 LibVLC/3.0.20");
const QString mobile = QStringLiteral("Mozilla/5.0 (Linux; Android 9; SM-G960F) AppleWebKit/537.36 (KHTML, like "
                                      "Gecko) Chrome/120.0.0.0 Mobile Safari/537.36 IPTVSmartersPlayer/3.1.5");
} // namespace

class TestMediaCandidates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildsCandidates_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("candidates");

        // The URL as given stays first, and the other scheme is added as a fallback. An explicit
        // port such as 8080 is carried over.
        QTest::newRow("http with port 8080")
            << "http://host:8080/movie/u/p/1.mp4"
            << QStringList { "http://host:8080/movie/u/p/1.mp4", "https://host:8080/movie/u/p/1.mp4" };
        QTest::newRow("https without port")
            << "https://host/movie/u/p/1.mkv"
            << QStringList { "https://host/movie/u/p/1.mkv", "http://host/movie/u/p/1.mkv" };
        // 443 is the default port of https, so it is left out after the switch; port 80 is treated
        // the same way in the other direction. The original keeps its port.
        QTest::newRow("http on 443 drops the port on https")
            << "http://host:443/movie/u/p/1.mp4"
            << QStringList { "http://host:443/movie/u/p/1.mp4", "https://host/movie/u/p/1.mp4" };
        QTest::newRow("https on 80 drops the port on http")
            << "https://host:80/series/u/p/2.mp4"
            << QStringList { "https://host:80/series/u/p/2.mp4", "http://host/series/u/p/2.mp4" };
        // The path must be copied in its encoded form. Decoding %40 would put a bare @ into the
        // password segment.
        QTest::newRow("encoded credentials stay encoded")
            << "http://host/movie/a%20b/p%40w/1.mp4"
            << QStringList { "http://host/movie/a%20b/p%40w/1.mp4", "https://host/movie/a%20b/p%40w/1.mp4" };
        // The original is kept letter for letter, while the derived candidate has its scheme and
        // host in lower case.
        QTest::newRow("upper-case scheme")
            << "HTTP://Host/movie/u/p/1.mp4"
            << QStringList { "HTTP://Host/movie/u/p/1.mp4", "https://host/movie/u/p/1.mp4" };
        // A URL that is neither http nor https has no counterpart and stays alone. Empty input
        // gives an empty list, not a list with an empty string.
        QTest::newRow("other scheme") << "rtmp://host/live/x" << QStringList { "rtmp://host/live/x" };
        QTest::newRow("no scheme") << "host/movie/1.mp4" << QStringList { "host/movie/1.mp4" };
        QTest::newRow("empty") << "" << QStringList {};
    }

    void buildsCandidates()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, candidates);
        QCOMPARE(vodMediaCandidates(url), candidates);
    }

    void choosesUserAgent_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<bool>("live");

        QTest::newRow("movie file") << "http://h/movie/u/p/1.mp4" << desktop << false;
        // The series path decides the agent before the extension is looked at, yet the .m3u8
        // ending still makes the URL live.
        QTest::newRow("series hls still desktop") << "http://h/series/u/p/2.m3u8" << desktop << true;
        QTest::newRow("live hls") << "http://h/live/u/p/3.m3u8" << mobile << true;
        QTest::newRow("upper-case hls with query") << "http://cdn/play/INDEX.M3U8?token=1" << mobile << true;
        // The extension must not run on into another letter; a query after it is fine, as in the
        // row above.
        QTest::newRow("m3u8 followed by a letter") << "http://cdn/play/index.m3u8x" << desktop << false;
        QTest::newRow("live ts") << "http://h/live/u/p/3.ts" << mobile << true;
        QTest::newRow("timeshift") << "http://h/timeshift/u/p/60/2024-05-01:20-00/3.mp4" << mobile << true;
        // The utc parameter selects the mobile agent without making the URL live, so neither
        // result can be derived from the other.
        QTest::newRow("utc query") << "http://cdn/stream?token=1&utc=1714593600" << mobile << false;
        QTest::newRow("bare ts") << "http://cdn/stream.ts" << mobile << true;
        QTest::newRow("anything else") << "http://cdn/stream.mkv" << desktop << false;
    }

    void choosesUserAgent()
    {
        QFETCH(QString, url);
        QFETCH(QString, agent);
        QFETCH(bool, live);
        QCOMPARE(mediaUserAgentForUrl(url), agent);
        QCOMPARE(isLivePlaybackUrl(url), live);
    }

    void buildsMovieAndEpisodeCandidates()
    {
        XtreamProfile profile;
        profile.serverUrl = QStringLiteral("panel.example:8080/");
        profile.username = QStringLiteral("a b");
        profile.password = QStringLiteral("pw");
        VodMovie movie;
        movie.id = 7;
        movie.containerExtension = QStringLiteral("mkv");
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(vodPlayUrls(profile, movie),
            (QStringList {
                "http://panel.example:8080/movie/a%20b/pw/7.mkv", "https://panel.example:8080/movie/a%20b/pw/7.mkv" }));
        // No container extension is set here, and the expected URLs end in mp4.
        SeriesEpisode episode;
        episode.id = 9;
        QCOMPARE(episodePlayUrls(profile, episode),
            (QStringList { "http://panel.example:8080/series/a%20b/pw/9.mp4",
                "https://panel.example:8080/series/a%20b/pw/9.mp4" }));
    }

    void buildsHeaders()
    {
        // Without a profile there is no server to name, so the Referer header is left out
        // altogether instead of being sent empty.
        const MediaHeaders withoutProfile = mediaHttpHeaders(QStringLiteral("http://h/live/u/p/1.ts"), std::nullopt);
        QCOMPARE(withoutProfile, (MediaHeaders { { QStringLiteral("User-Agent"), mobile } }));

        XtreamProfile profile;
        // Outer blanks are trimmed, the missing scheme is added and the run of slashes shrinks to
        // the single one in the expected Referer.
        profile.serverUrl = QStringLiteral("  panel.example:8080///  ");
        const MediaHeaders withProfile = mediaHttpHeaders(QStringLiteral("http://h/movie/u/p/1.mp4"), profile);
        QCOMPARE(withProfile,
            (MediaHeaders { { QStringLiteral("User-Agent"), desktop },
                { QStringLiteral("Referer"), QStringLiteral("http://panel.example:8080/") } }));
    }
};

QTEST_GUILESS_MAIN(TestMediaCandidates)
#include "test_media_candidates.moc"
