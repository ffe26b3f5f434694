#include "platform/http_get.h"

#include <QTest>

class HttpGetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutUrlQueries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Qt transfer error")
            << "Error transferring http://h:8080/player_api.php?username=u&password=p%26w - server replied: Forbidden"
            << "Error transferring http://h:8080/player_api.php - server replied: Forbidden";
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

    void exchangeErrorsCarryNoQuery()
    {
        const korvu::http::ExchangeError error(
            korvu::http::ExchangeError::Kind::Network, QStringLiteral("Error transferring http://h/p?password=secret"));
        QCOMPARE(error.description(), QStringLiteral("Error transferring http://h/p"));
    }
};

QTEST_GUILESS_MAIN(HttpGetTest)
#include "test_http_get.moc"
