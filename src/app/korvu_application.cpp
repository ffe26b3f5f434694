#include "app/korvu_application.h"

#include "app/korvu_native_shell.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>

Q_IMPORT_QML_PLUGIN(KorvuPlugin)

namespace korvu {

namespace {

// A television device is never detected on the desktop platform.
bool resolveTvShell()
{
    return false;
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

    const bool tvShell = resolveTvShell();
    if (tvShell)
        korvuTvShellActive = true;

    ShellServices services;
    services.store = std::make_shared<PreferencesStore>(PreferencesStore::defaultFilePath());
    services.secrets = std::make_shared<KeychainSecretStore>();
    services.presets = PlaylistPresets::loadDefault();
    KorvuNativeShell shell(std::move(services), tvShell);
    KorvuNativeShell::setQmlInstance(&shell);

    QQmlApplicationEngine engine;
    // The Korvu module's qmldir sits at the root of the resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Korvu/screens/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}

} // namespace korvu
