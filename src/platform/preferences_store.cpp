/*
 * Keeps preferences in memory for immediate reads and in an SQLite table for the next start.
 * open() loads the whole table once on a writer thread and hands the finished map to the calling
 * thread; the getters then read m_values alone. Each setter goes through write(), which changes
 * m_values first and then queues the same change for the writer. Since only the writer thread
 * touches the connection and m_values stays on the store's side, the two threads need no lock.
 * Errors travel back as text, empty for success, and become exceptions in the awaiting coroutine.
 */
#include "platform/preferences_store.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <qcoro/qcorosignal.h>
#include <sqlite3.h>

#include <stdexcept>

namespace korvu {

namespace {

// Stored kinds of a row; lists are kept as a JSON array of texts.
enum class Kind { text = 0, list = 1, integer = 2 };

QString sqliteError(sqlite3 *db, const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(db)));
}

QByteArray encodeList(const QStringList &list)
{
    // A list such as a, b is stored as ["a","b"], so entries may hold commas, quotes or line
    // breaks without a separator of our own.
    return QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact);
}

QStringList decodeList(const QByteArray &bytes)
{
    QStringList list;
    // Bytes that don't parse as a JSON array give an empty list, and an item that isn't a string
    // becomes an empty string instead of being dropped.
    for (const auto &item : QJsonDocument::fromJson(bytes).array())
        list.append(item.toString());
    return list;
}

} // namespace

// Owns the SQLite connection; lives on the store's writer thread and runs each
// request there, in the order the requests were made.
class PreferencesWriter : public QObject
{
public:
    ~PreferencesWriter() override
    {
        // SQLite usually hands out a handle even when opening fails, so that its error text can be
        // read; that handle has to be closed here too.
        if (m_db)
            sqlite3_close_v2(m_db);
    }

