// Keys against a shell with the demo panel's catalogue: the menu, the content
// selection of each section, the home key tables of both layouts, the
// television top bar and the host's key names.
#include "support/demo_panel_process.h"
#include "support/demo_profile.h"
#include "support/shell_fixture.h"

using namespace korvu;
using korvu::test::await;

namespace {

// Sends keys to a running shell and compares where they leave it: open section, highlighted menu
// entry, menu mode, selection index and status text. One demo panel process and one fixture serve
// every case, so state carries over from case to case and each case first gets its shell from
// shellFor and then resets it with arrange. press feeds the keys one at a time, and showed
// searches the status texts logged since that reset. The table in keys_data covers single moves,
// while the separate slots follow longer sequences such as opening a movie, typing a search or
// toggling a favourite.
struct Start
{
    // With these defaults a row that names just a section starts in its content, at 1280x720 and
    // without a search.
    AppSection section = AppSection::home;
    bool menu = false;
    QSizeF screen { 1280, 720 };
    QString search;
};

// The shell's state the rows compare; a status of "*" is not checked.
struct Outcome
{
    // The open section and the highlighted menu entry are compared apart because they can differ:
    // walking the menu down from the guide leaves epg open while settings is highlighted.
    AppSection section;
    AppSection menuSection;
    bool menuMode;
    int selectionIndex;
    QString status = QStringLiteral("*");
};

} // namespace

// Test data columns need a registered metatype. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Outcome)

class ShellKeysTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::DemoPanelProcess> m_panel;
    // Declared after m_panel and therefore destroyed before it, so the fixture goes while the
    // panel process still exists.
    test::ShellFixture m_fixture;
    // The layout the fixture was last started with. It has to change together with each restart,
    // or shellFor would hand out a shell of the wrong layout.
    bool m_tv = false;

    // Restarts the fixture only when the layout differs from the last one asked for, so
    // consecutive cases of one layout share a shell. The demo profile is loaded just once, in
    // initTestCase; a shell restarted here has to come up with its catalogue by itself.
    KorvuNativeShell &shellFor(bool tv)
    {
        if (tv != m_tv) {
            m_fixture.start(tv);
            m_tv = tv;
        }
        return m_fixture.shell();
    }

    // Runs the event loop for 20 ms, so that queued work of the shell is done before the next key
    // or comparison.
    static void settle() { QTest::qWait(20); }

    // Where the status texts shown after the last arrange begin.
    qsizetype m_statusMark = 0;

    // A guide page still loading in the background may report after a key,
    // so a key's text is looked for among those shown since the arrange.
    bool showed(const QString &text) const { return m_fixture.statusLog.mid(m_statusMark).contains(text); }

    // The order matters. Going home clears any search left by the case before, so the new query
    // can be set only afterwards, and the menu takes the focus last because a section change
    // leaves it in the content.
    void arrange(KorvuNativeShell &shell, const Start &start)
    {
        shell.setScreenSize(start.screen);
        shell.clearSearchAndReturnHome();
        await(shell.changeSectionTask(start.section));
        shell.setSearchQuery(start.search);
        if (start.menu)
            shell.requestShellFocus();
        settle();
        // Taken after settling, so texts caused by the arranging itself do not count. With 12
        // entries logged by now, showed searches from entry 12 on.
        m_statusMark = m_fixture.statusLog.size();
    }

    // Sends each key as a first press, not as a repeat, and settles after it, so the next key acts
    // on the state the previous one left. Whether the shell accepted the key is not checked here.
    static void press(KorvuNativeShell &shell, const QList<int> &keys)
    {
        for (int key : keys) {
            shell.handleShellKey(key, false);
            settle();
        }
    }

    // The index must be in range, since at() does not tolerate one outside the list.
    static QString nameOf(const QList<VodMovie> &movies, int index) { return movies.at(index).name; }

