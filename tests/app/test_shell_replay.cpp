// Replays of finished programmes from the demo panel's archive, with a player
// that shows no picture and plays no sound: the candidate loop, its console
// lines and texts, and a live play that overtakes a replay.
#include "support/console_capture.h"
#include "support/demo_panel_process.h"
#include "support/demo_profile.h"
#include "support/shell_fixture.h"

#include <QUrlQuery>
#include <optional>

using namespace korvu;

namespace {
// TV8 keeps three days of archive, reachable both at the timeshift paths and
// with a utc query on its live address.
constexpr qint64 archiveChannelId = 8;

// Archive addresses the panel was asked for since the last call.
int replayRequests(test::DemoPanelProcess &panel)
{
    int count = 0;
    for (const auto &entry : panel.takeRequests()) {
        const auto &object = entry.as_object();
        const QString path = QString::fromStdString(std::string(object.at("path").as_string()));
        const QString query = QString::fromStdString(std::string(object.at("query").as_string()));
        if (path.contains(QLatin1String("/timeshift/")) || QUrlQuery(query).hasQueryItem(QStringLiteral("utc")))
            ++count;
    }
    return count;
}
} // namespace

class ShellReplayTest : public QObject
{
    Q_OBJECT

private:
    // A shell on the panel at `server` with the archive channel's guide loaded.
    KorvuNativeShell &startShell(const QString &server)
    {
        m_fixture = std::make_unique<test::ShellFixture>();
        m_fixture->clock->set(QDateTime::currentDateTime());
        // The 9-second first-frame check becomes about two seconds.
        m_fixture->clock->setTimeScale(0.2);
        KorvuNativeShell &shell = m_fixture->start();
        if (!test::loadDemoProfile(shell, server))
            throw std::runtime_error("the catalogue did not load");
        test::await(shell.loadChannelEpg(archiveChannel(shell)));
        m_panel->takeRequests();
        m_console->clear();
        return shell;
    }

    static LiveChannel channelById(const KorvuNativeShell &shell, qint64 id)
    {
        return test::recordById(shell.liveChannels(), id);
    }
    static LiveChannel archiveChannel(const KorvuNativeShell &shell) { return channelById(shell, archiveChannelId); }

    // A finished programme of yesterday from the channel's stored guide.
    EpgProgramme finishedProgramme(const KorvuNativeShell &shell) const
    {
        const QDateTime yesterday = m_fixture->clock->now().addDays(-1);
        for (const EpgProgramme &programme : shell.guideProgrammes().value(archiveChannelId))
            if (programme.start >= yesterday)
                return programme;
        throw std::runtime_error("no stored programme of yesterday");
    }

    std::unique_ptr<test::DemoPanelProcess> m_panel;
    std::unique_ptr<test::ShellFixture> m_fixture;
    std::optional<test::ConsoleCapture> m_console;

    QStringList catchupLines(const QString &kind) const
    {
        return m_console->lines().filter(QStringLiteral("[korvu:catchup] ") + kind);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_panel = std::make_unique<test::DemoPanelProcess>();
        m_console.emplace();
    }
    void cleanupTestCase()
    {
        m_console.reset();
        m_fixture.reset();
        m_panel.reset();
    }

    void laterCandidatePlaysAfterTheFirstFail()
    {
        KorvuNativeShell &shell = startShell(m_panel->faultUrl(QStringLiteral("action=timeshift,status=404")));
        const EpgProgramme programme = finishedProgramme(shell);
        const QString title = programme.title;

        test::await(shell.playProgramme(archiveChannel(shell), programme), 60000);

        QCOMPARE(shell.statusMessage(), QStringLiteral("Archivio in riproduzione: ") + title);
        const QStringList candidates = catchupLines(QStringLiteral("candidate "));
        QVERIFY(catchupLines(QStringLiteral("%1 urls for %2").arg(candidates.size()).arg(title)).size() == 1);
        QVERIFY(m_fixture->statusLog.contains(
            QStringLiteral("Apertura archivio: %1 (%2 sorgenti)").arg(title).arg(candidates.size())));
        // MPEG-TS first: the timeshift paths, refused here, then a query form that plays.
        const QStringList tries = catchupLines(QStringLiteral("try "));
        QVERIFY2(tries.size() >= 2, qPrintable(m_console->lines().join(u'\n')));
        QVERIFY(tries.first().contains(QLatin1String("/timeshift/")));
        QVERIFY(tries.last().contains(QLatin1String("utc=")));
        QVERIFY(
            m_console->lines().filter(QLatin1String("[korvu:catchup]")).filter(QLatin1String("demo-pass")).isEmpty());
        QTRY_VERIFY(shell.player()->hasMedia());
        QCOMPARE(shell.nowPlayingTitle(), archiveChannel(shell).name + QStringLiteral(" - ") + title);
        QCOMPARE(shell.recentLiveIds().value(0), archiveChannelId);
    }

    void livePlayOvertakesAReplay()
    {
        KorvuNativeShell &shell
            = startShell(m_panel->faultUrl(QStringLiteral("action=timeshift,delay=0.5,status=404")));
        const EpgProgramme programme = finishedProgramme(shell);
        const LiveChannel other = channelById(shell, 1);

        QCoro::Task<> replay = shell.playProgramme(archiveChannel(shell), programme);
        QCOMPARE(catchupLines(QStringLiteral("try ")).size(), 1);
        QCoro::Task<> live = shell.playLive(other);
        test::await(std::move(replay), 60000);
        test::await(std::move(live), 60000);

        // The replay gives up before its second address and says nothing more.
        QCOMPARE(catchupLines(QStringLiteral("try ")).size(), 2);
        QVERIFY(replayRequests(*m_panel) <= 1);
        QVERIFY(m_fixture->statusLog.filter(QLatin1String("Archivio in riproduzione")).isEmpty());
        QVERIFY(m_fixture->statusLog.filter(QLatin1String("Archivio non riproducibile")).isEmpty());
        QVERIFY(shell.statusMessage().startsWith(QLatin1String("In riproduzione: ")));
    }

    void programmesThatCannotBeReplayed_data()
    {
        QTest::addColumn<qint64>("startFromNow");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::newRow("to come") << qint64(3600) << QStringLiteral("Domani")
                                 << QStringLiteral("Archivio non disponibile per Domani.");
        QTest::newRow("before the archive") << qint64(-5 * 86400) << QStringLiteral(" ")
                                            << QStringLiteral("Archivio non disponibile per questo programma.");
    }
    void programmesThatCannotBeReplayed()
    {
        QFETCH(qint64, startFromNow);
        QFETCH(QString, title);
        QFETCH(QString, status);
        KorvuNativeShell &shell = startShell(m_panel->baseUrl());
        // Canale 5 keeps three days of archive; its guide is not loaded, so
        // the programme stands for itself.
        const LiveChannel channel = channelById(shell, 4);
        const QDateTime start = m_fixture->clock->now().addSecs(startFromNow);
        const EpgProgramme programme { title, {}, start, start.addSecs(600) };
        test::await(shell.playProgramme(channel, programme));
        QCOMPARE(shell.statusMessage(), status);
        QVERIFY(catchupLines(QString()).isEmpty());
        QVERIFY(!shell.player()->hasMedia());
    }
};

QTEST_MAIN(ShellReplayTest)
#include "test_shell_replay.moc"