    // Fills `values` row by row and returns an error text, empty on success. On an error `values`
    // may be partly filled, so the caller uses it only after success.
    QString openAndLoad(const QString &path, QHash<QString, QVariant> &values)
    {
        // SQLite creates a missing file but not missing folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            return sqliteError(m_db, "open");
        // Set before the setup statements, because switching to WAL or creating the table may
        // already meet a lock of another connection; SQLite then retries for up to 5 seconds.
        sqlite3_busy_timeout(m_db, 5000);
        // With WAL, synchronous=FULL syncs the log at each commit, so a write reported as done
        // should survive a power loss.
        const char *setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                            "CREATE TABLE IF NOT EXISTS preferences("
                            " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB NOT NULL);";
        if (sqlite3_exec(m_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
            return sqliteError(m_db, "setup");

        sqlite3_stmt *select = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM preferences", -1, &select, nullptr) != SQLITE_OK)
            return sqliteError(m_db, "read");
        int step;
        while ((step = sqlite3_step(select)) == SQLITE_ROW) {
            const QString key = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, 0)));
            const auto kind = static_cast<Kind>(sqlite3_column_int(select, 1));
            const QByteArray value(
                static_cast<const char *>(sqlite3_column_blob(select, 2)), sqlite3_column_bytes(select, 2));
            // A row whose kind number matches no case is skipped, and its key then reads as
            // absent. The type inserted here is what the getters check later.
            switch (kind) {
            case Kind::text:
                values.insert(key, value);
                break;
            case Kind::list:
                values.insert(key, decodeList(value));
                break;
            case Kind::integer:
                values.insert(key, value.toLongLong());
                break;
            }
        }
        sqlite3_finalize(select);
        // The loop ends on any result but a row; only SQLITE_DONE means the whole table was read.
        return step == SQLITE_DONE ? QString() : sqliteError(m_db, "read");
    }

    // Stores one value, or deletes the row when `value` is invalid. The kind follows from the
    // variant's exact type: a string list, a 64-bit integer, and text for everything else.
    QString apply(const QString &key, const QVariant &value)
    {
        if (!m_db)
            return QStringLiteral("the preferences store is not open");
        sqlite3_stmt *statement = nullptr;
        const QByteArray keyBytes = key.toUtf8();
        // Bound without a copy below, so it must live until the statement has run.
        QByteArray bytes;
        if (!value.isValid()) {
            if (sqlite3_prepare_v2(m_db, "DELETE FROM preferences WHERE key = ?1", -1, &statement, nullptr)
                != SQLITE_OK)
                return sqliteError(m_db, "delete");
            sqlite3_bind_text(statement, 1, keyBytes.constData(), static_cast<int>(keyBytes.size()), SQLITE_TRANSIENT);
        } else {
            Kind kind = Kind::text;
            if (value.typeId() == QMetaType::QStringList) {
                kind = Kind::list;
                bytes = encodeList(value.toStringList());
            } else if (value.typeId() == QMetaType::LongLong) {
                kind = Kind::integer;
                // Integers are kept as decimal digits: 42 becomes the bytes "42", which
                // toLongLong() turns back into 42 on load.
                bytes = QByteArray::number(value.toLongLong());
            } else {
                bytes = value.toByteArray();
            }
            if (sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO preferences(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                    &statement, nullptr)
                != SQLITE_OK)
                return sqliteError(m_db, "write");
            sqlite3_bind_text(statement, 1, keyBytes.constData(), static_cast<int>(keyBytes.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(statement, 2, static_cast<int>(kind));
            sqlite3_bind_blob(statement, 3, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        }
        const int result = sqlite3_step(statement);
        sqlite3_finalize(statement);
        // Neither statement returns rows, so success is SQLITE_DONE and not SQLITE_ROW. Deleting a
        // key that has no row succeeds as well.
        return result == SQLITE_DONE ? QString() : sqliteError(m_db, "write");
    }

private:
    sqlite3 *m_db = nullptr;
};

namespace {

// Carries a writer job's outcome back to the UI thread as a signal, which the
// waiting coroutine receives.
class WriterReply : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // An empty `error` means success.
    void finished(QString error);
};

// Runs `job` on the writer's thread and yields its error text (empty on
// success) on the calling thread.
template<typename Job> QCoro::Task<QString> runOnWriter(PreferencesWriter *writer, Job job)
{
    // Lives in the coroutine frame and belongs to the calling thread, which needs a running event
    // loop. The job holds a bare pointer to it, so the frame must stay alive until the result has
    // arrived.
    WriterReply reply;
    WriterReply *target = &reply;
    QMetaObject::invokeMethod(
        writer,
        [target, job = std::move(job)]() mutable {
            QString error = job();
            // Queued to the calling thread instead of emitted here: even if the job finishes at
            // once, the signal can't fire before the coroutine has suspended and is listening for
            // it.
            QMetaObject::invokeMethod(
                target, [target, error] { Q_EMIT target->finished(error); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    co_return co_await qCoro(&reply, &WriterReply::finished);
}

} // namespace

PreferencesStore::PreferencesStore(QString filePath, QObject *parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_writer(new PreferencesWriter)
{
    m_thread.setObjectName(QStringLiteral("preferences-writer"));
    m_writer->moveToThread(&m_thread);
    // Deletes the writer on its own thread as that thread finishes, which also closes the
    // connection there.
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread.start();
}

PreferencesStore::~PreferencesStore()
{
    // Wait for every queued write before the loop ends, so nothing handed to
    // the store is dropped on shutdown.
    QMetaObject::invokeMethod(
        m_writer, [] {}, Qt::BlockingQueuedConnection);
    m_thread.quit();
    // A QThread must not be destroyed while it runs, and m_thread is a member; by the time this
    // returns the writer is gone too.
    m_thread.wait();
}

QString PreferencesStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/preferences.sqlite");
}

QCoro::Task<> PreferencesStore::open()
{
    // Shared between this coroutine and the job. The writer fills it, and this side reads it only
    // after the reply, so the two never use it at the same time.
    auto loaded = std::make_shared<QHash<QString, QVariant>>();
    const QString path = m_filePath;
    // GCC 12 destroys a capturing lambda twice when it is a temporary inside a
    // co_await expression, so the job is always a named local.
    auto job = [writer = m_writer, path, loaded] { return writer->openAndLoad(path, *loaded); };
    const QString error = co_await runOnWriter(m_writer, std::move(job));
    if (!error.isEmpty())
        throw std::runtime_error(QStringLiteral("Archivio preferenze non apribile (%1)").arg(error).toStdString());
    // Replaces the whole map instead of merging. After a failed open the throw above leaves
    // m_values and m_open as they were.
    m_values = std::move(*loaded);
    m_open = true;
}

std::optional<QString> PreferencesStore::string(const QString &key) const
{
    const auto text = utf8Text(key);
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(*text);
}

std::optional<QByteArray> PreferencesStore::utf8Text(const QString &key) const
{
    const auto it = m_values.constFind(key);
    // A key stored as another kind counts as absent; nothing is converted. An integer 42 read
    // through here or string() gives nullopt, not "42".
    if (it == m_values.cend() || it->typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return it->toByteArray();
}

std::optional<QStringList> PreferencesStore::stringList(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::QStringList)
        return std::nullopt;
    return it->toStringList();
}

std::optional<qint64> PreferencesStore::integer(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() || it->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return it->toLongLong();
}

QCoro::Task<> PreferencesStore::setString(const QString &key, const QString &value)
{
    // An empty string is still a valid variant, so it is stored as an empty text and doesn't
    // remove the key.
    return write(key, QVariant(value.toUtf8()));
}

QCoro::Task<> PreferencesStore::setUtf8Text(const QString &key, const QByteArray &utf8)
{
    return write(key, QVariant(utf8));
}

QCoro::Task<> PreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    return write(key, QVariant(value));
}

QCoro::Task<> PreferencesStore::setInteger(const QString &key, qint64 value)
{
    // The variant has to carry the 64-bit type: apply() picks the integer kind by it and integer()
    // accepts no other. A plain int would be stored as text.
    return write(key, QVariant::fromValue<qint64>(value));
}

QCoro::Task<> PreferencesStore::remove(const QString &key)
{
    // An invalid variant is the mark for removal, both in write() and in apply().
    return write(key, QVariant());
}

// Takes its arguments by value because a coroutine's reference parameters could dangle once it
// suspends; the setters can therefore take references and simply pass the task on.
QCoro::Task<> PreferencesStore::write(QString key, QVariant value)
{
    // Runs before the first suspension, so a getter sees the new value as soon as the setter has
    // returned its task. If the disk write fails the task throws, while m_values keeps the change.
    if (value.isValid())
        m_values.insert(key, value);
    else
        m_values.remove(key);
    // Jobs run in the order they were queued, so of two quick writes to one key the later one ends
    // up both in memory and on disk.
    auto job = [writer = m_writer, key, value] { return writer->apply(key, value); };
    const QString error = co_await runOnWriter(m_writer, std::move(job));
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

} // namespace korvu

#include "preferences_store.moc"
