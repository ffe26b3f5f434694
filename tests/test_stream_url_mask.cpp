#include "platform/stream_url_mask.h"

#include <QTest>

using namespace korvu;

class TestStreamUrlMask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void masksCredentials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");

        QTest::newRow("live ts") << "http://h:8080/live/demo/demo-pass/12.ts"
                                 << "http://h:8080/live/demo/***/12.ts";
        QTest::newRow("movie in a quoted trace")
            << R"(open vod title="A" candidate=1/2 url="http://h/movie/u/p%40ss/100001.mp4")"
            << R"(open vod title="A" candidate=1/2 url="http://h/movie/u/***/100001.mp4")";
        QTest::newRow("series, upper-case kind") << "https://h/SERIES/u/pw/7.mkv"
                                                 << "https://h/SERIES/u/***/7.mkv";
        QTest::newRow("timeshift") << "http://h/timeshift/u/pw/60/2026-12-14:20-00/1.ts"
                                   << "http://h/timeshift/u/***/60/2026-12-14:20-00/1.ts";
        QTest::newRow("engine line with a full stop after the URL")
            << "Failed to open http://h/live/u/secret/3.m3u8?token=1."
            << "Failed to open http://h/live/u/***/3.m3u8?token=1.";
        QTest::newRow("password query member")
            << "http://h/streaming/timeshift.php?username=u&password=secret&stream=1&start=x"
            << "http://h/streaming/timeshift.php?username=u&password=***&stream=1&start=x";
        QTest::newRow("two URLs on one line") << "a http://h/live/u/p1/1.ts b http://h/movie/u/p2/2.mp4?password=p2"
                                              << "a http://h/live/u/***/1.ts b http://h/movie/u/***/2.mp4?password=***";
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
};

QTEST_GUILESS_MAIN(TestStreamUrlMask)
#include "test_stream_url_mask.moc"
