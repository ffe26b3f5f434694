/*
 * Checks the HTTP GET helper at three points: removing queries from text that may be shown,
 * enforcing a limit on body size, and delivering a large body intact. The text cases run on fixed
 * strings, while the transfer cases each start their own demo panel process and await the reply
 * from it. Failures arrive as ExchangeError exceptions, whose kind and description are checked
 * too.
 */
#include "platform/http_get.h"
#include "support/demo_panel_process.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QTest>

class HttpGetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutUrlQueries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The cut runs from the question mark to the next space, so the encoded ampersand (%26)
        // goes with the password and the server's reply stays.
        QTest::newRow("Qt transfer error")
            << "Error transferring http://h:8080/player_api.php?username=u&password=p%26w - server replied: Forbidden"
            << "Error transferring http://h:8080/player_api.php - server replied: Forbidden";
        // Here the query ends at the '#', and the closing quote is not taken as part of the URL.
        QTest::newRow("quoted, fragment kept") << "Host \"https://h/x?password=p#top\" failed"
                                               << "Host \"https://h/x#top\" failed";
        QTest::newRow("every URL") << "from http://a/?k=1 to http://b/c?k=2"
                                   << "from http://a/ to http://b/c";
        QTest::newRow("no URL") << "Connection refused"
                                << "Connection refused";
    }

    void withoutUrlQueries()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(korvu::http::withoutUrlQueries(text), expected);
    }

    // A body over the request's limit ends the exchange: at the headers when
    // its length is announced, else as soon as the limit is passed.
    void bodyLimit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("maximumBytes");
        QTest::addColumn<bool>("tooLarge");
        const QString streams
            = QStringLiteral("/player_api.php?username=demo&password=demo-pass&action=get_live_streams");
        QTest::newRow("announced length over the limit") << streams << qint64(1000) << true;
        // -1 is a marker, not a limit: bodyLimit() replaces it with the measured length of the
        // same body.
        QTest::newRow("announced length at the limit") << streams << qint64(-1) << false;
        QTest::newRow("endless stream without a length")
            << QStringLiteral("/live/demo/demo-pass/1.ts") << qint64(64 * 1024) << true;
    }

    void bodyLimit()
    {
        QFETCH(QString, path);
        QFETCH(qint64, maximumBytes);
        QFETCH(bool, tooLarge);
        korvu::test::DemoPanelProcess panel;
        QNetworkAccessManager network;
        korvu::http::GetRequest request { QUrl(panel.baseUrl() + path), {}, std::chrono::seconds(120) };
        if (maximumBytes < 0) {
            // The limit is the body's own length.
            const auto whole = korvu::test::await(korvu::http::get(&network, request));
            // The second request then has a limit equal to the body, which must still pass: only a
            // longer body is too large.
            maximumBytes = whole.body.size();
            // Both stream rows fetch the same path, so this also proves that the 1000-byte limit
            // of the first row is really exceeded.
            QVERIFY(maximumBytes > 1000);
        }
        request.maximumBodyBytes = maximumBytes;
        try {
            const auto reply = korvu::test::await(korvu::http::get(&network, request));
            QVERIFY(!tooLarge);
            QCOMPARE(reply.body.size(), maximumBytes);
        } catch (const korvu::http::ExchangeError &error) {
            // An error in a row that should succeed fails here and prints its reason.
            QVERIFY2(tooLarge, error.what());
            QCOMPARE(error.kind(), korvu::http::ExchangeError::Kind::TooLarge);
            // The message names the limit, not the size received: the endless stream gives "body
            // longer than 65536 bytes".
            QCOMPARE(error.description(), QStringLiteral("body longer than %1 bytes").arg(maximumBytes));
        }
    }

    // A body of many read slices arrives whole and in order.
    void largeBodyArrivesWhole()
    {
        korvu::test::DemoPanelProcess panel;
        QNetworkAccessManager network;
        const korvu::http::GetRequest request {
            QUrl(panel.baseUrl() + QStringLiteral("/fault/bulk=12/player_api.php?username=demo&password=demo-pass")),
            {}, std::chrono::seconds(120)
        };
        const auto reply = korvu::test::await(korvu::http::get(&network, request));
        // The panel's filler: the bytes 0 to 255 over and over.
        QByteArray expected(12 << 20, Qt::Uninitialized);
        // The pattern wraps at 256, so byte 256 is 0 again; a lost, repeated or swapped slice
        // would usually break it.
        for (qsizetype i = 0; i < expected.size(); ++i)
            expected[i] = char(i % 256);
        // Checked first, so that a short body is reported with both sizes.
        QCOMPARE(reply.body.size(), expected.size());
        QVERIFY(reply.body == expected);
    }

    void exchangeErrorsCarryNoQuery()
    {
        // The query is removed by the error itself, so code that raises one can pass on Qt's text
        // as it is.
        const korvu::http::ExchangeError error(
            korvu::http::ExchangeError::Kind::Network, QStringLiteral("Error transferring http://h/p?password=secret"));
        QCOMPARE(error.description(), QStringLiteral("Error transferring http://h/p"));
    }
};

QTEST_GUILESS_MAIN(HttpGetTest)
#include "test_http_get.moc"
