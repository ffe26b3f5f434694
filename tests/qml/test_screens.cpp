// Runs the QML screen tests (tst_*.qml beside this file) against the Korvu
// module. Screens that read the shell get a real one on a store that holds
// two saved profiles (their passwords are not in the keyring).
#include "app/korvu_native_shell.h"
#include "app/profile_storage.h"
#include "support/test_support.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(KorvuPlugin)

namespace {

// A keyring that holds no password and takes none.
class NoSecrets : public korvu::SecretStore
{
public:
    QCoro::Task<std::optional<QString>> readPassword(QString) override { co_return std::nullopt; }
    QCoro::Task<> writePassword(QString, QString) override { co_return; }
    QCoro::Task<> deletePassword(QString) override { co_return; }
};

// "Casa" (active) and "Sport", on a server that refuses connections.
void seedProfiles(const QString &storePath)
{
    korvu::PreferencesStore store(storePath);
    korvu::test::await(store.open());
    const QString list = QStringLiteral(
        R"([{"id":"uno","title":"Casa","serverUrl":"http://127.0.0.1:9","username":"a","password":"",)"
        R"("liveContainer":"m3u8"},{"id":"due","title":"Sport","serverUrl":"http://127.0.0.1:9","username":"b",)"
        R"("password":"","liveContainer":"m3u8"}])");
    korvu::test::await(store.setString(korvu::profiles::profilesKey, list));
    korvu::test::await(store.setString(korvu::profiles::activeProfileIdKey, QStringLiteral("uno")));
}

} // namespace

class ScreensSetup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        const QString storePath = m_dir.filePath(QStringLiteral("prefs.sqlite"));
        seedProfiles(storePath);
        korvu::ShellServices services;
        services.store = std::make_shared<korvu::PreferencesStore>(storePath);
        services.secrets = std::make_shared<NoSecrets>();
        services.playerOutput = korvu::MpvPlayer::Output::Null;
        m_shell = std::make_unique<korvu::KorvuNativeShell>(std::move(services), false);
        korvu::KorvuNativeShell::setQmlInstance(m_shell.get());
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
    void cleanupTestCase() { m_shell.reset(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<korvu::KorvuNativeShell> m_shell;
};

QUICK_TEST_MAIN_WITH_SETUP(korvu_screens, ScreensSetup)

#include "test_screens.moc"
