// Resume rules and the stored form of playback progress.
#include "app/playback_progress.h"
#include "support/test_support.h"

#include <QTemporaryDir>

using namespace korvu;

// Checks the resume rules at their boundaries, and the JSON readers with good and damaged text.
// The rule rows build a PlaybackProgress directly; the other tests put text under the one key "k"
// with store() and read it through the progress functions. QtTest runs init() and cleanup() around
// each test function and each data row, so every row opens its own PreferencesStore, but all of
// them use the same file in m_dir. A test therefore has to write "k" before it reads it.
class PlaybackProgressTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::shared_ptr<PreferencesStore> m_store;

    // Waits for the write to end, so that the read that follows sees this text and not the one
    // before it.
    void store(const QString &text) { test::await(m_store->setString(QStringLiteral("k"), text)); }

private Q_SLOTS:
    void init()
    {
        m_store = std::make_shared<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.sqlite")));
        test::await(m_store->open());
    }
    void cleanup() { m_store.reset(); }

    void resumeRules_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("canResume");
        QTest::newRow("just under 15 s") << qint64(14999) << qint64(100000) << 0.14999 << false << false;
        // With a duration of 0 there is nothing to divide by: the fraction is 0.0, the title is
        // not completed, and the position alone allows resuming.
        QTest::newRow("15 s, unknown length") << qint64(15000) << qint64(0) << 0.0 << false << true;
        QTest::newRow("just under 92 %") << qint64(91999) << qint64(100000) << 0.91999 << false << true;
        QTest::newRow("92 % is completed") << qint64(92000) << qint64(100000) << 0.92 << true << false;
        // 120000 / 100000 would be 1.2, so the fraction is capped at 1.0. That is past 0.92, and a
        // completed title cannot be resumed.
        QTest::newRow("past the end") << qint64(120000) << qint64(100000) << 1.0 << true << false;
        QTest::newRow("negative position") << qint64(-5) << qint64(100000) << 0.0 << false << false;
    }
    void resumeRules()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(double, fraction);
        QFETCH(bool, completed);
        QFETCH(bool, canResume);
        const PlaybackProgress progress { position, duration, 1 };
        QCOMPARE(progress.fraction(), fraction);
        QCOMPARE(progress.isCompleted(), completed);
        QCOMPARE(progress.canResume(), canResume);
    }

    void readProgressMapSkipsBadMembers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<qint64>>("ids");
        // "abc" is not a numeric id and "2" holds a number instead of an object, so both are
        // dropped without losing their neighbours. "3" stays even though its members have the
        // wrong types.
        QTest::newRow("bad members skipped")
            << QStringLiteral(R"({"1":{"p":61000,"d":5400000,"t":7},"abc":{"p":1},"2":5,"3":{"p":"9","d":true}})")
            << QList<qint64> { 1, 3 };
        QTest::newRow("not an object") << QStringLiteral("[1,2]") << QList<qint64> {};
        QTest::newRow("not JSON") << QStringLiteral("{\"1\":") << QList<qint64> {};
        QTest::newRow("blank") << QStringLiteral("  ") << QList<qint64> {};
    }
    void readProgressMapSkipsBadMembers()
    {
        QFETCH(QString, stored);
        QFETCH(QList<qint64>, ids);
        store(stored);
        const ProgressMap map = progress::readProgressMap(*m_store, QStringLiteral("k"));
        QCOMPARE(map.ids(), ids);
        // Only the first row yields two entries; the rows with an empty result have no values to
        // compare.
        if (map.size() == 2) {
            QCOMPARE(map.value(1).value(), (PlaybackProgress { 61000, 5400000, 7 }));
            // A numeric text counts as its number; a boolean is not a number.
            QCOMPARE(map.value(3).value(), (PlaybackProgress { 9, 0, 0 }));
        }
    }

    void mapKeepsInsertionOrderThroughTheStore()
    {
        ProgressMap map;
        map.insert(50, { 1, 2, 3 });
        map.insert(7, { 4, 5, 6 });
        // The second insert of 50 replaces its value but keeps its place. The 50 before 7 in the
        // text below also shows that ids are not sorted.
        map.insert(50, { 10, 20, 30 });
        const std::string text = json::serialize(map.toJson());
        QCOMPARE(text, std::string(R"({"50":{"p":10,"d":20,"t":30},"7":{"p":4,"d":5,"t":6}})"));
        store(QString::fromStdString(text));
        QCOMPARE(progress::readProgressMap(*m_store, QStringLiteral("k")), map);
    }

    void lastVodPlayRoundTrip()
    {
        const LastVodPlay episode { QStringLiteral("episode"), std::nullopt, 3, 7, 1234 };
        const std::string text = json::serialize(episode.toJson());
        QCOMPARE(text, std::string(R"({"type":"episode","movieId":null,"seriesId":3,"episodeId":7,"t":1234})"));
        store(QString::fromStdString(text));
        QCOMPARE(progress::readLastVodPlay(*m_store, QStringLiteral("k")).value(), episode);

        // Each member is read on its own: the text "12" becomes 12, "x" gives no id, and the
        // missing type is an empty string.
        store(QStringLiteral(R"({"movieId":"12","episodeId":"x"})"));
        const auto partial = progress::readLastVodPlay(*m_store, QStringLiteral("k"));
        QVERIFY(partial);
        QCOMPARE(partial->type, QString());
        QCOMPARE(partial->movieId, std::optional<qint64>(12));
        QVERIFY(!partial->episodeId);

        // Valid JSON that is not an object gives no result at all, unlike the partial object
        // above.
        store(QStringLiteral("\"text\""));
        QVERIFY(!progress::readLastVodPlay(*m_store, QStringLiteral("k")));
    }
};

QTEST_GUILESS_MAIN(PlaybackProgressTest)
#include "test_playback_progress.moc"
