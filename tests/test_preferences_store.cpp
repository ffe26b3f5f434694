/*
 * Exercises PreferencesStore on SQLite files in temporary directories: values are written through
 * one store, which is then destroyed, and read back through a second store or through sqlite3
 * directly. The executable has two roles. Normally main runs the tests, but with --writer and a
 * path it becomes a child process that writes until it is killed. The crash test starts that child
 * from its own executable and rebuilds the expected values from the last number the child printed,
 * so both sides must keep the same rule for keys and values.
 */
#include "platform/preferences_store.h"
#include "support/test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sqlite3.h>

using namespace korvu;
using korvu::test::await;

namespace {

// Child mode: writes acknowledged values forever, printing each key once its
// write is durable, until the parent kills it.
int runWriterChild(const QString &path)
{
    PreferencesStore store(path);
    await(store.open());
    QTextStream out(stdout);
    for (int i = 0;; ++i) {
        // Fifty keys are reused in turn, so write 57 replaces what write 7 stored under k7. The
        // parent relies on this to know that the last fifty writes touch every key once.
        const QString key = QStringLiteral("k%1").arg(i % 50);
        const QString value = QStringLiteral("value-%1-").arg(i) + QString(i % 7 * 300, QLatin1Char('x'));
        await(store.setString(key, value));
        // Written after the value and before the acknowledgement, so a counter of i means that the
        // value of write i was already durable.
        await(store.setInteger(QStringLiteral("counter"), i));
        // Qt::endl also flushes, so the parent can hear of write i before write i + 1 starts. The
        // parent cuts off the six characters of the prefix by position.
        out << "acked " << i << Qt::endl;
    }
}

QString valueFor(int i)
{
    // Must build the same text as the loop in runWriterChild. The padding runs from 0 to 1800
    // characters, for example 900 for i = 10.
    return QStringLiteral("value-%1-").arg(i) + QString(i % 7 * 300, QLatin1Char('x'));
}

} // namespace

class PreferencesStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valuesSurviveReopen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nested/prefs.sqlite"));
        {
            PreferencesStore store(path);
            await(store.open());
            QVERIFY(!store.contains(QStringLiteral("a")));
            // Not awaited on purpose: destruction must still persist them.
            store.setString(QStringLiteral("a"), QStringLiteral("città \"quoted\""));
            // The empty item and the item with a comma would be lost or split by a plain join on
            // commas.
            store.setStringList(QStringLiteral("b"), { QStringLiteral("1"), QString(), QStringLiteral("x,y") });
            // This is -(2^53 + 1), which a double cannot hold: a detour through floating point
            // would give back -9007199254740992.
            store.setInteger(QStringLiteral("c"), -9007199254740993LL);
            store.setString(QStringLiteral("d"), QStringLiteral("gone"));
            store.remove(QStringLiteral("d"));
            // Reads see writes at once, before they are durable.
            QCOMPARE(store.string(QStringLiteral("a")), QStringLiteral("città \"quoted\""));
            QVERIFY(!store.contains(QStringLiteral("d")));
        }
        PreferencesStore reopened(path);
        await(reopened.open());
        QCOMPARE(reopened.string(QStringLiteral("a")), QStringLiteral("città \"quoted\""));
        QCOMPARE(reopened.stringList(QStringLiteral("b")),
            QStringList({ QStringLiteral("1"), QString(), QStringLiteral("x,y") }));
        QCOMPARE(reopened.integer(QStringLiteral("c")), -9007199254740993LL);
        QVERIFY(!reopened.contains(QStringLiteral("d")));
        // A value is only returned as the kind it was written as.
        QVERIFY(!reopened.integer(QStringLiteral("a")));
        QVERIFY(!reopened.string(QStringLiteral("c")));
    }

    // Lists and integers are encoded into bytes of their own just before the
    // write; the database must receive those bytes, not whatever reuses
    // their memory afterwards (AddressSanitizer reports the reuse at once).
    void listAndIntegerWritesKeepTheirBytes_data()
    {
        QTest::addColumn<int>("items");
        QTest::newRow("one id") << 1;
        QTest::newRow("a favourites list") << 300;
        // Large enough that the encoded list gets pages of its own, which are
        // handed back to the system when freed.
        QTest::newRow("a huge history") << 20000;
    }

    void listAndIntegerWritesKeepTheirBytes()
    {
        QFETCH(int, items);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
        QStringList ids;
        for (int i = 0; i < items; ++i)
            ids.append(QString::number(100001 + i * 7));
        {
            PreferencesStore store(path);
            await(store.open());
            for (int round = 0; round < 2; ++round) {
                await(store.setStringList(QStringLiteral("korvu.tv.recent_movies.p1"), ids));
                await(store.setInteger(QStringLiteral("korvu.tv.last_movie_id"), 9223372036854775807LL - round));
                await(store.setStringList(QStringLiteral("korvu.native.favorite_series.p1"), ids.mid(items / 2)));
            }
        }
        PreferencesStore reopened(path);
        await(reopened.open());
        QCOMPARE(reopened.stringList(QStringLiteral("korvu.tv.recent_movies.p1")), ids);
        QCOMPARE(reopened.stringList(QStringLiteral("korvu.native.favorite_series.p1")), ids.mid(items / 2));
        QCOMPARE(reopened.integer(QStringLiteral("korvu.tv.last_movie_id")), 9223372036854775806LL);
    }

    void utf8TextIsTheSameText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
        // The escaped character lies outside the basic plane: a surrogate pair in UTF-16 and four
        // bytes in UTF-8, so the conversion is tested beyond two-byte letters.
        const QString text = QStringLiteral("città \U0001F4FA \"x\"");
        {
            PreferencesStore store(path);
            await(store.open());
            await(store.setUtf8Text(QStringLiteral("bytes"), text.toUtf8()));
            await(store.setString(QStringLiteral("string"), text));
            QCOMPARE(store.string(QStringLiteral("bytes")), text);
            QCOMPARE(store.utf8Text(QStringLiteral("string")), text.toUtf8());
            await(store.setInteger(QStringLiteral("number"), 5));
            QVERIFY(!store.utf8Text(QStringLiteral("number")));
        }
        // On disk both are the same text row, so older and newer builds read either.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt *rows = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT kind, value FROM preferences WHERE key IN ('bytes', 'string')", -1, &rows, nullptr);
        int count = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            ++count;
            QCOMPARE(sqlite3_column_int(rows, 0), 0);
            QCOMPARE(QByteArray(static_cast<const char *>(sqlite3_column_blob(rows, 1)), sqlite3_column_bytes(rows, 1)),
                text.toUtf8());
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        // Guards the loop above: if the query failed or found nothing, its comparisons would never
        // have run.
        QCOMPARE(count, 2);
        PreferencesStore reopened(path);
        await(reopened.open());
        QCOMPARE(reopened.string(QStringLiteral("bytes")), text);
        QCOMPARE(reopened.utf8Text(QStringLiteral("string")), text.toUtf8());
    }

    void writesApplyInCallOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
        {
            PreferencesStore store(path);
            await(store.open());
            // None of these writes is awaited, so they can pile up on one key. Any reordering
            // could leave a number other than 199 behind.
            for (int i = 0; i < 200; ++i)
                store.setString(QStringLiteral("k"), QString::number(i));
            await(store.setString(QStringLiteral("after"), QStringLiteral("1")));
        }
        PreferencesStore reopened(path);
        await(reopened.open());
        QCOMPARE(reopened.string(QStringLiteral("k")), QStringLiteral("199"));
    }

    void unopenableFileFails()
    {
        QTemporaryDir dir;
        // A regular file stands where the store needs a directory, so the path cannot be created,
        // whatever the rights of the user running the test.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        PreferencesStore store(dir.filePath(QStringLiteral("file/prefs.sqlite")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, await(store.open()));
        QVERIFY(!store.isOpen());
    }

    void killedWriterLosesNoAcknowledgedWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
        // Each round starts a new child on the database the last kill left behind, and the stop
        // points are 40, 69 and 98 acknowledged writes.
        for (int round = 0; round < 3; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--writer"), path });
            QVERIFY(child.waitForStarted());
            int lastAcked = -1;
            QByteArray pending;
            const int stopAfter = 40 + round * 29;
            // Ends early if no output comes for 20 seconds or the child exits; the check of
            // lastAcked after the kill then fails the test.
            while (lastAcked < stopAfter && child.waitForReadyRead(20000)) {
                pending += child.readAllStandardOutput();
                qsizetype newline;
                while ((newline = pending.indexOf('\n')) >= 0) {
                    lastAcked = pending.left(newline).mid(6).toInt();
                    pending.remove(0, newline + 1);
                }
            }
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            // The child must be gone before the file is opened, or its last write could still be
            // running during the checks.
            child.waitForFinished();
            QVERIFY(lastAcked >= stopAfter);

            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
            sqlite3_stmt *check = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
            QCOMPARE(sqlite3_step(check), SQLITE_ROW);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(check, 0))), QByteArray("ok"));
            sqlite3_finalize(check);
            sqlite3_close(db);

            PreferencesStore reopened(path);
            await(reopened.open());
            // The child may have stored more than it could report before the kill, so the counter
            // may be ahead but never behind. A missing counter becomes -1 and fails.
            QVERIFY(reopened.integer(QStringLiteral("counter")).value_or(-1) >= lastAcked);
            // Every key's value is the last acknowledged one for it, or newer.
            for (int i = std::max(0, lastAcked - 49); i <= lastAcked; ++i) {
                // For lastAcked = 72 the loop covers 23 to 72, which is each of the fifty keys
                // once with the newest write known for it.
                const QString key = QStringLiteral("k%1").arg(i % 50);
                const QString stored = reopened.string(key).value_or(QString());
                // Field 1 between the dashes is the write number: value-72-xxx gives 72. A missing
                // value gives 0, which the full comparison below still catches when i is 0.
                const int storedIndex = stored.section(QLatin1Char('-'), 1, 1).toInt();
                QVERIFY2(storedIndex >= i, qPrintable(key));
                QCOMPARE(stored, valueFor(storedIndex));
            }
        }
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Handled before QTest sees the arguments, since the child must only write and not run the
    // tests.
    if (argc == 3 && QByteArray(argv[1]) == "--writer")
        return runWriterChild(QString::fromLocal8Bit(argv[2]));
    PreferencesStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preferences_store.moc"
