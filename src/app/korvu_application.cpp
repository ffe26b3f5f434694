#include "app/korvu_application.h"

#include "app/korvu_native_shell.h"
#include "app/native_host_channel.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>

Q_IMPORT_QML_PLUGIN(KorvuPlugin)

namespace korvu {

namespace {

// A television device is never detected on the desktop platform: the
// television presentation is asked for, on the command line or with
// KORVU_TV=1 (for a session started by a launcher).
bool resolveTvShell(bool requestedOnCommandLine)
{
    return requestedOnCommandLine || qEnvironmentVariable("KORVU_TV") == QLatin1String("1");
}

} // namespace

int runApplication(int argc, char *argv[])
{
    // libmpv renders through OpenGL, so the scene graph must use it too.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Korvu IPTV"));
    QGuiApplication::setOrganizationName(QStringLiteral("Korvu"));
    // libmpv requires the C numeric locale.
    std::setlocale(LC_NUMERIC, "C");

    const bool tvShell = resolveTvShell(QCoreApplication::arguments().contains(QStringLiteral("--tv")));
    if (tvShell)
        korvuTvShellActive = true;

    ShellServices services;
    services.store = std::make_shared<PreferencesStore>(PreferencesStore::defaultFilePath());
    services.secrets = std::make_shared<KeychainSecretStore>();
    services.presets = PlaylistPresets::loadDefault();
    KorvuNativeShell shell(std::move(services), tvShell);
    KorvuNativeShell::setQmlInstance(&shell);
    // Goes before the shell does, so that no host message reaches a shell
    // being released.
    NativeHostChannel hostChannel(shell, QDBusConnection::sessionBus());
    if (!hostChannel.open())
        qWarning().noquote() << "Host message channel not available:" << hostChannel.failure();

    QQmlApplicationEngine engine;
    // The Korvu module's qmldir sits at the root of the resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Korvu/screens/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}

} // namespace korvu