private Q_SLOTS:
    void initTestCase()
    {
        // The panel has to run before its base URL can be given to the profile.
        m_panel = std::make_unique<test::DemoPanelProcess>();
        m_fixture.start();
        QVERIFY(test::loadDemoProfile(m_fixture.shell(), m_panel->baseUrl()));
        // Later cases read movies up to index 5 and step to 6 in the wide grid. When a check fails
        // here Qt Test runs none of the cases, which is clearer than many failing on a short
        // catalogue.
        QVERIFY(m_fixture.shell().movieCount() > 8);
    }

    // Each row is run by keys(), which fetches the columns by these names and types. The desktop
    // rows come first, so the table switches layout only once, at the first television row.
    void keys_data()
    {
        QTest::addColumn<bool>("tv");
        QTest::addColumn<Start>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<Outcome>("expected");

        using S = AppSection;
        // The two sizes pick different home key tables: one Down from the first target selects
        // index 3 on the wide screen, while on the small one two Downs reach only index 2.
        const QSizeF wide(1920, 1080);
        const QSizeF small(900, 600);

        // Desktop sidebar.
        QTest::newRow("menu up on home stays")
            << false << Start { S::home, true } << QList<int> { Qt::Key_Up } << Outcome { S::home, S::home, true, 0 };
        // The first Down highlights live, the second movies; Right then opens what is highlighted
        // and closes the menu.
        QTest::newRow("menu down twice and right enters movies")
            << false << Start { S::home, true } << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Right }
            << Outcome { S::movies, S::movies, false, 0 };
        QTest::newRow("menu return enters the highlighted section")
            << false << Start { S::home, true } << QList<int> { Qt::Key_Down, Qt::Key_Return }
            << Outcome { S::live, S::live, false, 0 };
        // No key here enters a section, so the guide stays open while the highlight ends on
        // settings.
        QTest::newRow("menu stops at settings")
            << false << Start { S::epg, true } << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Down }
            << Outcome { S::epg, S::settings, true, 0 };
        QTest::newRow("menu back at home does nothing")
            << false << Start { S::home, true } << QList<int> { Qt::Key_Escape }
            << Outcome { S::home, S::home, true, 0 };
        // At home the same key changes nothing. From another section it opens home and also leaves
        // the menu.
        QTest::newRow("menu back elsewhere goes home")
            << false << Start { S::series, true } << QList<int> { Qt::Key_Escape }
            << Outcome { S::home, S::home, false, 0 };
        QTest::newRow("content back opens the menu")
            << false << Start { S::live } << QList<int> { Qt::Key_Escape } << Outcome { S::live, S::live, true, 0 };
        // Desktop home, both layouts.
        QTest::newRow("wide home down from live selects favourites")
            << false << Start { S::home, false, wide } << QList<int> { Qt::Key_Down }
            << Outcome { S::home, S::home, false, 3, QStringLiteral("Selezionato: Preferiti") };
        QTest::newRow("wide home up from downloads selects series")
            << false << Start { S::home, false, wide }
            << QList<int> { Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up }
            << Outcome { S::home, S::home, false, 2, QStringLiteral("Selezionato: Serie") };
        // Down selects index 3, and opening the menu with Left keeps that selection.
        QTest::newRow("wide home left from favourites opens the menu")
            << false << Start { S::home, false, wide } << QList<int> { Qt::Key_Down, Qt::Key_Left }
            << Outcome { S::home, S::home, true, 3 };
        QTest::newRow("compact home down walks the stack")
            << false << Start { S::home, false, small } << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Right }
            << Outcome { S::home, S::home, false, 2 };
        QTest::newRow("compact home up at the top opens the menu")
            << false << Start { S::home, false, small } << QList<int> { Qt::Key_Up }
            << Outcome { S::home, S::home, true, 0 };
        // Down selects index 3 and Right moves on to the watch later target. Return opens that
        // section, where the selection starts again at 0.
        QTest::newRow("home return enters the selected target")
            << false << Start { S::home, false, wide } << QList<int> { Qt::Key_Down, Qt::Key_Right, Qt::Key_Return }
            << Outcome { S::watchLater, S::watchLater, false, 0 };

        // Content lists.
        QTest::newRow("1280 grid moves four rows down")
            << false << Start { S::recentlyAdded } << QList<int> { Qt::Key_Down }
            << Outcome { S::recentlyAdded, S::recentlyAdded, false, 4 };
        // Down moves by one grid row, which is as many items as there are columns: from 0 to 4 at
        // 1280 wide, from 0 to 6 at 1920.
        QTest::newRow("1920 grid moves six")
            << false << Start { S::recentlyAdded, false, wide } << QList<int> { Qt::Key_Down }
            << Outcome { S::recentlyAdded, S::recentlyAdded, false, 6 };
        // Right selects 1. A full row up from there would be below zero, and the selection ends on
        // the first item with the menu still closed.
        QTest::newRow("grid up at the top stays")
            << false << Start { S::recentlyAdded } << QList<int> { Qt::Key_Right, Qt::Key_Up }
            << Outcome { S::recentlyAdded, S::recentlyAdded, false, 0 };
        // Down selects 1 and the first Left goes back to 0; only the second Left, with nothing
        // before it, opens the menu.
        QTest::newRow("left at the first item opens the menu")
            << false << Start { S::live } << QList<int> { Qt::Key_Down, Qt::Key_Left, Qt::Key_Left }
            << Outcome { S::live, S::live, true, 0 };
        // Relies on the demo profile having no favourites, so a case that adds one has to remove
        // it again.
        QTest::newRow("empty list arrow opens the menu")
            << false << Start { S::favorites } << QList<int> { Qt::Key_Down }
            << Outcome { S::favorites, S::favorites, true, 0 };
        QTest::newRow("empty list OK does nothing") << false << Start { S::watchLater } << QList<int> { Qt::Key_Return }
                                                    << Outcome { S::watchLater, S::watchLater, false, 0 };
        // Profiles and form fields share one running index, so the index of the server field
        // depends on how many profiles are saved.
        QTest::newRow("settings walks profiles then the form")
            << false << Start { S::settings } << QList<int> { Qt::Key_Down, Qt::Key_Down }
            << Outcome { S::settings, S::settings, false, 2, QStringLiteral("Selezionato: Server URL") };
        // Left at index 0 opens the menu in the live list but not here.
        QTest::newRow("guide left and right stay in the guide")
            << false << Start { S::epg } << QList<int> { Qt::Key_Left, Qt::Key_Right, Qt::Key_Left }
            << Outcome { S::epg, S::epg, false, 0 };

        // Television top bar.
        QTest::newRow("tv right on favourites highlights search")
            << true << Start { S::favorites, true } << QList<int> { Qt::Key_Right }
            << Outcome { S::favorites, S::favorites, true, 0, QStringLiteral("Cerca — premi OK per digitare") };
        // The search button lies between favourites and settings without being a section. The
        // first Right highlights it and leaves the menu section on favourites; the second goes on
        // to settings and opens it at once.
        QTest::newRow("tv right twice from favourites opens settings")
            << true << Start { S::favorites, true } << QList<int> { Qt::Key_Right, Qt::Key_Right }
            << Outcome { S::settings, S::settings, false, 0, QStringLiteral("Impostazioni") };
        // Space leaves the button as it was, whereas Select starts typing, as
        // tvSearchButtonOpensTyping shows.
        QTest::newRow("tv space on the search button does nothing")
            << true << Start { S::favorites, true } << QList<int> { Qt::Key_Right, Qt::Key_Space }
            << Outcome { S::favorites, S::favorites, true, 0, QStringLiteral("Cerca — premi OK per digitare") };
        QTest::newRow("tv left from the search button")
            << true << Start { S::favorites, true } << QList<int> { Qt::Key_Right, Qt::Key_Left }
            << Outcome { S::favorites, S::favorites, true, 0, QStringLiteral("Menu: Preferiti") };
        QTest::newRow("tv up on live does nothing")
            << true << Start { S::live, true } << QList<int> { Qt::Key_Up } << Outcome { S::live, S::live, true, 0 };
        // Down normally enters the highlighted section. Here it is spent on leaving the search
        // field, so the menu stays open.
        QTest::newRow("tv up on home selects the search field, down leaves it")
            << true << Start { S::home, true } << QList<int> { Qt::Key_Up, Qt::Key_Down }
            << Outcome { S::home, S::home, true, 0, QStringLiteral("Menu: Home") };
        QTest::newRow("tv left at home stays")
            << true << Start { S::home, true } << QList<int> { Qt::Key_Left } << Outcome { S::home, S::home, true, 0 };
        QTest::newRow("tv down enters the highlighted section")
            << true << Start { S::home, true } << QList<int> { Qt::Key_Right, Qt::Key_Down }
            << Outcome { S::live, S::live, false, 0 };
        QTest::newRow("tv back in menu at home does nothing")
            << true << Start { S::home, true } << QList<int> { Qt::Key_Escape }
            << Outcome { S::home, S::home, true, 0 };
        QTest::newRow("tv home content arrow opens the menu")
            << true << Start { S::home } << QList<int> { Qt::Key_Down } << Outcome { S::home, S::home, true, 0 };
        // Series form a list rather than a grid, so two Downs go from 0 to 2.
        QTest::newRow("tv series list moves one per row")
            << true << Start { S::series } << QList<int> { Qt::Key_Down, Qt::Key_Down }
            << Outcome { S::series, S::series, false, 2 };
    }

    void keys()
    {
        QFETCH(bool, tv);
        QFETCH(Start, start);
        QFETCH(QList<int>, keys);
        QFETCH(Outcome, expected);
        KorvuNativeShell &shell = shellFor(tv);
        arrange(shell, start);
        press(shell, keys);
        QCOMPARE(shell.section(), expected.section);
        QCOMPARE(shell.menuSection(), expected.menuSection);
        QCOMPARE(shell.menuMode(), expected.menuMode);
        QCOMPARE(shell.selectionIndex(), expected.selectionIndex);
        // Looks through all texts since the arrange instead of the current one, and prints them
        // when the wanted text is missing.
        if (expected.status != QLatin1String("*"))
            QVERIFY2(showed(expected.status), qPrintable(m_fixture.statusLog.mid(m_statusMark).join(" | ")));
    }

    // With a search set, one Escape in the content clears it and goes home; without one, the same
    // key would open the menu, as the live row of the table expects.
    void backWithASearchClearsItAndGoesHome()
    {
        KorvuNativeShell &shell = shellFor(false);
        arrange(shell, Start { AppSection::movies, false, { 1280, 720 }, QStringLiteral("a") });
        press(shell, { Qt::Key_Down });
        press(shell, { Qt::Key_Escape });
        QCOMPARE(shell.searchQuery(), QString());
        // The query and the text in the field are separate, so both have to be empty.
        QCOMPARE(shell.searchField()->text(), QString());
        QCOMPARE(shell.section(), AppSection::home);
        QCOMPARE(shell.menuSection(), AppSection::home);
        QVERIFY(!shell.menuMode());
        QCOMPARE(shell.selectionIndex(), 0);
        QCOMPARE(shell.statusMessage(), QStringLiteral("Home"));
    }

    void repeatsAreIgnored()
    {
        KorvuNativeShell &shell = shellFor(false);
        arrange(shell, Start { AppSection::live });
        // A repeated key is refused and moves nothing; the same key as a first press is taken and
        // moves from 0 to 1.
        QVERIFY(!shell.handleShellKey(Qt::Key_Down, true));
        QCOMPARE(shell.selectionIndex(), 0);
        QVERIFY(shell.handleShellKey(Qt::Key_Down, false));
        QCOMPARE(shell.selectionIndex(), 1);
    }

    void liveMovesPreviewWithoutPlaying()
    {
        KorvuNativeShell &shell = shellFor(false);
        arrange(shell, Start { AppSection::live });
        const QList<LiveChannel> channels = shell.filteredLive();
        press(shell, { Qt::Key_Down });
        QVERIFY(shell.selectedChannel());
        QCOMPARE(shell.selectedChannel()->id, channels.at(1).id);
        QVERIFY(showed(QStringLiteral("Canale selezionato: ") + channels.at(1).name));
        // The recent list may be updated after the key has settled, so this polls. The newest
        // channel comes first, and value(0) gives 0 while the list is still empty.
        QTRY_COMPARE(shell.recentLiveIds().value(0), channels.at(1).id);
        // Moving through the channels selects and records them, yet must not load anything into
        // the player.
        QVERIFY(!shell.player()->hasMedia());
    }

    void gridLabelNamesTheTargetMovie()
    {
        KorvuNativeShell &shell = shellFor(false);
        arrange(shell, Start { AppSection::recentlyAdded });
        // The indexes below hold only for four columns: Down goes from 0 to 4 and Right to 5. The
        // trace line therefore describes the second step and carries the label of the item moved
        // to.
        QCOMPARE(shell.catalogGridColumns(), 4);
        press(shell, { Qt::Key_Down, Qt::Key_Right });
        QVERIFY(showed(QStringLiteral("Selezionato: ") + nameOf(shell.movies(), 5)));
        QVERIFY(m_fixture.traceLog.contains(QStringLiteral("[korvu-tv] move selection section=AppSection.recentlyAdded "
                                                           "from=4 to=5 delta=1 label=\"%1\"")
                                                .arg(nameOf(shell.movies(), 5))));
    }

    void emptyListLabels()
    {
        KorvuNativeShell &shell = shellFor(false);
        arrange(shell, Start { AppSection::favorites });
        QCOMPARE(shell.tvContentItemCount(), 0);
        QCOMPARE(shell.tvContentSelectionLabel(0), QStringLiteral("Nessun preferito"));
        arrange(shell, Start { AppSection::downloads });
        QCOMPARE(shell.tvContentSelectionLabel(0), QStringLiteral("Nessun download"));
        // A negative index gives the general label, even in a section with an empty text of its
        // own.
        QCOMPARE(shell.tvContentSelectionLabel(-1), QStringLiteral("Contenuto"));
    }

    void movieOpenedAndClosedByKeys()
    {
        KorvuNativeShell &shell = shellFor(false);
        arrange(shell, Start { AppSection::movies });
        // Remembered before the keys: with four columns, Down and Right lead to index 5, the sixth
        // movie.
        const VodMovie sixth = shell.filteredMovies().at(5);
        press(shell, { Qt::Key_Down, Qt::Key_Right, Qt::Key_Return });
        QVERIFY(shell.selectedMovie());
        QCOMPARE(shell.selectedMovie()->id, sixth.id);
        // An open movie replaces the grid by three actions, starting on Play. Two Rights reach the
        // back action, and Return there closes the movie and restores index 5.
        QCOMPARE(shell.tvContentItemCount(), 3);
        QCOMPARE(shell.tvContentSelectionLabel(shell.selectionIndex()), QStringLiteral("Play"));
        press(shell, { Qt::Key_Right, Qt::Key_Right });
        QVERIFY(showed(QStringLiteral("Selezionato: Indietro")));
        press(shell, { Qt::Key_Return });
        QVERIFY(!shell.selectedMovie());
        QCOMPARE(shell.selectionIndex(), 5);
    }

    void sectionChangeClearsAnOpenMovie()
    {
        KorvuNativeShell &shell = shellFor(false);
        arrange(shell, Start { AppSection::movies });
        press(shell, { Qt::Key_Return });
        QVERIFY(shell.selectedMovie());
        // Changes the section directly, without a key, so clearing the movie has to be part of the
        // section change itself.
        await(shell.changeSectionTask(AppSection::series));
        QVERIFY(!shell.selectedMovie());
        QCOMPARE(shell.nowPlayingTitle(), QStringLiteral("Scegli qualcosa da guardare."));
    }

    void tvFavouriteButtonOfTheMovieBrowse()
    {
        KorvuNativeShell &shell = shellFor(true);
        arrange(shell, Start { AppSection::movies });
        // Right selects movie 1. Up then goes to the favourite button instead of a row above, and
        // the selection stays on that movie.
        press(shell, { Qt::Key_Right, Qt::Key_Up });
        QVERIFY(shell.movieBrowseFavoriteFocused());
        QVERIFY(showed(QStringLiteral("Preferiti: premi OK per aggiungere o rimuovere.")));
        const qint64 movieId = shell.filteredMovies().at(1).id;
        press(shell, { Qt::Key_Return });
        QVERIFY(shell.favoriteMovieIds().contains(movieId));
        press(shell, { Qt::Key_Down });
        QVERIFY(!shell.movieBrowseFavoriteFocused());
        QCOMPARE(shell.selectionIndex(), 1);
        // The second Return removes the favourite again, which also leaves the shared profile as
        // it was found.
        press(shell, { Qt::Key_Up, Qt::Key_Return });
        QVERIFY(!shell.favoriteMovieIds().contains(movieId));
        // Down only leaves the button, so Right alone moves the selection, from 1 to 2.
        press(shell, { Qt::Key_Down, Qt::Key_Right });
        QVERIFY(!shell.movieBrowseFavoriteFocused());
        QCOMPARE(shell.selectionIndex(), 2);
    }

    void tvSearchButtonOpensTyping()
    {
        KorvuNativeShell &shell = shellFor(true);
        arrange(shell, Start { AppSection::favorites, true });
        press(shell, { Qt::Key_Right, Qt::Key_Select });
        QVERIFY(shell.searchEditing());
        QVERIFY(shell.searchFieldActive());
        QVERIFY(!shell.searchButtonHighlighted());
        QVERIFY(shell.remotePassthrough());
        QVERIFY(showed(QStringLiteral("Cerca: usa la tastiera del telecomando e premi invio.")));
        // Host keys are ignored while the user types.
        shell.handleNativeRemoteKey(QStringLiteral("down"));
        QVERIFY(shell.searchFieldActive());
        // Escape is spent on ending the typing: the menu stays open, and host keys are no longer
        // passed through.
        press(shell, { Qt::Key_Escape });
        QVERIFY(!shell.searchEditing());
        QVERIFY(!shell.searchFieldActive());
        QVERIFY(shell.menuMode());
        QVERIFY(!shell.remotePassthrough());
    }

    void hostKeyNames_data()
    {
        QTest::addColumn<QStringList>("names");
        // The section travels as an int, so AppSection needs no metatype of its own.
        QTest::addColumn<int>("menuSection");
        QTest::newRow("down") << QStringList { QStringLiteral("down") } << int(AppSection::live);
        QTest::newRow("down then up") << QStringList { QStringLiteral("down"), QStringLiteral("up") }
                                      << int(AppSection::home);
        QTest::newRow("unknown name") << QStringList { QStringLiteral("menu") } << int(AppSection::home);
        QTest::newRow("empty name") << QStringList { QString() } << int(AppSection::home);
        // Names are matched exactly. An unknown, empty or upper-case name leaves the highlight on
        // home.
        QTest::newRow("case matters") << QStringList { QStringLiteral("DOWN") } << int(AppSection::home);
    }

    void hostKeyNames()
    {
        QFETCH(QStringList, names);
        QFETCH(int, menuSection);
        KorvuNativeShell &shell = shellFor(false);
        arrange(shell, Start { AppSection::home, true });
        for (const QString &name : names)
            shell.handleNativeRemoteKey(name);
        // Compared without settling, so a host key has to take effect before its call returns.
        QCOMPARE(int(shell.menuSection()), menuSection);
        QVERIFY(shell.menuMode());
    }

    void hostSelectEntersTheSection()
    {
        KorvuNativeShell &shell = shellFor(false);
        arrange(shell, Start { AppSection::home, true });
        shell.handleNativeRemoteKey(QStringLiteral("down"));
        shell.handleNativeRemoteKey(QStringLiteral("select"));
        settle();
        QCOMPARE(shell.section(), AppSection::live);
        QVERIFY(!shell.menuMode());
        // The trace shows the state in which the key arrived: home open, index 0 and the menu
        // still active.
        QVERIFY(m_fixture.traceLog.contains(
            QStringLiteral("[korvu-tv] native remote key=down section=AppSection.home index=0 menuMode=true count=8")));
    }

    // Qt Test runs the slots in the order they are declared. The id saved here makes the movie
    // browse start at index 3, which would upset tvFavouriteButtonOfTheMovieBrowse, as that counts
    // from 0.
    void tvBrowseStartsAtTheLastOpenedMovie()
    {
        KorvuNativeShell &shell = shellFor(true);
        const QList<VodMovie> movies = shell.filteredMovies();
        await(shell.saveLastMovieId(movies.at(3).id));
        arrange(shell, Start { AppSection::movies });
        // The saved id is looked up after the section has opened, so the selection may reach 3
        // only later.
        QTRY_COMPARE(shell.selectionIndex(), 3);
        // Favourites never look it up.
        await(shell.changeSectionTask(AppSection::favorites));
        QCOMPARE(shell.selectionIndex(), 0);
    }
};

QTEST_MAIN(ShellKeysTest)

#include "test_shell_keys.moc"
