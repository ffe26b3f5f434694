// How long the window stops drawing and answering while the big demo
// catalogue and guide load: a 4 ms timer on the UI thread records the longest
// gap between two of its firings while each scenario runs through the real
// shell with the real QML window. Also times the cached start against a bare
// parse of the cache text, and the first frame of the app's window against a
// minimal Qt Quick window (each started as a child process of this program).
//
// Run under a display with OpenGL (the test command's Xvfb):
//   dbus-run-session -- scripts/with-test-session.sh build/bench/bench_ui_stall
#include "app/catalog_cache.h"
#include "app/korvu_native_shell.h"
#include "bench_support.h"
#include "event_loop.h"
#include "memory_secrets.h"
#include "panel_replies.h"
#include "platform/memory_tuning.h"
#include "support/demo_panel_process.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <clocale>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(KorvuPlugin)

using namespace korvu;
using korvu::bench::figure;
using korvu::bench::runEventLoop;
using korvu::test::await;

namespace {

constexpr int loadTimeoutMs = 600000;

// The longest time the UI thread kept a 4 ms timer from firing.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(4);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        m_longestNs = 0;
        m_clock.start();
        m_lastNs = 0;
        m_timer.start();
    }

    double stopMs()
    {
        tick();
        m_timer.stop();
        return static_cast<double>(m_longestNs) / 1e6;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestNs = std::max(m_longestNs, now - m_lastNs);
        m_lastNs = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

// Lets the event loop run until `done` holds.
void runUntil(const std::function<bool()> &done)
{
    if (!runEventLoop(done, loadTimeoutMs))
        throw std::runtime_error("a scenario did not finish in time");
}

// Lets the event loop run for `ms` milliseconds.
void runFor(int ms)
{
    runEventLoop([] { return false; }, ms);
}

// The longest stall while `scenario` runs and until `done` holds.
double stallOf(const std::function<void()> &scenario, const std::function<bool()> &done)
{
    StallMeter meter;
    meter.start();
    scenario();
    runUntil(done);
    // A few more frames: what the finished work makes the window redraw.
    runFor(100);
    return meter.stopMs();
}

// The stored profile's password is the panel's; a child process is told the
// profile's id so that its own in-memory store can answer for it.
ShellServices servicesFor(const QString &storePath, const QString &profileId = {})
{
    ShellServices services;
    services.store = std::make_shared<PreferencesStore>(storePath);
    auto secrets = std::make_shared<bench::MemorySecrets>();
    if (!profileId.isEmpty())
        secrets->writePassword(profileId, QStringLiteral("demo-pass"));
    services.secrets = secrets;
    return services;
}

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Korvu/screens/Main.qml")));
    return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
}

// Both windows of the first-frame comparison are shown by a child process of
// this program, which prints a line at its first frame and leaves.
int showWindowAndLeave(const QString &kind, const QString &storePath, const QString &profileId)
{
    std::unique_ptr<KorvuNativeShell> shell;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
    if (kind == u"app") {
        shell = std::make_unique<KorvuNativeShell>(servicesFor(storePath, profileId), false);
        KorvuNativeShell::setQmlInstance(shell.get());
        window = loadMainWindow(engine);
    } else {
        engine.loadData("import QtQuick\nimport QtQuick.Window\n"
                        "Window { width: 1440; height: 900; visible: true; color: \"#101018\"\n"
                        "  Text { anchors.centerIn: parent; text: \"Korvu IPTV\"; color: \"white\" } }");
        window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    }
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, [] {
        std::printf("first-frame\n");
        std::fflush(stdout);
        std::_Exit(0);
    });
    return QGuiApplication::exec();
}

// Milliseconds from starting a child that shows `kind` to its first frame.
double firstFrameMs(const QString &kind, const QString &storePath, const QString &profileId)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--first-frame"), kind, storePath, profileId });
    if (!child.waitForReadyRead(60000) || !child.readAll().contains("first-frame"))
        throw std::runtime_error("a child window showed no frame");
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(10000);
    return ms;
}

