#pragma once

#include "platform/secret_store.h"

#include <QSet>
#include <memory>

namespace korvu::test {

// A secret store that passes everything to `inner` except the reads and
// deletes of the profile ids it is told to refuse, which fail as a locked or
// unreachable keyring does.
class RefusingSecretStore : public SecretStore
{
public:
    explicit RefusingSecretStore(std::shared_ptr<SecretStore> inner)
        : m_inner(std::move(inner))
    {
    }

    QSet<QString> refusedReads;
    QSet<QString> refusedDeletes;

    QCoro::Task<std::optional<QString>> readPassword(QString profileId) override
    {
        if (refusedReads.contains(profileId))
            throw SecretStoreError("Portachiavi non disponibile");
        co_return co_await m_inner->readPassword(profileId);
    }
    QCoro::Task<> writePassword(QString profileId, QString password) override
    {
        co_await m_inner->writePassword(profileId, password);
    }
    QCoro::Task<> deletePassword(QString profileId) override
    {
        if (refusedDeletes.contains(profileId))
            throw SecretStoreError("Portachiavi non disponibile");
        co_await m_inner->deletePassword(profileId);
    }

private:
    std::shared_ptr<SecretStore> m_inner;
};

} // namespace korvu::test
