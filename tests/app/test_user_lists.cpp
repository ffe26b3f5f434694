// Stored form of favourites, watch later and the viewing histories.
#include "app/user_lists.h"
#include "support/test_support.h"

#include <QTemporaryDir>

using namespace korvu;

// Checks how lists of title ids are ordered, stored as texts and read back through a
// PreferencesStore. A fresh store object is opened before each test and dropped after it, but all
// of them use one file in the same temporary directory, so a test should write its own keys.
// Histories run from newest to oldest without duplicates and with a fixed limit, while sets are
// sorted to give them a stable stored form.
class UserListsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after the directory, so it is destroyed first and its file's folder outlives it.
    std::shared_ptr<PreferencesStore> m_store;

private Q_SLOTS:
    void init()
    {
        m_store = std::make_shared<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.sqlite")));
        test::await(m_store->open());
    }
    void cleanup() { m_store.reset(); }

    void dedupeRecentId_data()
    {
        QTest::addColumn<QList<qint64>>("history");
        QTest::addColumn<qint64>("opened");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("first entry") << QList<qint64> {} << qint64(5) << QList<qint64> { 5 };
        QTest::newRow("new goes first") << QList<qint64> { 1, 2 } << qint64(3) << QList<qint64> { 3, 1, 2 };
        QTest::newRow("reopened moves to front once")
            << QList<qint64> { 1, 2, 3 } << qint64(2) << QList<qint64> { 2, 1, 3 };
        QTest::newRow("already first") << QList<qint64> { 4, 1 } << qint64(4) << QList<qint64> { 4, 1 };
        QList<qint64> sixteen;
        for (qint64 id = 16; id >= 1; --id)
            sixteen.append(id);
        // The 15 newest, 16 down to 2; with 17 in front the list is 16 long again and id 1 has
        // dropped out.
        QList<qint64> newest = sixteen.mid(0, 15);
        newest.prepend(17);
        QTest::newRow("17th drops the oldest") << sixteen << qint64(17) << newest;
    }
    void dedupeRecentId()
    {
        QFETCH(QList<qint64>, history);
        QFETCH(qint64, opened);
        QFETCH(QList<qint64>, expected);
        QCOMPARE(userlists::dedupeRecentId(history, opened), expected);
    }

    void setsAreStoredSortedAsTexts()
    {
        // Sorted as text, not by value: "100" comes before "9" because '1' sorts before '9'.
        QCOMPARE(userlists::storedIdSet({ 9, 10, 100 }), (QStringList { "10", "100", "9" }));
        QCOMPARE(userlists::storedIdList({ 9, 10, 100 }), (QStringList { "9", "10", "100" }));
    }

    void readingDropsWhatIsNotAnInteger()
    {
        test::await(m_store->setStringList(QStringLiteral("set"), { "abc", "42", "4.5", "" }));
        QCOMPARE(userlists::readIdSet(*m_store, QStringLiteral("set")), (QSet<qint64> { 42 }));
        QCOMPARE(userlists::readIdSet(*m_store, QStringLiteral("missing")), QSet<qint64> {});

        // The unreadable entry in front shows that the limit counts valid ids: cutting to 16
        // before dropping it would end at 15, not 16.
        QStringList stored { "x" };
        for (int id = 1; id <= 20; ++id)
            stored.append(QString::number(id));
        test::await(m_store->setStringList(QStringLiteral("recent"), stored));
        const QList<qint64> recent = userlists::readRecentIds(*m_store, QStringLiteral("recent"));
        QCOMPARE(recent.size(), userlists::recentLimit);
        QCOMPARE(recent.first(), 1);
        QCOMPARE(recent.last(), 16);
        QVERIFY(userlists::readRecentIds(*m_store, QStringLiteral("missing")).isEmpty());
    }

    void keysEndWithTheProfileId()
    {
        XtreamProfile profile;
        profile.id = QStringLiteral("P1");
        const QStringList keys { userlists::favoriteMoviesKey(profile), userlists::favoriteSeriesKey(profile),
            userlists::watchLaterMoviesKey(profile), userlists::recentLiveChannelsKey(profile),
            userlists::recentMoviesHistoryKey(profile), userlists::recentSeriesHistoryKey(profile) };
        // These texts name data already stored for users, so a changed key would leave the old
        // lists unread.
        QCOMPARE(keys,
            (QStringList { "korvu.native.favorite_movies.P1", "korvu.native.favorite_series.P1",
                "korvu.native.watch_later_movies.P1", "korvu.tv.recent_live.P1", "korvu.tv.recent_movies.P1",
                "korvu.tv.recent_series.P1" }));
    }
};

QTEST_GUILESS_MAIN(UserListsTest)
#include "test_user_lists.moc"