// Milliseconds until `done` holds, with the event loop running.
double msUntil(const std::function<void()> &start, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    start();
    runUntil(done);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Types `text` into the search one letter at a time, as a person would.
void typeSearch(KorvuNativeShell &shell, const QString &text)
{
    for (qsizetype length = 1; length <= text.size(); ++length) {
        shell.setSearchQuery(text.left(length));
        runFor(40);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // As the application does.
    spreadOutFreeingCosts();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == u"--first-frame")
        return showWindowAndLeave(arguments.at(2), arguments.at(3), arguments.at(4));

    try {
        test::DemoPanelProcess panel({ QStringLiteral("--size"), QStringLiteral("large"),
            QStringLiteral("--xmltv-size"), QStringLiteral("large") });
        bench::waitForPanelReplies(panel);
        QTemporaryDir storeDir;
        const QString storePath = storeDir.filePath(QStringLiteral("prefs.sqlite"));
        ShellServices services = servicesFor(storePath);
        const std::shared_ptr<PreferencesStore> store = services.store;
        auto shell = std::make_unique<KorvuNativeShell>(std::move(services), false);
        QSignalSpy restored(shell.get(), &KorvuNativeShell::restoreFinished);
        KorvuNativeShell::setQmlInstance(shell.get());
        QQmlApplicationEngine engine;
        if (!loadMainWindow(engine))
            return 1;
        runUntil([&] { return !restored.isEmpty(); });

        // Save a profile: account, categories, the three lists, the cache.
        const double fullLoad = stallOf(
            [&] {
                shell->titleField()->setText(QStringLiteral("Demo"));
                shell->serverField()->setText(panel.baseUrl());
                shell->userField()->setText(QStringLiteral("demo"));
                shell->passField()->setText(QStringLiteral("demo-pass"));
                shell->saveAndLoadProfile();
            },
            [&] { return !shell->catalogLoading() && shell->seriesCount() > 0; });
        if (shell->seriesCount() == 0)
            throw std::runtime_error(qPrintable(QStringLiteral("the load failed: ") + shell->statusMessage()));
        const XtreamProfile profile = *shell->activeProfile();

        // The cached start of the same profile, with the window up: store
        // read, decode, indexes and browse lists.
        const auto cachedStartDone
            = [&] { return !shell->catalogLoading() && shell->movieListModel()->rowCount() > 0; };
        const auto restartFromCache = [&] { shell->loadCatalog(false); };
        const double cachedStartStall = stallOf(restartFromCache, cachedStartDone);
        std::vector<double> cachedStartTimes;
        for (int round = 0; round < 3; ++round)
            cachedStartTimes.push_back(msUntil(restartFromCache, cachedStartDone));
        if (!shell->statusMessage().startsWith(QStringLiteral("Catalogo caricato dalla cache")))
            throw std::runtime_error(qPrintable(QStringLiteral("no cached start: ") + shell->statusMessage()));
        const double cacheBareParse
            = bench::bareJsonParseMs(store->utf8Text(catalog::cacheKey(profile.id)).value_or(QByteArray()));

        // The guide section: the first page pays for the XMLTV document, the
        // next category's page only selects from it.
        const auto guideDone = [&] { return !shell->guideLoading(); };
        const double xmltvFirstCall = stallOf([&] { shell->changeSection(int(AppSection::epg)); }, guideDone);
        const double guidePage
            = stallOf([&] { shell->setEpgCategory(shell->liveCategories().value(3).id); }, guideDone);

        shell->changeSection(int(AppSection::movies));
        runFor(200);
        const double searchTyping
            = stallOf([&] { typeSearch(*shell, QStringLiteral("rai news")); }, [] { return true; });

        std::vector<double> appFrames;
        std::vector<double> minimalFrames;
        for (int round = 0; round < 5; ++round) {
            appFrames.push_back(firstFrameMs(QStringLiteral("app"), storePath, profile.id));
            minimalFrames.push_back(firstFrameMs(QStringLiteral("minimal"), storePath, profile.id));
        }

        figure("ui_stall_max_ms_cached_start", cachedStartStall);
        figure("ui_stall_max_ms_full_load", fullLoad);
        figure("ui_stall_max_ms_xmltv_first_call", xmltvFirstCall);
        figure("ui_stall_max_ms_guide_page", guidePage);
        figure("ui_stall_max_ms_search_typing", searchTyping);
        const double cachedStartMs = bench::median(cachedStartTimes);
        figure("cached_start_ms", cachedStartMs);
        figure("cache_bare_parse_ms", cacheBareParse);
        figure("cached_start_ratio", cachedStartMs / cacheBareParse);
        const double appFrame = bench::median(appFrames);
        const double minimalFrame = bench::median(minimalFrames);
        figure("window_first_frame_ms", appFrame);
        figure("minimal_window_first_frame_ms", minimalFrame);
        figure("window_first_frame_ratio", appFrame / minimalFrame);
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_ui_stall: %s\n", error.what());
        return 1;
    }
}
