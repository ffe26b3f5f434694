// How fast the movies grid shows and follows the keys with the large demo
// catalogue (150,000 movies) loaded through the real shell, in the real
// window: the time from choosing the movies section to the end of the first
// frame that draws the grid, and from one Down key to the end of the next
// frame. The window is drawn offscreen by the software renderer unless a
// platform is set in the environment.
#include "app/korvu_native_shell.h"
#include "bench_support.h"
#include "memory_secrets.h"
#include "support/demo_panel_process.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(KorvuPlugin)

using namespace korvu;
using korvu::test::await;

namespace {

constexpr int loadTimeoutMs = 600000;
constexpr int frameTimeoutMs = 10000;
constexpr int sectionRounds = 15;
constexpr int keySteps = 40;

// Runs `change` and returns the milliseconds until the window has drawn the
// next frame.
double msToNextFrame(QQuickWindow &window, const std::function<void()> &change)
{
    QSignalSpy drawn(&window, &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    timer.start();
    change();
    if (!drawn.wait(frameTimeoutMs))
        throw std::runtime_error("the window drew no frame");
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void pressDown(KorvuNativeShell &shell)
{
    bool handled = false;
    if (!QMetaObject::invokeMethod(
            &shell, "handleShellKey", Q_RETURN_ARG(bool, handled), Q_ARG(int, Qt::Key_Down), Q_ARG(bool, false))
        || !handled)
        throw std::runtime_error("the shell did not take the Down key");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    try {
        test::DemoPanelProcess panel({ QStringLiteral("--size"), QStringLiteral("large") });
        QTemporaryDir storeDir;
        ShellServices services;
        services.store = std::make_shared<PreferencesStore>(storeDir.filePath(QStringLiteral("prefs.sqlite")));
        services.secrets = std::make_shared<bench::MemorySecrets>();
        services.playerOutput = MpvPlayer::Output::Null;
        KorvuNativeShell shell(services, false);
        KorvuNativeShell::setQmlInstance(&shell);
        QSignalSpy restored(&shell, &KorvuNativeShell::restoreFinished);
        if (!restored.wait(loadTimeoutMs))
            throw std::runtime_error("the shell did not start");
        shell.titleField()->setText(QStringLiteral("Bench"));
        shell.serverField()->setText(panel.baseUrl());
        shell.userField()->setText(QStringLiteral("demo"));
        shell.passField()->setText(QStringLiteral("demo-pass"));
        await(shell.saveAndLoadProfileTask(), loadTimeoutMs);
        std::printf("movies loaded: %d\n", shell.movieCount());

        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.load(QUrl(QStringLiteral("qrc:/Korvu/screens/Main.qml")));
        auto *window
            = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (!window)
            throw std::runtime_error("the window did not load");
        const auto home = static_cast<int>(AppSection::home);
        const auto movies = static_cast<int>(AppSection::movies);
        msToNextFrame(*window, [&] { shell.changeSection(home); });

        std::vector<double> firstFrames;
        for (int round = 0; round < sectionRounds; ++round) {
            firstFrames.push_back(msToNextFrame(*window, [&] { shell.changeSection(movies); }));
            msToNextFrame(*window, [&] { shell.changeSection(home); });
        }
        msToNextFrame(*window, [&] { shell.changeSection(movies); });
        std::vector<double> steps;
        for (int step = 0; step < keySteps; ++step)
            steps.push_back(msToNextFrame(*window, [&] { pressDown(shell); }));
        if (shell.selectionIndex() == 0)
            throw std::runtime_error("the selection did not move");

        bench::figure("movies_grid_first_frame_ms", bench::median(firstFrames));
        bench::figure("movies_grid_key_step_ms", bench::median(steps));
        bench::figure("movies_grid_key_step_max_ms", *std::max_element(steps.begin(), steps.end()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_movies_grid: %s\n", error.what());
        return 1;
    }
    return 0;
}
