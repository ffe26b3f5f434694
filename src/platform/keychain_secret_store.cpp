/*
 * Keeps one password per profile id in the system keychain, through QtKeychain jobs. Each
 * operation builds a job, sets its key, awaits finish and then reads the job's error; failures
 * leave as SecretStoreError with an Italian message for the user.
 */
#include "platform/secret_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace korvu {

namespace {

[[noreturn]] void raise(const QKeychain::Job &job)
{
    const QString reason = job.errorString();
    // An absent or refused keychain gets its own message, saying the password cannot be kept;
    // other errors share a general one.
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        throw SecretStoreError(
            QStringLiteral("Portachiavi di sistema non disponibile: la password non può essere conservata (%1).")
                .arg(reason)
                .toStdString());
    default:
        throw SecretStoreError(QStringLiteral("Errore del portachiavi di sistema: %1").arg(reason).toStdString());
    }
}

template<typename JobType> QCoro::Task<> finish(JobType *job)
{
    // The caller's unique_ptr owns the job and reads its error after it finishes, so the job must
    // not delete itself.
    job->setAutoDelete(false);
    // Without a keychain the job fails rather than storing the password in plain text.
    job->setInsecureFallback(false);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

QCoro::Task<std::optional<QString>> KeychainSecretStore::readPassword(QString profileId)
{
    std::unique_ptr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(serviceName));
    job->setKey(profileId);
    co_await finish(job.get());
    // A missing entry is an ordinary answer, kept apart from a stored empty password.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        raise(*job);
    co_return job->textData();
}

QCoro::Task<> KeychainSecretStore::writePassword(QString profileId, QString password)
{
    std::unique_ptr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(serviceName));
    job->setKey(profileId);
    job->setTextData(password);
    co_await finish(job.get());
    if (job->error() != QKeychain::NoError)
        raise(*job);
}

QCoro::Task<> KeychainSecretStore::deletePassword(QString profileId)
{
    std::unique_ptr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(serviceName));
    job->setKey(profileId);
    co_await finish(job.get());
    // Deleting an entry that does not exist counts as success, so the call can be repeated.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        raise(*job);
}

} // namespace korvu
