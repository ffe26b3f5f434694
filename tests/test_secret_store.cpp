/*
 * Writes, replaces, reads back and deletes one password through KeychainSecretStore, awaiting
 * every call before the next because each expectation rests on what the previous step left in the
 * keyring.
 */
#include "platform/secret_store.h"
#include "support/test_support.h"

#include <QUuid>

using namespace korvu;
using korvu::test::await;

// Runs against the real GNOME Keyring of the test session.
class SecretStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writeReadDelete()
    {
        KeychainSecretStore secrets;
        // A fresh UUID keeps this entry apart from those left by other runs, so the first read can
        // expect nothing.
        const QString id = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QCOMPARE(await(secrets.readPassword(id)), std::nullopt);
        await(secrets.writePassword(id, QStringLiteral(" pässwörd with spaces ")));
        QCOMPARE(await(secrets.readPassword(id)), QStringLiteral(" pässwörd with spaces "));
        await(secrets.writePassword(id, QStringLiteral("second")));
        QCOMPARE(await(secrets.readPassword(id)), QStringLiteral("second"));
        await(secrets.deletePassword(id));
        QCOMPARE(await(secrets.readPassword(id)), std::nullopt);
        // Deleting what is not there is not an error.
        await(secrets.deletePassword(id));
    }
};

QTEST_GUILESS_MAIN(SecretStoreTest)
#include "test_secret_store.moc"
