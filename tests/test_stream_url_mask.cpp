/*
 * Checks that maskStreamCredentials replaces passwords in log lines with "***" and leaves the rest
 * of the line as it was. Passwords are found in two ways: by their place in a known kind of stream
 * URL, or because addMaskedSecret registered them earlier. The first table mixes both, relying on
 * the one password registered before any row runs; the second test registers its own passwords and
 * tries each form that passwordForms gives for them in several kinds of line.
 */
#include "platform/stream_url_mask.h"

#include <QTest>

using namespace korvu;

class TestStreamUrlMask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A profile password as the shell registers it; the rows below that
    // carry it where no URL rule expects a password rely on it.
    void initTestCase() { addMaskedSecret(QStringLiteral("p@ss word")); }

    void masksCredentials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");

        // "demo-pass" is not registered, so it is masked purely for standing after the user name;
        // host, port, user and file name stay readable.
        QTest::newRow("live ts") << "http://h:8080/live/demo/demo-pass/12.ts"
                                 << "http://h:8080/live/demo/***/12.ts";
        // "p%40ss" is only part of the registered password, so again the position decides. The
        // closing quote must end the URL and survive.
        QTest::newRow("movie in a quoted trace")
            << R"(open vod title="A" candidate=1/2 url="http://h/movie/u/p%40ss/100001.mp4")"
            << R"(open vod title="A" candidate=1/2 url="http://h/movie/u/***/100001.mp4")";
        // The kind is matched without regard to case but written back as it came.
        QTest::newRow("series, upper-case kind") << "https://h/SERIES/u/pw/7.mkv"
                                                 << "https://h/SERIES/u/***/7.mkv";
        QTest::newRow("timeshift") << "http://h/timeshift/u/pw/60/2026-12-14:20-00/1.ts"
                                   << "http://h/timeshift/u/***/60/2026-12-14:20-00/1.ts";
        // The full stop ends the sentence and must remain, as must the token in the query.
        QTest::newRow("engine line with a full stop after the URL")
            << "Failed to open http://h/live/u/secret/3.m3u8?token=1."
            << "Failed to open http://h/live/u/***/3.m3u8?token=1.";
        QTest::newRow("password query member")
            << "http://h/streaming/timeshift.php?username=u&password=secret&stream=1&start=x"
            << "http://h/streaming/timeshift.php?username=u&password=***&stream=1&start=x";
        // Masking goes on after the first match, and the second URL carries its password twice,
        // once in the path and once in the query.
        QTest::newRow("two URLs on one line") << "a http://h/live/u/p1/1.ts b http://h/movie/u/p2/2.mp4?password=p2"
                                              << "a http://h/live/u/***/1.ts b http://h/movie/u/***/2.mp4?password=***";
        // An encoded slash does not end the segment: "p%2Fw" is masked whole, not just its "p".
        QTest::newRow("timeshift, percent-encoded") << "http://h/timeshift/u%40x/p%2Fw/91/2026-12-14%3A20-00/1.m3u8"
                                                    << "http://h/timeshift/u%40x/***/91/2026-12-14%3A20-00/1.m3u8";
        QTest::newRow("utc query on a live URL")
            << "http://h/live/u/pw/3.ts?utc=1700000000&lutc=1700003600&duration=60"
            << "http://h/live/u/***/3.ts?utc=1700000000&lutc=1700003600&duration=60";
        QTest::newRow("short live form with utc query") << "trying http://h:8080/u/pw/26?utc=1&lutc=2 now"
                                                        << "trying http://h:8080/u/***/26?utc=1&lutc=2 now";
        QTest::newRow("short live form with extension") << "url=\"http://h/u/pw/26.ts\""
                                                        << "url=\"http://h/u/***/26.ts\"";
        QTest::newRow("flussonic archive ts") << "http://h/flussonic/u/pw/21/archive-1700000000-3600.ts"
                                              << "http://h/flussonic/u/***/21/archive-1700000000-3600.ts";
        QTest::newRow("flussonic index m3u8") << "http://h/flussonic/u/pw/33/index-1700000000-3600.m3u8"
                                              << "http://h/flussonic/u/***/33/index-1700000000-3600.m3u8";
        // No kind precedes the credentials here; the timeshift file name at the end is what tells
        // this form.
        QTest::newRow("flussonic credentials after the host")
            << "http://h:8080/u/pw/ch1/timeshift_abs-1700000000.ts?x=1"
            << "http://h:8080/u/***/ch1/timeshift_abs-1700000000.ts?x=1";
        QTest::newRow("flussonic relative timeshift, video only")
            << "http://h/u/pw/ch1/timeshift_rel-3600.m3u8 http://h/u/pw/ch1/timeshift_abs_video-1700000000.ts"
            << "http://h/u/***/ch1/timeshift_rel-3600.m3u8 http://h/u/***/ch1/timeshift_abs_video-1700000000.ts";
        // Only the channel stands between host and archive file, so there is no user and password
        // pair to mask.
        QTest::newRow("flussonic without credentials") << "http://h/ch1/archive-1700000000-3600.m3u8?token=t"
                                                       << "http://h/ch1/archive-1700000000-3600.m3u8?token=t";
        // The file name "seg-2-7.ts" fits none of the archive forms above; the segment is masked
        // because it is the percent-encoded form of the registered password.
        QTest::newRow("known password as a segment of a playlist's part")
            << "Opening 'http://h/flussonic/u/p%40ss%20word/33/seg-2-7.ts'"
            << "Opening 'http://h/flussonic/u/***/33/seg-2-7.ts'";
        QTest::newRow("known password in a template's own query") << "http://h/dvr/7.ts?user=u&pass=p%40ss%20word&utc=1"
                                                                  << "http://h/dvr/7.ts?user=u&pass=***&utc=1";
        // The segment goes on with an "s" after the password. Plain text replacement would turn it
        // into "***s", so a match has to cover the whole segment.
        QTest::newRow("known password only as part of a segment") << "http://h/vod/catalog/p%40ss%20words/1.ts"
                                                                  << "http://h/vod/catalog/p%40ss%20words/1.ts";
        QTest::newRow("kind without credentials") << "http://h/live/index.html"
                                                  << "http://h/live/index.html";
        QTest::newRow("no URL") << "Video: no video"
                                << "Video: no video";
    }

    void masksCredentials()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(maskStreamCredentials(text), masked);
    }

    // A password with a character that ends a URL piece (a slash, a query or
    // fragment mark, a blank, a quote) is masked whole, in each of its forms,
    // wherever a line carries it.
    void masksEveryFormOfAKnownPassword_data()
    {
        // Each sample is "ab", one separating character and "cd". The fixed text of the lines
        // below contains no "cd", so finding one after masking means that the tail of the password
        // got through.
        QTest::addColumn<QString>("password");
        QTest::newRow("slash") << "ab/cd";
        QTest::newRow("question mark") << "ab?cd";
        QTest::newRow("hash") << "ab#cd";
        QTest::newRow("blank") << "ab cd";
        QTest::newRow("double quote") << "ab\"cd";
        QTest::newRow("single quote") << "ab'cd";
    }
    void masksEveryFormOfAKnownPassword()
    {
        QFETCH(QString, password);
        addMaskedSecret(password);
        // The first form is the password as typed; the loop also covers the others, since a line
        // may carry any of them.
        const QStringList forms = passwordForms(password);
        QCOMPARE(forms.first(), password);
        for (const QString &form : forms) {
            // In order: where a URL rule expects a password, in a query member, as an arbitrary
            // path segment, and in text outside any URL.
            const QStringList lines {
                QStringLiteral("try http://h/timeshift/u/%1/60/2026-12-14:20-00/1.ts").arg(form),
                QStringLiteral("candidate http://h/dvr/1.ts?user=u&pass=%1&utc=1").arg(form),
                QStringLiteral("candidate http://h/dvr/%1/1.ts").arg(form),
                QStringLiteral("title=\"x\" secret %1 end").arg(form),
            };
            for (const QString &line : lines) {
                const QString masked = maskStreamCredentials(line);
                QVERIFY2(masked.contains(QStringLiteral("***")), qPrintable(masked));
                // No piece of the password after its first character is left.
                QVERIFY2(!masked.contains(QStringLiteral("cd")), qPrintable(masked));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestStreamUrlMask)
#include "test_stream_url_mask.moc"
