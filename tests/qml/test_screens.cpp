// Runs the QML screen tests (tst_*.qml beside this file) against the Korvu
// module. Screens that read the shell get a real one on an empty store.
#include "app/korvu_native_shell.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(KorvuPlugin)

namespace {

// No profile is ever saved here, so no password is asked for.
class NoSecrets : public korvu::SecretStore
{
public:
    QCoro::Task<std::optional<QString>> readPassword(QString) override { co_return std::nullopt; }
    QCoro::Task<> writePassword(QString, QString) override { co_return; }
    QCoro::Task<> deletePassword(QString) override { co_return; }
};

} // namespace

class ScreensSetup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        korvu::ShellServices services;
        services.store = std::make_shared<korvu::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.sqlite")));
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
