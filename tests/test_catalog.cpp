/*
 * Tests the catalogue from its encoded cache text up to whole shells loading from a running demo
 * panel. The first slots call the encoding, decoding and password masking directly. The later ones
 * start a shell on a fresh fixture, save a profile through the settings form, and judge the
 * outcome by the shell's lists, the status log, the stored cache and the requests the panel
 * received. Cache ages come from moving the fixture's clock, not from waiting.
 */
#include "app/catalog_cache.h"
#include "app/catalog_password_mask.h"
#include "support/demo_panel_process.h"
#include "support/shell_fixture.h"

using namespace korvu;
using korvu::test::await;
using korvu::test::DemoPanelProcess;
using korvu::test::ShellFixture;

namespace {

const QDateTime savedTime(QDate(2026, 12, 14), QTime(20, 0));
const QString demoPassword = QStringLiteral("demo-pass");

// Gives one entry per request, in order, with an empty text for a request that has no action, so
// comparing the whole list also catches requests of other kinds.
QStringList actions(const boost::json::array &requests)
{
    QStringList names;
    for (const auto &request : requests) {
        const QString query = json::textForm(request.at("query"));
        const auto at = query.indexOf(QStringLiteral("action="));
        // Skips the 7 characters of "action=" and cuts at the next "&":
        // "username=u&action=get_series&x=1" gives "get_series".
        names.append(at < 0 ? QString() : query.mid(at + 7).section(QLatin1Char('&'), 0, 0));
    }
    return names;
}

// Fills the settings form with a login of the panel.
void fillForm(KorvuNativeShell &shell, const QString &title, const QString &server,
    const QString &user = QStringLiteral("demo"), const QString &password = QStringLiteral("demo-pass"))
{
    shell.titleField()->setText(title);
    shell.serverField()->setText(server);
    shell.userField()->setText(user);
    shell.passField()->setText(password);
}

// Saves a demo profile on `server` through the settings form, which loads its catalogue.
void saveProfile(KorvuNativeShell &shell, const QString &title, const QString &server)
{
    fillForm(shell, title, server);
    await(shell.saveAndLoadProfileTask());
}

bool anyStartsWith(const QStringList &texts, const QString &prefix)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&](const QString &text) { return text.startsWith(prefix); });
}

} // namespace

// A slot ending in `_data` supplies the rows of the slot it is named after. One panel serves the
// whole class, and because `init` runs before each row, no row sees the requests of an earlier
// one.
class CatalogTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<DemoPanelProcess> panel;

