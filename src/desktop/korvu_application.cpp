#include "desktop/korvu_application.h"

#include "app/korvu_native_shell.h"
#include "app/native_host_channel.h"
#include "desktop/command_line.h"
#include "desktop/mpris_service.h"
#include "desktop/screensaver_inhibitor.h"
#include "desktop/single_instance.h"
#include "platform/console_log.h"
#include "platform/memory_tuning.h"
#include "platform/network_image_cache.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(KorvuPlugin)

namespace korvu {

namespace {

QStringList rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int printAnswer(const CommandLine &line)
{
    std::fputs(qPrintable(line.answer()), stdout);
    return 0;
}

// The television presentation is asked for on the command line or with
// KORVU_TV=1; a television device is never detected on the desktop platform.
bool environmentAsksForTv()
{
    return qEnvironmentVariableIntValue("KORVU_TV") == 1;
}

void bringForward(QQmlApplicationEngine &engine)
{
    for (QObject *root : engine.rootObjects()) {
        if (auto *window = qobject_cast<QQuickWindow *>(root)) {
            window->show();
            window->raise();
            window->requestActivate();
        }
    }
}

} // namespace

int runApplication(int argc, char *argv[])
{
    spreadOutFreeingCosts();
    QCoreApplication::setApplicationName(QStringLiteral("Korvu IPTV"));
    QCoreApplication::setOrganizationName(QStringLiteral("Korvu"));

    installPlainConsoleLines();

    // --help and --version answer without a display; the reading is repeated
    // once the toolkit has taken its own options (-platform ...) out.
    CommandLine line;
    if (line.read(rawArguments(argc, argv)) && line.answersAlone())
        return printAnswer(line);

    // libmpv renders through OpenGL, so the scene graph must use it too.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(SingleInstance::serviceName);
    // libmpv requires the C numeric locale.
    std::setlocale(LC_NUMERIC, "C");

    if (!line.read(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s\n", qPrintable(line.errorText()));
        return 2;
    }
    if (line.answersAlone())
        return printAnswer(line);
    const StartOptions options = line.startOptions(environmentAsksForTv(), QDir::currentPath());

    SingleInstance instance;
    if (!instance.claim() && instance.handOver(options))
        return 0;

    ShellServices services;
    services.store = std::make_shared<PreferencesStore>(PreferencesStore::defaultFilePath());
    services.secrets = std::make_shared<KeychainSecretStore>();
    services.presets = PlaylistPresets::loadDefault();
    KorvuNativeShell shell(std::move(services), options.tv);
    KorvuNativeShell::setQmlInstance(&shell);
    // Goes before the shell does, so that no host message reaches a shell
    // being released.
    NativeHostChannel hostChannel(shell, QDBusConnection::sessionBus());
    if (!hostChannel.open())
        qWarning().noquote() << "Host message channel not available:" << hostChannel.failure();

    CachingNetworkAccessFactory networkAccess(CachingNetworkAccessFactory::defaultCacheDirectory());
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&networkAccess);
    // The Korvu module's qmldir sits at the root of the resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Korvu/screens/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    ScreenSaverInhibitor screenSaver(*shell.player());
    MprisService mpris(shell, { [&engine] { bringForward(engine); }, [] { QCoreApplication::quit(); } });
    mpris.publish();
    QObject::connect(&instance, &SingleInstance::activated, &engine, [&engine] { bringForward(engine); });
    QObject::connect(&instance, &SingleInstance::openRequested, &shell, &KorvuNativeShell::playAddress);
    if (!options.media.isEmpty())
        shell.playAddress(options.media);
    return QGuiApplication::exec();
}

} // namespace korvu
