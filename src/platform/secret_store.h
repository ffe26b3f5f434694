#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace korvu {

// Failure of the platform's credential storage (no Secret Service, locked
// keyring, refused access). what() is an Italian text meant for the status line.
class SecretStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where profile passwords live, one entry per profile id.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // Nothing when no password is filed under `profileId`.
    virtual QCoro::Task<std::optional<QString>> readPassword(QString profileId) = 0;
    virtual QCoro::Task<> writePassword(QString profileId, QString password) = 0;
    virtual QCoro::Task<> deletePassword(QString profileId) = 0;
};

// The operating system's keyring through QtKeychain (Secret Service on Linux).
// It never falls back to storing passwords in a plain file.
class KeychainSecretStore : public SecretStore
{
public:
    static inline const QString serviceName = QStringLiteral("Korvu IPTV");

    QCoro::Task<std::optional<QString>> readPassword(QString profileId) override;
    QCoro::Task<> writePassword(QString profileId, QString password) override;
    QCoro::Task<> deletePassword(QString profileId) override;
};

} // namespace korvu