private Q_SLOTS:
    void initTestCase() { panel = std::make_unique<DemoPanelProcess>(); }
    void init() { panel->takeRequests(); }

    // Time-outs run at 2 % of their length: long enough for the loaded panel,
    // short enough that a time-out test takes a second.
    static void scaleTime(ShellFixture &fixture) { fixture.clock->setTimeScale(0.02); }

    // A cache is usable when it parses, has the number 5 as its version, is at most 24 hours old
    // and holds movies or series. Each refused row breaks one of these rules.
    void usableCache_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("usable");
        // Qt writes three fraction digits; the added three make six, as in "20:00:00.000456", the
        // same width that `encode` writes.
        const QString stamp = savedTime.toString(Qt::ISODateWithMs) + QStringLiteral("456");
        const QString movies = QStringLiteral(R"("movies":[{"stream_id":1,"name":"M"}])");
        const auto cache = [&](const QString &version, const QString &lists) {
            return QStringLiteral(R"({"savedAt":"%1","version":%2,%3})").arg(stamp, version, lists);
        };
        QTest::newRow("fresh") << cache(QStringLiteral("5"), movies) << 0 << true;
        QTest::newRow("23h59m") << cache(QStringLiteral("5"), movies) << 23 * 3600 + 59 * 60 << true;
        // The limit itself is still usable: 86400 s passes and 86401 s, in the next row, does not.
        QTest::newRow("exactly 24h") << cache(QStringLiteral("5"), movies) << 24 * 3600 << true;
        QTest::newRow("24h and 1s") << cache(QStringLiteral("5"), movies) << 24 * 3600 + 1 << false;
        // A negative age, as after the clock was set back, does not make the cache stale.
        QTest::newRow("future") << cache(QStringLiteral("5"), movies) << -3600 << true;
        QTest::newRow("version 4") << cache(QStringLiteral("4"), movies) << 0 << false;
        // The version has to be a JSON number; the text "5" is not converted.
        QTest::newRow("version text") << cache(QStringLiteral("\"5\""), movies) << 0 << false;
        // Live channels alone are not enough, whereas series alone are, as the next row shows.
        QTest::newRow("live only") << cache(QStringLiteral("5"), QStringLiteral(R"("liveChannels":[{"stream_id":1}])"))
                                   << 0 << false;
        QTest::newRow("series only") << cache(QStringLiteral("5"), QStringLiteral(R"("series":[{"series_id":1}])")) << 0
                                     << true;
        QTest::newRow("bad savedAt") << QStringLiteral(R"({"savedAt":"yesterday","version":5,%1})").arg(movies) << 0
                                     << false;
        QTest::newRow("not json") << QStringLiteral("{") << 0 << false;
        QTest::newRow("blank") << QStringLiteral("  ") << 0 << false;
    }
    void usableCache()
    {
        QFETCH(QString, text);
        QFETCH(int, ageSeconds);
        QFETCH(bool, usable);
        // The text stays the same and "now" moves, so the age is exactly the row's number of
        // seconds after `savedTime`.
        QCOMPARE(catalog::decodeUsable(text.toUtf8(), savedTime.addSecs(ageSeconds), demoPassword).has_value(), usable);
    }

    void cacheRoundTripKeepsMemberOrder()
    {
        catalog::Catalog original;
        original.liveCategories = { XtreamCategory { QStringLiteral("1"), QStringLiteral("News \"24\"") } };
        LiveChannel channel;
        channel.id = 7;
        // Mixes characters that JSON must escape (backslash, tab, a control character) with an
        // accented letter and one outside the basic plane, which takes two UTF-16 units in a
        // QString.
        channel.name = QStringLiteral("Città\\TV \t\u0001 \U0001F4FA");
        channel.catchup = QStringLiteral("xtream");
        channel.catchupDays = 3;
        // This source carries the password, so the comparison of the channels at the end also
        // proves that decoding puts back what encoding masked.
        channel.directSource = QStringLiteral("http://h/live/demo/demo-pass/7.ts");
        original.liveChannels = { channel };
        VodMovie movie;
        // This is 2^53 + 1, the first whole number a double can't hold. An id that passed through
        // a double would come back ending in 992.
        movie.id = 9007199254740993LL;
        movie.name = QStringLiteral("Ünïcode / \"quoted\"\n");
        original.movies = { movie };
        const QByteArray text = catalog::encode(original, savedTime, demoPassword);
        // The literal text pins what a round trip can't show: the order of the members, the
        // six-digit fraction of the time, and empty lists written as [] instead of left out.
        const QByteArray start = "{\"savedAt\":\"2026-12-14T20:00:00.000000\",\"version\":5,"
                                 "\"liveCategories\":[{\"category_id\":\"1\",\"category_name\":\"News \\\"24\\\"\"}],"
                                 "\"movieCategories\":[],\"seriesCategories\":[],\"liveChannels\":[";
        QVERIFY2(text.startsWith(start), text.constData());
        // Records are written exactly as Boost.JSON writes their objects.
        QVERIFY(text.contains(QByteArray::fromStdString(json::serialize(movie.toJson()))));
        const auto decoded = catalog::decodeUsable(text, savedTime, demoPassword);
        QVERIFY(decoded);
        QCOMPARE(decoded->liveCategories, original.liveCategories);
        QCOMPARE(decoded->movies, original.movies);
        QCOMPARE(decoded->liveChannels, original.liveChannels);
    }

    // `hidden` lists the spellings of the password that must be gone from the masked text.
    void passwordMask_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("path") << "demo-pass"
                              << "http://h/live/demo/demo-pass/1.ts" << QStringList { "demo-pass" };
        // The password stands here in three spellings: plain, percent-encoded for a path (a space
        // is %20) and encoded for a query (a space is +). Each must come back in its own spelling,
        // so the mask has to tell them apart.
        QTest::newRow("query and path, encoded")
            << "p w+d/é"
            << "http://h/flussonic/u/p%20w%2Bd%2F%C3%A9/1.ts?password=p+w%2Bd%2F%C3%A9&x=p w+d/é"
            << QStringList { "p w+d/é", "p%20w%2Bd%2F%C3%A9", "p+w%2Bd%2F%C3%A9" };
        // The plain form is the beginning of its encoded form, since "%" encodes to "%25". The
        // text also holds something shaped like a marker before any masking, and unmasking must
        // leave that as it was.
        QTest::newRow("twice, beside a marker-like text") << "ab%"
                                                          << "x/ab%/ab%25/{korvu:password}" << QStringList { "ab%" };
        QTest::newRow("no password") << ""
                                     << "http://h/live/u//1.ts" << QStringList {};
    }
    void passwordMask()
    {
        QFETCH(QString, password);
        QFETCH(QString, text);
        QFETCH(QStringList, hidden);
        const catalog::PasswordMask mask(password);
        const QString masked = mask.masked(text);
        for (const QString &form : hidden)
            QVERIFY2(!masked.contains(form), qPrintable(masked));
        // Hiding alone would pass with a mask that deletes text; this demands that every character
        // comes back.
        QCOMPARE(mask.unmasked(masked), text);
    }

    // Follows one profile through four stages: a full load, a restart within 24 hours that uses
    // only the cache, a forced reload, and a restart after the cache has expired.
    void fullLoadThenCachedStart()
    {
        ShellFixture fixture;
        scaleTime(fixture);
        saveProfile(fixture.start(), QStringLiteral("Demo"), panel->baseUrl());
        auto &shell = fixture.shell();
        const int live = static_cast<int>(shell.liveChannels().size());
        const int movies = static_cast<int>(shell.movies().size());
        const int series = static_cast<int>(shell.series().size());
        QVERIFY(live > 0 && movies > 0 && series > 0);
        const QStringList expected {
            QStringLiteral("Caricamento lista: Demo..."),
            QStringLiteral("Caricamento account..."),
            QStringLiteral("Account OK. Caricamento Live TV..."),
            QStringLiteral("Caricamento Live TV..."),
            QStringLiteral("Live TV caricata (%1). Caricamento Film...").arg(live),
            QStringLiteral("Caricamento Film... Live disponibili: %1").arg(live),
            QStringLiteral("Film caricati (%1). Caricamento Serie...").arg(movies),
            QStringLiteral("Caricamento Serie... Film disponibili: %1").arg(movies),
            QStringLiteral("Caricati %1 canali, %2 film e %3 serie.").arg(live).arg(movies).arg(series),
        };
        // Empty texts are dropped and the comparison starts at the first expected message, so what
        // the shell showed earlier doesn't count. From there on the messages must follow each
        // other with nothing in between.
        QStringList shown = fixture.statusLog;
        shown.removeAll(QString());
        QCOMPARE(shown.mid(shown.indexOf(expected.first()), expected.size()), expected);
        QVERIFY(!shell.catalogLoading());
        QVERIFY(shell.accountInfo() && shell.accountInfo()->expiresAt);
        // Polled, so the categories may arrive after the awaited save has returned.
        QTRY_VERIFY(!shell.liveCategories().isEmpty() && !shell.seriesCategories().isEmpty());
        const QString expiry = shell.accountExpiryText();
        QVERIFY(expiry.startsWith(QStringLiteral("Account scade il ")));
        // The panel puts the password into some channel sources; the stored
        // cache must not hold it, and the restore must give the sources back.
        const QList<LiveChannel> channels = shell.liveChannels();
        // Without this check and the next, the search of the stored bytes below would also pass if
        // no source held the password at all.
        QVERIFY(std::any_of(channels.cbegin(), channels.cend(),
            [](const LiveChannel &channel) { return channel.directSource.contains(demoPassword); }));
        QVERIFY(std::any_of(channels.cbegin(), channels.cend(),
            [](const LiveChannel &channel) { return channel.catchupSource.contains(demoPassword); }));
        // Stopped before the bytes are read, so that no shell is writing to the file meanwhile.
        fixture.stop();
        QVERIFY(!fixture.storeFileBytes().contains(demoPassword.toUtf8()));
        panel->takeRequests();

        // One minute short of the limit: 86340 s against 86400 s.
        fixture.clock->advanceSecs(23 * 3600 + 59 * 60);
        auto &restarted = fixture.start();
        QCOMPARE(restarted.statusMessage(),
            QStringLiteral("Catalogo caricato dalla cache (%1 canali, %2 film, %3 serie).")
                .arg(live)
                .arg(movies)
                .arg(series));
        QCOMPARE(restarted.movies().size(), movies);
        QCOMPARE(restarted.liveChannels(), channels);
        // The log was emptied before the restart, so this covers everything the new shell did, the
        // account request included.
        QVERIFY(panel->takeRequests().empty());
        // The account line comes back with the cached catalogue.
        QCOMPARE(restarted.accountExpiryText(), expiry);

        // A forced reload skips the fresh cache and asks the provider again.
        await(restarted.loadCatalog(true));
        QVERIFY(actions(panel->takeRequests()).contains(QStringLiteral("get_account_info")));

        fixture.stop();
        // Expires whatever cache is stored: one made by the forced reload is now 24 h and 1 s old,
        // and the first one 47 h 59 min 1 s. Asking for the movies then shows a real load, not
        // just a check of the account.
        fixture.clock->advanceSecs(24 * 3600 + 1);
        fixture.start();
        QVERIFY(actions(panel->takeRequests()).contains(QStringLiteral("get_vod_streams")));
    }

    // A changed password is checked with the panel before the cached
    // catalogue is trusted: a login the panel refuses says why and loads
    // nothing, and the cache made with the old password stays for when the
    // password is put right. A reload with a refused login keeps it too.
    void refusedLoginKeepsTheCachedCatalogue()
    {
        ShellFixture fixture;
        scaleTime(fixture);
        saveProfile(fixture.start(), QStringLiteral("Demo"), panel->baseUrl());
        auto &shell = fixture.shell();
        const QString key = catalog::cacheKey(shell.activeProfile()->id);
        // Kept as raw bytes, so the later comparison notices any rewrite that changes the text,
        // not only a lost entry.
        const QByteArray cache = shell.store().utf8Text(key).value_or(QByteArray());
        const qsizetype movies = shell.movies().size();
        QVERIFY(movies > 0);
        const QString refused = QStringLiteral("Credenziali rifiutate dal provider: accesso negato");

        // Only the password changes. The last save below finds the first cache again, so the form
        // has to update this profile and keep its id, from which the cache key is made.
        fillForm(shell, QStringLiteral("Demo"), panel->baseUrl(), QStringLiteral("demo"), QStringLiteral("sbagliata"));
        await(shell.saveAndLoadProfileTask());
        QCOMPARE(shell.statusMessage(), refused);
        // Searches every message since the start, because a cached catalogue shown for a moment
        // and then replaced would not appear in the final status.
        QVERIFY(!fixture.statusLog.join(QLatin1Char('\n')).contains(QStringLiteral("Catalogo caricato dalla cache")));
        QVERIFY(!shell.catalogLoading());

        // The forced path must behave the same: it skips the cache for reading but may not
        // overwrite or remove it when the login is refused.
        await(shell.loadCatalog(true));
        QCOMPARE(shell.statusMessage(), refused);
        QVERIFY(!shell.catalogLoading());
        QCOMPARE(shell.store().utf8Text(key).value_or(QByteArray()), cache);

        // With the right password back, the status must name the cache as the source, which proves
        // that it survived both refusals.
        saveProfile(shell, QStringLiteral("Demo"), panel->baseUrl());
        QVERIFY2(shell.statusMessage().startsWith(QStringLiteral("Catalogo caricato dalla cache (")),
            qPrintable(shell.statusMessage()));
        QCOMPARE(shell.movies().size(), movies);
    }

    // `finalPrefix` is how the status line ends up, `reported` a message expected anywhere in the
    // log (empty when there is none to look for), and `cacheWritten` whether the load still stored
    // its result.
    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("finalPrefix");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<bool>("cacheWritten");
        // An account failure ends the load at once, so nothing is stored.
        QTest::newRow("account") << "status=500,action=get_account_info"
                                 << "Errore catalogo: get_account_info HTTP 500: "
                                 << "" << false;
        // The message names the unscaled time-out. At a scale of 0.02 the 75 s become 1.5 s, which
        // the panel's delay of 5 s exceeds. The load goes on without live channels and still
        // stores a cache.
        QTest::newRow("live times out") << "delay=5,action=get_live_streams"
                                        << "Caricati 0 canali, "
                                        << "Live non caricata: get_live_streams timed out after 75s: 127.0.0.1" << true;
        QTest::newRow("movies") << "body=invalid-json,action=get_vod_streams"
                                << "Caricati "
                                << "Film non caricati: get_vod_streams invalid JSON: " << true;
        // Unlike a failure of the live or movie step, this one is itself the final status, and no
        // cache is stored.
        QTest::newRow("series") << "status=503,action=get_series"
                                << "Serie non caricate: get_series HTTP 503: "
                                << "" << false;
        QTest::newRow("categories") << "status=404,action=get_vod_categories"
                                    << "Caricati "
                                    << "Categorie non caricate: get_vod_categories HTTP 404: " << true;
    }
    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, finalPrefix);
        QFETCH(QString, reported);
        QFETCH(bool, cacheWritten);
        ShellFixture fixture;
        scaleTime(fixture);
        saveProfile(fixture.start(), QStringLiteral("Guasto"), panel->faultUrl(fault));
        auto &shell = fixture.shell();
        // The categories row leaves this check out, so its report may come after the summary and
        // be the last status without failing the row.
        if (reported.isEmpty() || !reported.startsWith(QStringLiteral("Categorie")))
            QVERIFY2(shell.statusMessage().startsWith(finalPrefix), qPrintable(shell.statusMessage()));
        if (!reported.isEmpty()) {
            // Polled, because a report may arrive after the save has returned; on failure the
            // whole log is printed.
            QTRY_VERIFY2(std::any_of(fixture.statusLog.cbegin(), fixture.statusLog.cend(),
                             [&](const QString &text) { return text.startsWith(reported); }),
                qPrintable(fixture.statusLog.join(QStringLiteral(" | "))));
        }
        QVERIFY(!shell.catalogLoading());
        QVERIFY(!fixture.statusLog.join(QLatin1Char('\n')).contains(QStringLiteral("demo-pass")));
        const QString key = catalog::cacheKey(shell.activeProfile()->id);
        // Checked in both directions: a stored cache where none is expected fails the row too.
        QCOMPARE(shell.store().contains(key), cacheWritten);
    }

    // A cached list that is empty (its step failed when the cache was made)
    // is fetched again at the next start, and the completed cache stored.
    void cachedEmptyListIsToppedUp_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("action");
        QTest::newRow("live channels") << "live"
                                       << "get_live_streams";
        QTest::newRow("movies") << "movies"
                                << "get_vod_streams";
        QTest::newRow("series") << "series"
                                << "get_series";
    }
    void cachedEmptyListIsToppedUp()
    {
        QFETCH(QString, missing);
        QFETCH(QString, action);
        ShellFixture fixture;
        scaleTime(fixture);
        saveProfile(fixture.start(), QStringLiteral("Demo"), panel->baseUrl());
        auto &shell = fixture.shell();
        const QString key = catalog::cacheKey(shell.activeProfile()->id);
        // The values are given by position: the three category lists first, then channels, movies
        // and series.
        const catalog::Catalog full { shell.liveCategories(), shell.movieCategories(), shell.seriesCategories(),
            shell.liveChannels(), shell.movies(), shell.series() };
        catalog::Catalog partial = full;
        // Only one list is emptied, so movies or series remain in each row and the cache stays
        // usable. Otherwise the restart would do a full load instead of fetching the one list.
        if (missing == u"live")
            partial.liveChannels.clear();
        else if (missing == u"movies")
            partial.movies.clear();
        else
            partial.series.clear();
        // Stamped with the fixture's current time, so its age at the restart is zero and only the
        // empty list gives a reason to fetch.
        await(shell.store().setUtf8Text(key, catalog::encode(partial, fixture.clock->now(), demoPassword)));
        fixture.stop();
        // Emptied after the stop and before the start, so the log below holds the restart's
        // requests alone.
        panel->takeRequests();

        auto &restarted = fixture.start();
        // Polled, since `start` returns when the restore is finished and the missing list may
        // still be on its way.
        QTRY_VERIFY(restarted.liveChannels() == full.liveChannels && restarted.movies() == full.movies
            && restarted.series() == full.series);
        // Exactly one request: neither the account nor the lists already in the cache are asked
        // for again.
        QCOMPARE(actions(panel->takeRequests()), QStringList { action });
        QTRY_VERIFY(catalog::decodeUsable(
                        restarted.store().utf8Text(key).value_or(QByteArray()), fixture.clock->now(), demoPassword)
                        ->liveChannels.size()
            == full.liveChannels.size());
        const auto stored = catalog::decodeUsable(
            restarted.store().utf8Text(key).value_or(QByteArray()), fixture.clock->now(), demoPassword);
        QCOMPARE(stored->movies.size(), full.movies.size());
        QCOMPARE(stored->series.size(), full.series.size());
    }

    // Work of a profile that is no longer active is dropped when it arrives:
    // none of it reaches the state of the profile chosen meanwhile, the status
    // line or the stored cache.
    void olderProfilesWorkIsDropped_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("slowAction");
        QTest::newRow("catalogue") << "catalogue"
                                   << "get_vod_streams";
        QTest::newRow("guide page") << "guide page"
                                    << "xmltv";
        QTest::newRow("channel guide") << "channel guide"
                                       << "get_simple_data_table";
    }
    // Loads a guest profile, starts slow work under a second profile, switches back to the guest
    // while that work is open, and only then lets it finish. The guest's state must be the same
    // before and after.
    void olderProfilesWorkIsDropped()
    {
        QFETCH(QString, work);
        QFETCH(QString, slowAction);
        ShellFixture fixture;
        scaleTime(fixture);
        auto &shell = fixture.start();
        // The guest login of the panel lists fewer titles than the demo one.
        fillForm(
            shell, QStringLiteral("Ospite"), panel->baseUrl(), QStringLiteral("ospite"), QStringLiteral("ospite-pass"));
        await(shell.saveAndLoadProfileTask());
        const XtreamProfile guest = *shell.activeProfile();
        const QList<LiveChannel> guestChannels = shell.liveChannels();
        const QList<VodMovie> guestMovies = shell.movies();
        QVERIFY(!guestChannels.isEmpty() && !guestMovies.isEmpty());

        // Only the named action is held back, by one second, so everything else loads at its usual
        // speed and the switch falls inside that second.
        const QString slowServer = panel->faultUrl(QStringLiteral("delay=1,action=") + slowAction);
        fillForm(shell, QStringLiteral("Demo"), slowServer);
        // Filled by one of three branches. A QCoro task starts running when it is created, so
        // storing it here is enough to send the request.
        std::optional<QCoro::Task<>> pending;
        // Otherwise the guest's own movie message, logged earlier, would satisfy the wait below
        // before the second load had reached its movie step.
        fixture.statusLog.clear();
        if (work == u"catalogue") {
            pending.emplace(shell.saveAndLoadProfileTask());
            QTRY_VERIFY(anyStartsWith(fixture.statusLog, QStringLiteral("Caricamento Film...")));
        } else {
            // The guide rows need a complete catalogue first. The larger channel count shows that
            // the second profile's lists really replaced the guest's, so finding the guest's again
            // later means something.
            await(shell.saveAndLoadProfileTask());
            QVERIFY(shell.liveChannels().size() > guestChannels.size());
            if (work == u"guide page")
                pending.emplace(shell.loadEpgPage(true));
            else
                pending.emplace(shell.loadChannelEpg(test::recordById(shell.liveChannels(), 1)));
        }
        // Copied while it is active, because its id is still needed after the switch.
        const XtreamProfile demo = *shell.activeProfile();
        QCOMPARE(demo.username, QStringLiteral("demo"));

        await(shell.selectProfileTask(guest));
        // Taken before the old work ends, so the comparison below catches a late message from it.
        const QString guestStatus = shell.statusMessage();
        QVERIFY2(guestStatus.startsWith(QStringLiteral("Catalogo caricato dalla cache (")), qPrintable(guestStatus));
        // Must come after the switch: finished earlier, the work would still belong to the active
        // profile and there would be nothing to drop.
        await(std::move(*pending));

        QCOMPARE(shell.activeProfile()->id, guest.id);
        QCOMPARE(shell.liveChannels(), guestChannels);
        QCOMPARE(shell.movies(), guestMovies);
        // The guest never asked for a guide, so any programme here would come from the other
        // profile.
        QVERIFY(shell.guideProgrammes().isEmpty());
        QVERIFY(shell.channelProgrammes().isEmpty());
        QVERIFY(!shell.catalogLoading());
        QVERIFY(!shell.guideLoading());
        QCOMPARE(shell.statusMessage(), guestStatus);
        // Only this row can check it: in the guide rows the second profile's catalogue was fully
        // loaded before the switch, so storing its cache was right.
        if (work == u"catalogue")
            QVERIFY(!shell.store().contains(catalog::cacheKey(demo.id)));
    }

    void switchingProfilesAppliesTheirOwnCache()
    {
        ShellFixture fixture;
        scaleTime(fixture);
        auto &shell = fixture.start();
        saveProfile(shell, QStringLiteral("Uno"), panel->baseUrl());
        const XtreamProfile first = *shell.activeProfile();
        // The same panel through another address is another profile with its own cache.
        saveProfile(shell, QStringLiteral("Due"), panel->faultUrl(QStringLiteral("delay=0")));
        // A delay of 0 changes nothing in the replies; it only makes the server address differ,
        // which is enough for a separate profile.
        const XtreamProfile second = *shell.activeProfile();
        QVERIFY(first.id != second.id);
        // From here the log can only show what the switch itself asks for, and the cached
        // catalogue must need nothing.
        panel->takeRequests();

        await(shell.selectProfileTask(first));
        QVERIFY(shell.statusMessage().startsWith(QStringLiteral("Catalogo caricato dalla cache (")));
        QVERIFY(panel->takeRequests().empty());
        QVERIFY(shell.store().contains(catalog::cacheKey(second.id)));
    }
};

// Creates only a QCoreApplication: it provides the event loop that `await` depends on, and the
// tests run without a display.
QTEST_GUILESS_MAIN(CatalogTest)
#include "test_catalog.moc"
