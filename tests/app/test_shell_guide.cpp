// Guide page and channel guide loads of the shell against the demo panel,
// whose guide is generated around the real present moment.
#include "support/demo_panel_process.h"
#include "support/demo_profile.h"
#include "support/shell_fixture.h"

#include <QUrlQuery>

using namespace korvu;
using korvu::test::loadDemoProfile;

namespace {
// The channels of `channels` that the panel's XMLTV document leaves out,
// asked of the provider client directly.
QList<LiveChannel> notInXmlTv(const KorvuNativeShell &shell, const QList<LiveChannel> &channels)
{
    QNetworkAccessManager network;
    const XtreamClient client(*shell.activeProfile(), &network);
    const ChannelProgrammes mapped = test::await(client.xmlTvEpgForChannels(channels));
    QList<LiveChannel> left;
    std::copy_if(channels.cbegin(), channels.cend(), std::back_inserter(left),
        [&](const LiveChannel &channel) { return !mapped.contains(channel.id); });
    return left;
}

QSet<qint64> idsOf(const QList<LiveChannel> &channels)
{
    QSet<qint64> ids;
    for (const LiveChannel &channel : channels)
        ids.insert(channel.id);
    return ids;
}

KorvuNativeShell &startShell(test::ShellFixture &fixture)
{
    fixture.clock->set(QDateTime::currentDateTime());
    // Provider time-outs shrink to a twentieth: short enough for quick
    // failures, long enough for a busy machine.
    fixture.clock->setTimeScale(0.05);
    return fixture.start();
}

// Stream ids of the panel's JSON guide requests since the last call.
QSet<qint64> jsonGuideRequests(test::DemoPanelProcess &panel)
{
    QSet<qint64> ids;
    for (const auto &entry : panel.takeRequests()) {
        const QUrlQuery query(QString::fromStdString(std::string(entry.as_object().at("query").as_string())));
        if (query.queryItemValue(QStringLiteral("action")).contains(QLatin1String("epg"))
            || query.queryItemValue(QStringLiteral("action")).startsWith(QLatin1String("get_simple")))
            ids.insert(query.queryItemValue(QStringLiteral("stream_id")).toLongLong());
    }
    return ids;
}

qsizetype storedTotal(const KorvuNativeShell &shell, const QList<LiveChannel> &channels)
{
    qsizetype total = 0;
    for (const LiveChannel &channel : channels)
        total += shell.guideProgrammes().value(channel.id).size();
    return total;
}

const LiveChannel &channelWithId(const KorvuNativeShell &shell, qint64 id)
{
    const auto &channels = shell.liveChannels();
    return *std::find_if(channels.cbegin(), channels.cend(), [&](const LiveChannel &c) { return c.id == id; });
}
} // namespace

class ShellGuideTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageLoadMapsXmlTvAndFillsThinChannels()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startShell(fixture);
        QVERIFY(loadDemoProfile(shell, panel.baseUrl()));
        const QList<LiveChannel> channels = shell.epgChannels();
        const QList<LiveChannel> thin = notInXmlTv(shell, channels);
        QVERIFY(!thin.isEmpty());
        panel.takeRequests();

        test::await(shell.loadEpgPage(true));
        const QString count = QString::number(channels.size());
        const QString xmlTvLine = QStringLiteral("XMLTV: %1/%2 canali, ").arg(channels.size() - thin.size()).arg(count);
        QVERIFY2(std::any_of(fixture.statusLog.cbegin(), fixture.statusLog.cend(),
                     [&](const QString &line) { return line.startsWith(xmlTvLine); }),
            qPrintable(fixture.statusLog.join(u'\n')));
        // Channels the XMLTV guide covers six days back need no JSON request.
        QCOMPARE(jsonGuideRequests(panel), idsOf(thin));
        QList<LiveChannel> stillEmpty;
        std::copy_if(thin.cbegin(), thin.cend(), std::back_inserter(stillEmpty),
            [&](const LiveChannel &channel) { return !shell.guideProgrammes().contains(channel.id); });
        QVERIFY(stillEmpty.size() < thin.size());
        const QString fallbackLine = QStringLiteral("Guida TV fallback: %1/%1 canali (%2 da API provider)")
                                         .arg(count)
                                         .arg(thin.size() - stillEmpty.size());
        QVERIFY2(fixture.statusLog.contains(fallbackLine), qPrintable(fixture.statusLog.join(u'\n')));
        QCOMPARE(shell.statusMessage(),
            QStringLiteral("Guida TV caricata (%1 programmi)").arg(storedTotal(shell, channels)));
        QVERIFY(!shell.guideLoading());

        // The guide screen's coverage: the page's channels with any programme.
        const GuideView &view = *shell.guideView();
        QCOMPARE(view.pageChannelCount(), channels.size());
        QCOMPARE(view.coveredChannelCount(), channels.size() - stillEmpty.size());

        // A second load keeps the deep entries: only channels without any guide are asked again.
        panel.takeRequests();
        test::await(shell.loadEpgPage(false));
        QCOMPARE(jsonGuideRequests(panel), idsOf(stillEmpty));
    }

    void enteringTheGuideLoadsItsPageAndChoosingItAgainReloads()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startShell(fixture);
        QVERIFY(loadDemoProfile(shell, panel.baseUrl()));
        const QList<LiveChannel> channels = shell.epgChannels();
        const QList<LiveChannel> thin = notInXmlTv(shell, channels);
        panel.takeRequests();
        const auto loaded = [&] {
            return !shell.guideLoading() && shell.statusMessage().startsWith(QLatin1String("Guida TV caricata ("));
        };

        // Entering loads the page and previews its first channel.
        shell.changeSection(static_cast<int>(AppSection::epg));
        QCOMPARE(shell.section(), AppSection::epg);
        QVERIFY(shell.guideLoading());
        QCOMPARE(shell.selectedGuideChannel()->id, channels.first().id);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Guida TV: ") + channels.first().name);
        // The page and the first channel's own load have both finished.
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && !shell.channelProgrammes().isEmpty(), 20000);
        QVERIFY(fixture.statusLog.contains(QStringLiteral("Guida TV: caricamento XMLTV...")));
        QVERIFY(shell.guideProgrammes().contains(channels.first().id));
        jsonGuideRequests(panel);
        // A load that is not forced would ask again only these.
        QList<LiveChannel> stillEmpty;
        std::copy_if(thin.cbegin(), thin.cend(), std::back_inserter(stillEmpty),
            [&](const LiveChannel &channel) { return !shell.guideProgrammes().contains(channel.id); });
        QVERIFY(idsOf(stillEmpty) != idsOf(thin));

        // Choosing it again drops the page's programmes and asks every channel
        // the XMLTV guide leaves out again, as a first load does.
        fixture.statusLog.clear();
        shell.changeSection(static_cast<int>(AppSection::epg));
        QVERIFY(shell.guideLoading());
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 20000);
        QCOMPARE(jsonGuideRequests(panel), idsOf(thin));
        QVERIFY(shell.guideProgrammes().contains(channels.first().id));
        QCOMPARE(fixture.statusLog.count(QStringLiteral("Caricamento guida TV...")), 1);
    }

    void rateLimitedFallbackIsCounted()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        const QString jsonGuideRateLimited
            = QStringLiteral("action=get_simple_data_table+get_simple_date_table+get_short_epg,ratelimit=1");
        KorvuNativeShell &shell = startShell(fixture);
        QVERIFY(loadDemoProfile(shell, panel.faultUrl(jsonGuideRateLimited)));
        const qsizetype thin = std::min<qsizetype>(notInXmlTv(shell, shell.epgChannels()).size(), 24);
        QVERIFY(thin >= 3);
        test::await(shell.loadEpgPage(false));

        QStringList limited;
        for (const QString &line : std::as_const(fixture.statusLog)) {
            if (line.startsWith(QLatin1String("Guida TV fallback limitato")))
                limited.append(line);
        }
        QCOMPARE(limited.size(), thin);
        QVERIFY2(limited.last().startsWith(QStringLiteral("Guida TV fallback limitato (%1 rate limit): ").arg(thin)),
            qPrintable(limited.last()));
        QVERIFY(limited.last().contains(QLatin1String("HTTP 429")));
        QVERIFY(limited.first().startsWith(QLatin1String("Guida TV fallback limitato (1 rate limit): ")));
        QVERIFY(shell.statusMessage().startsWith(QLatin1String("Guida TV caricata (")));
    }

    void categoryChangeDuringXmlTvDropsTheOldLoad()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startShell(fixture);
        QVERIFY(loadDemoProfile(shell, panel.faultUrl(QStringLiteral("action=xmltv,delay=0.3"))));
        const LiveChannel otherCategoryChannel = channelWithId(shell, 1);
        const qsizetype allChannels = shell.epgChannels().size();
        shell.setEpgGuideDayOffset(1);

        QCoro::Task<> oldLoad = shell.loadEpgPage(false);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Guida TV: caricamento XMLTV..."));
        shell.setEpgCategory(QStringLiteral("2"));
        QCOMPARE(shell.guideDayOffset(), 0);
        test::await(std::move(oldLoad));
        QTRY_VERIFY_WITH_TIMEOUT(shell.selectedGuideChannel() && !shell.guideLoading(), 20000);

        const QList<LiveChannel> sport = shell.epgChannels();
        QCOMPARE(sport.first().id, qint64(13));
        QVERIFY(std::none_of(fixture.statusLog.cbegin(), fixture.statusLog.cend(),
            [&](const QString &line) { return line.contains(QStringLiteral("/%1 canali").arg(allChannels)); }));
        const qsizetype unmapped = notInXmlTv(shell, sport).size();
        const QString newXmlTvLine
            = QStringLiteral("XMLTV: %1/%2 canali, ").arg(sport.size() - unmapped).arg(sport.size());
        QVERIFY2(std::any_of(fixture.statusLog.cbegin(), fixture.statusLog.cend(),
                     [&](const QString &line) { return line.startsWith(newXmlTvLine); }),
            qPrintable(fixture.statusLog.join(u'\n')));
        QVERIFY(!shell.guideProgrammes().contains(otherCategoryChannel.id));
        // The category change previews the first channel of the new category.
        QCOMPARE(shell.selectedGuideChannel()->id, qint64(13));
        QCOMPARE(shell.selectionIndex(), 0);
        QCOMPARE(shell.channelProgrammes(), shell.guideProgrammes().value(13));
    }

    void channelLoadOvertakenByAnotherChannel()
    {
        test::DemoPanelProcess panel;
        test::ShellFixture fixture;
        KorvuNativeShell &shell = startShell(fixture);
        QVERIFY(loadDemoProfile(shell, panel.baseUrl()));
        const LiveChannel first = channelWithId(shell, 2);

        QCoro::Task<> firstLoad = shell.loadChannelEpg(first);
        QVERIFY(shell.guideLoading());
        shell.previewEpgChannelAt(0);
        test::await(std::move(firstLoad));
        QTRY_VERIFY_WITH_TIMEOUT(!shell.guideLoading(), 20000);

        const qint64 selected = shell.epgChannels().first().id;
        QCOMPARE(shell.selectedGuideChannel()->id, selected);
        QVERIFY(!shell.guideProgrammes().contains(first.id));
        QCOMPARE(shell.channelProgrammes(), shell.guideProgrammes().value(selected));
        // Simple table, short listing and XMLTV together reach back a week.
        QVERIFY(shell.channelProgrammes().first().start < fixture.clock->now().addDays(-6));

        // The live screen's window: at most seven programmes around the one on air.
        const QVariantList window = shell.liveProgrammes();
        QVERIFY(window.size() >= 4 && window.size() <= 7);
        const int marked = shell.liveProgrammeMarkedIndex();
        QVERIFY(marked >= 0);
        QVERIFY(window.at(marked).toMap().value(QStringLiteral("onAir")).toBool());
        const auto selectedProgramme = shell.selectedGuideProgrammeFor(shell.selectedGuideChannel());
        QVERIFY(selectedProgramme && selectedProgramme->start <= fixture.clock->now());
        QCOMPARE(
            selectedProgramme->title.trimmed(), window.at(marked).toMap().value(QStringLiteral("title")).toString());

        // The guide screen's day list is the selected channel's, the one on air marked.
        const GuideView &view = *shell.guideView();
        QCOMPARE(view.programmes().size(), shell.epgGuideProgrammes(*shell.selectedGuideChannel()).size());
        QVERIFY(view.channelHasGuide());
        QVERIFY(view.liveIndex() >= 0);
        QVERIFY(view.programmes().at(view.liveIndex()).toMap().value(QStringLiteral("onAir")).toBool());

        // Rai 1 keeps a week of archive: the guide day goes back seven days and forward one.
        shell.setEpgGuideDayOffset(-30);
        QCOMPARE(shell.guideDayOffset(), -7);
        shell.setEpgGuideDayOffset(5);
        QCOMPARE(shell.guideDayOffset(), 1);
        QCOMPARE(view.liveIndex(), -1);
        // Tomorrow holds only what the guide reaches (a day from now: little
        // just after midnight); yesterday is a whole day at any hour.
        shell.setEpgGuideDayOffset(-1);
        QCOMPARE(view.liveIndex(), -1);
        QVERIFY(view.programmes().size() > 2);
        // The selection stops at the day's first programme.
        for (qsizetype step = 0; step <= view.programmes().size(); ++step)
            shell.moveEpgProgrammeSelection(-1);
        QCOMPARE(shell.selectedProgrammeIndex(), 0);
        shell.moveEpgProgrammeSelection(1);
        QCOMPARE(shell.selectedProgrammeIndex(), 1);
        QVERIFY(shell.statusMessage().startsWith(
            QStringLiteral("Guida TV: ") + shell.selectedGuideChannel()->name + QStringLiteral(" - ")));
    }
};

QTEST_MAIN(ShellGuideTest)
#include "test_shell_guide.moc"
