#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <optional>

namespace korvu {

class PreferencesWriter;

// The persistent key–value store: texts, lists of texts and integers under text
// keys, in one SQLite file. Opening loads everything into memory, so reads are
// synchronous. Writes change memory at once and are then applied in call order
// on a writer thread; awaiting a write waits until it is durable on disk.
// SQLite in WAL mode with full synchronisation means a crash or kill at any
// moment loses no acknowledged write and never leaves a corrupt file.
// Texts are kept as their UTF-8 bytes, as they are on disk: a large text can
// be read and written as bytes (utf8Text, setUtf8Text) without a UTF-16 copy,
// and either form reads what the other wrote.
class PreferencesStore : public QObject
{
    Q_OBJECT
public:
    explicit PreferencesStore(QString filePath, QObject *parent = nullptr);
    ~PreferencesStore() override;

    // The file used by the application: AppLocalDataLocation/preferences.sqlite.
    static QString defaultFilePath();

    // Opens (creating when needed) the file and loads every value. Throws
    // std::runtime_error when the file cannot be opened or read.
    QCoro::Task<> open();
    bool isOpen() const { return m_open; }
    QString filePath() const { return m_filePath; }

    std::optional<QString> string(const QString &key) const;
    std::optional<QByteArray> utf8Text(const QString &key) const;
    std::optional<QStringList> stringList(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key); }

    // Each write throws std::runtime_error when it could not be made durable.
    QCoro::Task<> setString(const QString &key, const QString &value);
    // `utf8` must be valid UTF-8; it is stored as the text it encodes.
    QCoro::Task<> setUtf8Text(const QString &key, const QByteArray &utf8);
    QCoro::Task<> setStringList(const QString &key, const QStringList &value);
    QCoro::Task<> setInteger(const QString &key, qint64 value);
    QCoro::Task<> remove(const QString &key);

private:
    QCoro::Task<> write(QString key, QVariant value);

    QString m_filePath;
    QHash<QString, QVariant> m_values;
    QThread m_thread;
    PreferencesWriter *m_writer = nullptr;
    bool m_open = false;
};

} // namespace korvu
