// Time from a live play request to the first decoded picture of a demo
// channel, through the shell's real path (playLive: headers, open, status),
// as a ratio to the mpv command-line player doing the same work on the same
// URL with the same options. Both sides are already running and idle when a
// round starts, so neither pays for starting a process or the engine; mpv is
// driven over its JSON IPC socket. Rounds alternate between the two.
#include "app/korvu_native_shell.h"
#include "bench_support.h"
#include "domain/media_candidates.h"
#include "memory_secrets.h"
#include "support/demo_panel_process.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace korvu;
using korvu::test::await;

namespace {

// Single opens of a local stream vary by tens of milliseconds on a busy
// machine; enough rounds keep the medians steady.
constexpr int rounds = 21;
constexpr qint64 channelId = 1;
constexpr int roundLimitMs = 30000;

// The mpv command-line player, idle, taking commands on its IPC socket.
class MpvCli
{
public:
    MpvCli(const QString &socketPath, const MediaHeaders &headers)
    {
        QStringList arguments { "--idle=yes", "--no-config", "--vo=null", "--ao=null", "--hwdec=no", "--ytdl=no",
            "--no-terminal", "--input-ipc-server=" + socketPath };
        for (const auto &[name, value] : headers) {
            if (name == u"User-Agent")
                arguments << "--user-agent=" + value;
            else if (name == u"Referer")
                arguments << "--referrer=" + value;
        }
        m_process.start(QStringLiteral("mpv"), arguments);
        if (!m_process.waitForStarted())
            throw std::runtime_error("mpv did not start");
        if (!QTest::qWaitFor(
                [&] {
                    m_socket.connectToServer(socketPath);
                    return m_socket.waitForConnected(100);
                },
                10000))
            throw std::runtime_error("mpv's IPC socket did not open");
    }

    ~MpvCli()
    {
        send({ "quit" });
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    // Milliseconds from loadfile to a known picture width.
    double firstFrameMs(const QString &url)
    {
        QElapsedTimer timer;
        timer.start();
        send({ "loadfile", url, "replace" });
        // As in the app's player: the size is read afresh after each video
        // reconfiguration (an observed value may still be the last file's).
        bool shown = false;
        while (!shown
            && waitFor([](const QJsonObject &event) { return event.value("event").toString() == u"video-reconfig"; })) {
            send({ "get_property", "video-params/dw" });
            shown = waitFor([](const QJsonObject &event) { return event.contains("error"); })
                && m_lastReply.value("data").toInt() > 0;
        }
        const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (!shown)
            throw std::runtime_error("mpv showed no picture");
        send({ "stop" });
        waitFor([](const QJsonObject &event) { return event.value("event").toString() == u"idle"; });
        return elapsed;
    }

private:
    void send(const QJsonArray &command)
    {
        m_socket.write(QJsonDocument(QJsonObject { { "command", command } }).toJson(QJsonDocument::Compact) + "\n");
        m_socket.flush();
    }

    template<typename Test> bool waitFor(Test test)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < roundLimitMs) {
            while (m_socket.canReadLine()) {
                const QJsonObject event = QJsonDocument::fromJson(m_socket.readLine()).object();
                if (event.contains("error"))
                    m_lastReply = event;
                if (test(event))
                    return true;
            }
            m_socket.waitForReadyRead(5);
        }
        return false;
    }

    QProcess m_process;
    QLocalSocket m_socket;
    QJsonObject m_lastReply;
};

double shellFirstFrameMs(KorvuNativeShell &shell, const LiveChannel &channel)
{
    QElapsedTimer timer;
    timer.start();
    shell.playLive(channel);
    // Woken by the player's own notice, as the CLI side is by its socket, so
    // that neither side pays for a polling interval.
    const MpvPlayer &player = *shell.player();
    QSignalSpy pictureChanges(&player, &MpvPlayer::videoParamsChanged);
    while (player.videoWidth() <= 0)
        if (!pictureChanges.wait(roundLimitMs))
            throw std::runtime_error("the shell showed no picture");
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    await(shell.closePlayerTask());
    // The channel's guide loads after the picture; the next round starts
    // with the shell idle, as the CLI's does.
    QSignalSpy guideChanges(&shell, &KorvuNativeShell::guideLoadingChanged);
    while (shell.guideLoading())
        if (!guideChanges.wait(roundLimitMs))
            throw std::runtime_error("the channel's guide did not finish loading");
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    try {
        test::DemoPanelProcess panel;
        QTemporaryDir data;
        ShellServices services;
        services.store = std::make_shared<PreferencesStore>(data.filePath(QStringLiteral("prefs.sqlite")));
        services.secrets = std::make_shared<bench::MemorySecrets>();
        services.playerOutput = MpvPlayer::Output::Null;
        KorvuNativeShell shell(std::move(services), false);
        QSignalSpy restored(&shell, &KorvuNativeShell::restoreFinished);
        restored.wait(20000);
        shell.serverField()->setText(panel.baseUrl());
        shell.userField()->setText(QStringLiteral("demo"));
        shell.passField()->setText(QStringLiteral("demo-pass"));
        await(shell.saveAndLoadProfileTask(), 120000);
        const auto found = std::find_if(shell.liveChannels().cbegin(), shell.liveChannels().cend(),
            [](const LiveChannel &channel) { return channel.id == channelId; });
        if (found == shell.liveChannels().cend())
            throw std::runtime_error("the demo channel is missing");
        const LiveChannel channel = *found;
        // The profile's container decides the URL; both sides open the same one.
        const QString url = XtreamClient(*shell.activeProfile(), nullptr).liveUrl(channel);
        MpvCli mpv(data.filePath(QStringLiteral("mpv.sock")), mediaHttpHeaders(url, shell.activeProfile()));

        // One untimed round each: the panel makes its media on first request.
        shellFirstFrameMs(shell, channel);
        mpv.firstFrameMs(url);
        std::vector<double> shellTimes;
        std::vector<double> mpvTimes;
        for (int round = 0; round < rounds; ++round) {
            shellTimes.push_back(shellFirstFrameMs(shell, channel));
            mpvTimes.push_back(mpv.firstFrameMs(url));
        }
        const double shellMedian = bench::median(shellTimes);
        const double mpvMedian = bench::median(mpvTimes);
        bench::figure("live_first_frame_ratio", shellMedian / mpvMedian);
        bench::figure("live_first_frame_shell_ms", shellMedian);
        bench::figure("live_first_frame_mpv_cli_ms", mpvMedian);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_live_first_frame: %s\n", error.what());
        return 1;
    }
    return 0;
}
