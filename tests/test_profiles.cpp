/*
 * Drives a KorvuNativeShell the way a user does, filling its form fields and awaiting its save,
 * select and delete tasks, and then compares the places that must agree: the state of the shell,
 * the preferences file and the secret store holding the passwords. ShellFixture holds these and
 * can stop and start the shell over the same data, which is how tests show that something was
 * really saved. Seeds, presets and a replaced secret store are therefore put into the fixture
 * before start. The first two tests call the id and preset code directly, without a shell.
 */
#include "app/profile_storage.h"
#include "support/refusing_secret_store.h"
#include "support/shell_fixture.h"

#include <QSignalSpy>

using namespace korvu;
using korvu::test::await;
using korvu::test::ShellFixture;

namespace {

// A server that refuses connections at once, so nothing waits on a network.
const QString deadServer = QStringLiteral("127.0.0.1:9");

void fillForm(
    KorvuNativeShell &shell, const QString &title, const QString &server, const QString &user, const QString &password)
{
    // The title goes first: a title that matches a preset fills the other three fields as soon as
    // it is set, and the lines below then put in the values the caller asked for.
    shell.titleField()->setText(title);
    shell.serverField()->setText(server);
    shell.userField()->setText(user);
    shell.passField()->setText(password);
}

QString profileJson(const QString &server, const QString &user, const QString &password, const QString &title = {})
{
    // The id stays empty and the password is written in clear, so a shell seeded with this text
    // has to derive the id and move the password itself.
    XtreamProfile profile;
    profile.title = title;
    profile.serverUrl = server;
    profile.username = user;
    profile.password = password;
    return QString::fromStdString(json::serialize(profile.toJson()));
}

// Saves one profile per title on the dead server: user and password are the
// title in lower case, the password with "p" before it.
void saveProfiles(KorvuNativeShell &shell, const QStringList &titles)
{
    for (const QString &title : titles) {
        // Title A gives user a and password pa. The ids come from server and user, so on the
        // shared server different titles still get different ids.
        fillForm(shell, title, deadServer, title.toLower(), QStringLiteral("p") + title.toLower());
        // Awaiting each save keeps the list in title order and leaves the last title active, which
        // the callers count on.
        await(shell.saveAndLoadProfileTask());
    }
}

// The ids of the profiles the preferences file holds now.
QStringList storedIds(const ShellFixture &fixture)
{
    // A second store is opened on the same file, so the ids come from what was saved and not from
    // the memory of the running shell.
    auto store = std::shared_ptr<PreferencesStore>(fixture.reopenStore());
    QStringList ids;
    for (const XtreamProfile &profile : await(profiles::readProfiles(store, fixture.secrets)))
        ids.append(profile.id);
    return ids;
}

// The ids keep list order, so comparing them with storedIds also finds two lists that hold the
// same profiles in a different order.
QStringList shownIds(const KorvuNativeShell &shell)
{
    QStringList ids;
    for (const XtreamProfile &profile : shell.profiles())
        ids.append(profile.id);
    return ids;
}

} // namespace

class ProfilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stableId_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("id");
        // This row and the next expect one id: the missing scheme is added and the final slash
        // dropped before the id is derived, so both spellings name the same profile.
        QTest::newRow("port and slash") << "host:8080/"
                                        << "u"
                                        << "aHR0cDovL2hvc3Q6ODA4MHx1";
        QTest::newRow("same base url") << "http://host:8080"
                                       << "u"
                                       << "aHR0cDovL2hvc3Q6ODA4MHx1";
        QTest::newRow("padding kept") << "a"
                                      << "b"
                                      << "aHR0cDovL2F8Yg==";
    }
    void stableId()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, id);
        XtreamProfile profile;
        profile.serverUrl = server;
        profile.username = user;
        QCOMPARE(profiles::withStableId(profile).id, id);
        // An id that is already set is kept even though it does not match server and user.
        profile.id = QStringLiteral("kept");
        QCOMPARE(profiles::withStableId(profile).id, QStringLiteral("kept"));
    }

    void presetLookup()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("presets.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the first entry is usable. The others fail one rule each: a code in lower case, a
        // code without a digit and an empty password.
        file.write(R"({"presets":[{"code":"ABC1","serverUrl":"s","username":"u","password":"p"},
                                  {"code":"lower1","serverUrl":"s","username":"u","password":"p"},
                                  {"code":"NODIGIT","serverUrl":"s","username":"u","password":"p"},
                                  {"code":"EMPTY2","serverUrl":"s","username":"u","password":""}]})");
        file.close();
        PlaylistPresets presets;
        presets.loadFile(file.fileName());
        presets.loadFile(dir.filePath(QStringLiteral("missing.json")));
        QCOMPARE(presets.size(), 1);
        // The typed code is trimmed and matched without regard to case, but as a whole: ABC below
        // finds nothing.
        const auto preset = presets.forCode(QStringLiteral("  abc1 "));
        QVERIFY(preset);
        // The entry has neither title nor container, so the code serves as title and m3u8 as
        // container.
        QCOMPARE(preset->title, QStringLiteral("ABC1"));
        QCOMPARE(preset->liveContainer, QStringLiteral("m3u8"));
        QVERIFY(!presets.forCode(QStringLiteral("ABC")));
    }

    void firstStartOpensSettings()
    {
        ShellFixture fixture;
        auto &shell = fixture.start();
        QCOMPARE(shell.section(), AppSection::settings);
        QCOMPARE(shell.menuSection(), AppSection::settings);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Aggiungi la tua lista IPTV per iniziare."));
        QVERIFY(shell.profiles().isEmpty());
        QVERIFY(!shell.activeProfile());
    }

    void singleProfileKeyMovesIntoTheList()
    {
        ShellFixture fixture;
        // Seeds the single-profile layout with a readable password and no id. Starting the shell
        // must turn it into a list with one entry.
        fixture.seed({ { profiles::singleProfileKey,
            profileJson(deadServer, QStringLiteral("old"), QStringLiteral("clear-secret"), QStringLiteral("Old")) } });
        auto &shell = fixture.start();
        QCOMPARE(shell.profiles().size(), 1);
        const XtreamProfile profile = shell.profiles().first();
        QCOMPARE(profile.id, profiles::stableId(profile));
        QCOMPARE(profile.password, QStringLiteral("clear-secret"));
        QCOMPARE(shell.activeProfile()->id, profile.id);
        QCOMPARE(shell.section(), AppSection::home);
        fixture.stop();

        const auto store = fixture.reopenStore();
        QCOMPARE(store->string(profiles::activeProfileIdKey), profile.id);
        const QString list = store->string(profiles::profilesKey).value_or(QString());
        QVERIFY(list.contains(profile.id));
        QVERIFY(!list.contains(QStringLiteral("clear-secret")));
        // The password now lives in the keyring, and the next start reads it there.
        QCOMPARE(await(fixture.secrets->readPassword(profile.id)), QStringLiteral("clear-secret"));
        QCOMPARE(fixture.start().activeProfile()->password, QStringLiteral("clear-secret"));
    }

    void unknownActiveIdPicksTheFirstProfile()
    {
        ShellFixture fixture;
        // Between the two good profiles sit an object without profile fields and a bare number.
        // Both are skipped, and the profile after them is still read.
        const QString list = QStringLiteral("[") + profileJson(deadServer, QStringLiteral("a"), QStringLiteral("pa"))
            + QStringLiteral(",{\"bad\":true},7,") + profileJson(deadServer, QStringLiteral("b"), QStringLiteral("pb"))
            + QStringLiteral("]");
        fixture.seed({ { profiles::profilesKey, list }, { profiles::activeProfileIdKey, QStringLiteral("nobody") } });
        auto &shell = fixture.start();
        QCOMPARE(shell.profiles().size(), 2);
        QCOMPARE(shell.activeProfile()->username, QStringLiteral("a"));
        QVERIFY(fixture.statusLog.contains(QStringLiteral("Home")));
    }

    void undecodableSingleProfileIsReported()
    {
        ShellFixture fixture;
        fixture.seed({ { profiles::singleProfileKey, QStringLiteral("not json") } });
        auto &shell = fixture.start();
        QVERIFY2(shell.statusMessage().startsWith(QStringLiteral("Profilo salvato non valido: ")),
            qPrintable(shell.statusMessage()));
        // Damaged data leads to home with an error, unlike an empty store, which opens the
        // settings.
        QCOMPARE(shell.section(), AppSection::home);
        QVERIFY(shell.profiles().isEmpty());
    }

    void saveValidatesAndUpdatesInPlace()
    {
        ShellFixture fixture;
        auto &shell = fixture.start();

        // The two blanks in the server field are trimmed away, so the field counts as empty and
        // nothing is saved. The form keeps its text for another try.
        fillForm(shell, QStringLiteral("Casa"), QStringLiteral("  "), QStringLiteral("u"), QStringLiteral("p"));
        await(shell.saveAndLoadProfileTask());
        QCOMPARE(shell.statusMessage(), QStringLiteral("Server, username e password sono obbligatori."));
        QCOMPARE(shell.titleField()->text(), QStringLiteral("Casa"));
        QVERIFY(shell.profiles().isEmpty());

        // Title, server and user are trimmed and the server loses its final slash, but a password
        // may really begin or end with blanks and is kept as typed.
        fillForm(shell, QStringLiteral(" Casa "), QStringLiteral(" ") + deadServer + QStringLiteral("/ "),
            QStringLiteral(" u "), QStringLiteral(" spaced pw "));
        await(shell.saveAndLoadProfileTask());
        QCOMPARE(shell.profiles().size(), 1);
        const XtreamProfile saved = shell.profiles().first();
        QCOMPARE(saved.title, QStringLiteral("Casa"));
        QCOMPARE(saved.username, QStringLiteral("u"));
        QCOMPARE(saved.password, QStringLiteral(" spaced pw "));
        QCOMPARE(shell.titleField()->text(), QString());

        // A second profile makes the first one neither last nor active, so the next save can show
        // that it is updated at its own position and made active again.
        fillForm(
            shell, QStringLiteral("Other"), QStringLiteral("127.0.0.2:9"), QStringLiteral("v"), QStringLiteral("q"));
        await(shell.saveAndLoadProfileTask());
        // Same base URL and user, blank title: the entry is replaced in place and keeps its title.
        fillForm(shell, QString(), QStringLiteral("http://") + deadServer, QStringLiteral("u"), QStringLiteral("new"));
        await(shell.saveAndLoadProfileTask());
        QCOMPARE(shell.profiles().size(), 2);
        QCOMPARE(shell.profiles().first().id, saved.id);
        QCOMPARE(shell.profiles().first().title, QStringLiteral("Casa"));
        QCOMPARE(shell.activeProfile()->id, saved.id);
        fixture.stop();

        QVERIFY(!fixture.storeFileBytes().contains("spaced pw"));
        // The quotes match the way JSON would hold the password; the bare letters could turn up
        // elsewhere in the file.
        QVERIFY(!fixture.storeFileBytes().contains("\"new\""));
        auto &restarted = fixture.start();
        QCOMPARE(restarted.profiles().size(), 2);
        QCOMPARE(restarted.activeProfile()->password, QStringLiteral("new"));
        QCOMPARE(restarted.profiles().at(1).password, QStringLiteral("q"));
    }

    void presetFillsTheForm()
    {
        ShellFixture fixture;
        fixture.presets.add(QStringLiteral("DEMO1"), deadServer, QStringLiteral("demo"), QStringLiteral("demo-pass"));
        auto &shell = fixture.start();
        shell.titleField()->setText(QStringLiteral(" demo1 "));
        QCOMPARE(shell.serverField()->text(), deadServer);
        QCOMPARE(shell.userField()->text(), QStringLiteral("demo"));
        QCOMPARE(shell.passField()->text(), QStringLiteral("demo-pass"));
        QCOMPARE(shell.statusMessage(), QStringLiteral("Lista DEMO1 compilata automaticamente."));

        QSignalSpy statusChanges(&shell, &KorvuNativeShell::statusMessageChanged);
        // The text differs but names the same preset, so nothing is announced a second time.
        shell.titleField()->setText(QStringLiteral("DEMO1"));
        QCOMPARE(statusChanges.count(), 0);

        // The preset wins over later edits of the other fields.
        shell.userField()->setText(QStringLiteral("edited"));
        await(shell.saveAndLoadProfileTask());
        QCOMPARE(shell.activeProfile()->title, QStringLiteral("DEMO1"));
        QCOMPARE(shell.activeProfile()->username, QStringLiteral("demo"));
    }

    // A saved profile whose password the keyring cannot give stays listed,
    // the settings ask for its password, and saving another profile keeps it
    // in the store.
    void profileWithoutReadablePasswordIsKept_data()
    {
        QTest::addColumn<bool>("keyringRefuses");
        QTest::newRow("keyring refuses the read") << true;
        QTest::newRow("no password filed") << false;
    }
    void profileWithoutReadablePasswordIsKept()
    {
        QFETCH(bool, keyringRefuses);
        ShellFixture fixture;
        auto &shell = fixture.start();
        saveProfiles(shell, { QStringLiteral("A"), QStringLiteral("B") });
        // A copy, because the shell it comes from is stopped before b is last used. B was saved
        // last and is therefore active.
        const XtreamProfile b = *shell.activeProfile();
        fixture.stop();
        auto refusing = std::make_shared<test::RefusingSecretStore>(fixture.secrets);
        if (keyringRefuses)
            refusing->refusedReads.insert(b.id);
        else
            await(fixture.secrets->deletePassword(b.id));
        // Swapped while no shell is running; the next start takes its passwords from here.
        fixture.secrets = refusing;

        auto &restarted = fixture.start();
        QCOMPARE(restarted.profiles().size(), 2);
        QCOMPARE(restarted.profileModel()->rowCount(), 2);
        QCOMPARE(restarted.activeProfile()->id, b.id);
        QCOMPARE(restarted.section(), AppSection::settings);
        QCOMPARE(restarted.statusMessage(), QStringLiteral("Password non disponibile per B: inseriscila e salva."));
        QCOMPARE(restarted.serverField()->text(), b.serverUrl);
        QCOMPARE(restarted.userField()->text(), QStringLiteral("b"));
        QVERIFY(restarted.passField()->text().isEmpty());

        fillForm(restarted, QStringLiteral("C"), deadServer, QStringLiteral("c"), QStringLiteral("pc"));
        await(restarted.saveAndLoadProfileTask());
        // B still has no readable password at this point, so it counts here only if reading the
        // list does not drop such entries. Saving C could otherwise rewrite the list without it.
        QCOMPARE(storedIds(fixture).size(), 3);
        QVERIFY(storedIds(fixture).contains(b.id));
    }

    // Whatever the keyring answers to a delete, the list on screen and the
    // stored one agree.
    void refusedDeleteKeepsScreenAndStoreAgreed()
    {
        ShellFixture fixture;
        auto refusing = std::make_shared<test::RefusingSecretStore>(fixture.secrets);
        fixture.secrets = refusing;
        auto &shell = fixture.start();
        saveProfiles(shell, { QStringLiteral("A"), QStringLiteral("B") });
        const XtreamProfile b = *shell.activeProfile();

        refusing->refusedDeletes.insert(b.id);
        await(shell.deleteProfileTask(b));
        QVERIFY2(shell.statusMessage().startsWith(QStringLiteral("Profilo non eliminato: ")),
            qPrintable(shell.statusMessage()));
        QCOMPARE(shownIds(shell), storedIds(fixture));
        QVERIFY(shownIds(shell).contains(b.id));
        QCOMPARE(shell.activeProfile()->id, b.id);

        refusing->refusedDeletes.clear();
        // The same call succeeds once the refusal is lifted, so a failed delete leaves nothing
        // behind that blocks a second try.
        await(shell.deleteProfileTask(b));
        QCOMPARE(shownIds(shell), storedIds(fixture));
        QVERIFY(!shownIds(shell).contains(b.id));
    }

    // A full panel link in the server field is reduced to its base, empty
    // user and password fields are filled from it, and the form says so
    // before anything is saved; the next save stores the profile on the base.
    void panelLinkInTheServerField_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("typedUser");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("note");
        QTest::newRow("API link") << "http://127.0.0.1:9/player_api.php"
                                  << "a"
                                  << "http://127.0.0.1:9"
                                  << "a"
                                  << ""
                                  << "Link del pannello riconosciuto: server http://127.0.0.1:9. Controlla i dati e "
                                     "premi di nuovo Salva e carica.";
        // The query is split before its parts are decoded: %26 becomes an ampersand inside the
        // password p&w and does not start a new parameter. The missing scheme is filled in as
        // http.
        QTest::newRow("M3U link with credentials")
            << "127.0.0.1:9/get.php?username=u%40x&password=p%26w&type=m3u_plus&output=ts"
            << ""
            << "http://127.0.0.1:9"
            << "u@x"
            << "p&w"
            << "Link del pannello riconosciuto: server http://127.0.0.1:9 (utente e password dal link). Controlla i "
               "dati e premi di nuovo Salva e carica.";
        // Only the file name and the query are removed, so /iptv stays in the base. The typed user
        // is not replaced, and the note therefore mentions only the password.
        QTest::newRow("typed user wins, sub-path kept")
            << "https://127.0.0.1:9/iptv/get.php?username=u&password=p&type=m3u"
            << "mine"
            << "https://127.0.0.1:9/iptv"
            << "mine"
            << "p"
            << "Link del pannello riconosciuto: server https://127.0.0.1:9/iptv (password dal link). Controlla i dati "
               "e premi di nuovo Salva e carica.";
    }
    void panelLinkInTheServerField()
    {
        QFETCH(QString, server);
        QFETCH(QString, typedUser);
        QFETCH(QString, base);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, note);
        ShellFixture fixture;
        auto &shell = fixture.start();
        fillForm(shell, QStringLiteral("Link"), server, typedUser, QString());
        await(shell.saveAndLoadProfileTask());
        QCOMPARE(shell.statusMessage(), note);
        QCOMPARE(shell.serverField()->text(), base);
        QCOMPARE(shell.userField()->text(), user);
        QCOMPARE(shell.passField()->text(), password);
        QVERIFY(shell.profiles().isEmpty());

        // The API link left the password empty, and a save without one would be refused.
        if (password.isEmpty())
            shell.passField()->setText(QStringLiteral("typed"));
        await(shell.saveAndLoadProfileTask());
        QCOMPARE(shell.profiles().size(), 1);
        QCOMPARE(shell.activeProfile()->serverUrl, base);
        QCOMPARE(shell.activeProfile()->username, user);
    }

    void deleteSwitchesToTheFirstRemaining()
    {
        ShellFixture fixture;
        auto &shell = fixture.start();
        saveProfiles(shell, { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
        QCOMPARE(shell.activeProfile()->title, QStringLiteral("C"));

        const XtreamProfile b = shell.profiles().at(1);
        // B is not the active profile here, C is; deleting it still switches to A, the first one
        // left.
        await(shell.deleteProfileTask(b));
        QCOMPARE(shell.profiles().size(), 2);
        QCOMPARE(shell.activeProfile()->title, QStringLiteral("A"));
        QVERIFY(fixture.statusLog.contains(QStringLiteral("Cambio lista: A")));
        QCOMPARE(await(fixture.secrets->readPassword(b.id)), std::nullopt);

        await(shell.selectProfileTask(shell.profiles().at(1)));
        QCOMPARE(shell.activeProfile()->title, QStringLiteral("C"));
        // Read while the shell still runs: the choice is in the file by the time the task ends.
        QCOMPARE(fixture.reopenStore()->string(profiles::activeProfileIdKey), shell.activeProfile()->id);

        // The list shrinks after each call, so index 0 is A first and C second.
        await(shell.deleteProfileTask(shell.profiles().at(0)));
        await(shell.deleteProfileTask(shell.profiles().at(0)));
        QVERIFY(shell.profiles().isEmpty());
        QVERIFY(!shell.activeProfile());
        const auto store = fixture.reopenStore();
        // An empty list is stored as such and not removed. The old single-profile entry must be
        // absent, because a start can turn one into a list entry, as
        // singleProfileKeyMovesIntoTheList shows.
        QCOMPARE(store->string(profiles::profilesKey), QStringLiteral("[]"));
        QCOMPARE(store->string(profiles::activeProfileIdKey), QString());
        QVERIFY(!store->contains(profiles::singleProfileKey));
        fixture.stop();
        QCOMPARE(fixture.start().section(), AppSection::settings);
    }
};

// Provides a main with a QCoreApplication only, so the shell runs without a window system.
QTEST_GUILESS_MAIN(ProfilesTest)
#include "test_profiles.moc"
