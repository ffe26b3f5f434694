#pragma once

#include "platform/secret_store.h"

#include <QHash>
#include <QString>

namespace korvu::bench {

// Passwords for a benchmark's profile, kept in memory for the run only, so a
// benchmark needs no keyring.
class MemorySecrets : public SecretStore
{
public:
    QCoro::Task<std::optional<QString>> readPassword(QString profileId) override
    {
        co_return m_passwords.contains(profileId) ? std::optional(m_passwords.value(profileId)) : std::nullopt;
    }
    QCoro::Task<> writePassword(QString profileId, QString password) override
    {
        m_passwords.insert(profileId, password);
        co_return;
    }
    QCoro::Task<> deletePassword(QString profileId) override
    {
        m_passwords.remove(profileId);
        co_return;
    }

private:
    QHash<QString, QString> m_passwords;
};

} // namespace korvu::bench
