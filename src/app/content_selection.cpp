/*
 * Turns keys into moves and actions on the list of the section the shell shows. The selection
 * index, the section, the lists and the focus flags live in the shell; this code reads and sets
 * them there. A key enters through handleContentKey, which hands the focus back to the shell,
 * changes the index through move, or runs activate. The item count, the labels and the activation
 * each switch on the section and read the index against the same rows, so a row added to one of
 * them has to be added to the others.
 */
#include "app/content_selection.h"

#include "app/guide_rules.h"
#include "app/korvu_native_shell.h"
#include "domain/catchup.h"

#include <QPointer>

#include <algorithm>
#include <array>

namespace korvu {

namespace {

// Recently added shows the catalogue's first titles only.
constexpr int recentlyAddedLimit = 350;

// One row of a home key table: the target of Left, Right, Up and Down from an
// item; `menu` leaves the content for the navigation menu.
constexpr int menu = -1;
struct HomeMoves
{
    // Targets are indexes into homeTargets. An item's own index means that the key does nothing
    // there, since move returns when the index stays the same. In the wide table, Down leads from
    // 0 to 3, from 1 to 2 and from 2 to 6.
    int left, right, up, down;
};

// Wide layout: the live tile on the left, movies and series stacked on its
// right, the quick actions in a row below.
constexpr std::array<HomeMoves, 8> wideHomeMoves { {
    { menu, 1, 0, 3 },
    { 0, 1, 1, 2 },
    { 0, 2, 1, 6 },
    { menu, 4, 0, 3 },
    { 3, 5, 0, 4 },
    { 4, 6, 0, 5 },
    { 5, 7, 2, 6 },
    { 6, 7, 2, 7 },
} };

// Compact layout: the three hub tiles stacked, the quick actions in a grid.
constexpr std::array<HomeMoves, 8> compactHomeMoves { {
    { menu, 0, menu, 1 },
    { menu, 1, 0, 2 },
    { menu, 2, 1, 3 },
    { menu, 4, 2, 5 },
    { 3, 5, 2, 5 },
    { 4, 6, 4, 7 },
    { 5, 7, 4, 7 },
    { 6, 7, 4, 7 },
} };

// The rows below the profiles on the settings screen. Their order is a contract with activate:
// entries 0 to 3 ask for the focus of a form field, 4 saves and loads, and the last one reloads
// the catalogue.
const QStringList settingsFormEntries { QStringLiteral("Nome lista"), QStringLiteral("Server URL"),
    QStringLiteral("Username"), QStringLiteral("Password"), QStringLiteral("Salva e carica"),
    QStringLiteral("Ricarica dal provider") };

// Runs parallel to the first entries of settingsFormEntries, and its size is what tells activate
// which entries are fields: a text added here turns one more entry into a field.
const QStringList settingsFieldStatus { QStringLiteral("Modifica Nome lista"), QStringLiteral("Modifica Server URL"),
    QStringLiteral("Modifica Username"), QStringLiteral("Modifica Password") };

QString traceBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template<typename Record> QString nameAt(const QList<Record> &items, int index, const QString &emptyLabel)
{
    // Checked first because std::clamp needs a low bound not above the high one, and an empty list
    // would give 0 and -1.
    if (items.isEmpty())
        return emptyLabel;
    return items.at(std::clamp(index, 0, static_cast<int>(items.size()) - 1)).name;
}

QList<VodMovie> firstMovies(const QList<VodMovie> &movies)
{
    // A shorter list comes back whole. itemCount applies the same limit, so an index on this
    // screen means the same row in the count, the label and the activation.
    return movies.mid(0, recentlyAddedLimit);
}

} // namespace

ContentSelection::ContentSelection(KorvuNativeShell &shell)
    : m_shell(shell)
{
}

// The order is that of the rows in both home key tables, so an entry added or moved here needs the
// same change there. The TV shell gets no targets, which makes its home count as an empty list.
QList<AppSection> ContentSelection::homeTargets() const
{
    if (m_shell.tvShell())
        return {};
    return { AppSection::live, AppSection::movies, AppSection::series, AppSection::favorites, AppSection::watchLater,
        AppSection::epg, AppSection::downloads, AppSection::settings };
}

// activateMovieDetail acts on the position in this list, not on the text. Four labels appear only
// on the TV shell for a movie that can be resumed, and activate recognises that case by the number
// four, so another list of that length would be taken for it.
QStringList ContentSelection::movieDetailActionLabels() const
{
    if (!m_shell.tvShell())
        return { QStringLiteral("Play"), QStringLiteral("Download"), QStringLiteral("Indietro") };
    if (m_shell.selectedMovie() && m_shell.movieCanResume(m_shell.selectedMovie()->id))
        return { QStringLiteral("Riprendi"), QStringLiteral("Ricomincia"), QStringLiteral("Preferiti"),
            QStringLiteral("Indietro") };
    return { QStringLiteral("Riproduci"), QStringLiteral("Preferiti"), QStringLiteral("Indietro") };
}

int ContentSelection::itemCount() const
{
    const KorvuNativeShell &shell = m_shell;
    switch (shell.section()) {
    case AppSection::home:
        return static_cast<int>(homeTargets().size());
    case AppSection::live:
        return static_cast<int>(shell.m_liveListModel.items().size());
    case AppSection::movies:
        if (shell.selectedMovie())
            return static_cast<int>(movieDetailActionLabels().size());
        return static_cast<int>(shell.m_movieListModel.items().size());
    case AppSection::series:
        if (shell.selectedSeries())
            return static_cast<int>(shell.episodes().size()) + 1;
        return static_cast<int>(shell.m_seriesListModel.items().size());
    case AppSection::favorites:
        return static_cast<int>(shell.m_favoriteMovieListModel.items().size());
    case AppSection::watchLater:
    case AppSection::downloads:
        // Both sections read the watch-later list; listLabel and activate do the same.
        return static_cast<int>(shell.m_watchLaterListModel.items().size());
    case AppSection::recentlyAdded:
        return std::min(static_cast<int>(shell.movies().size()), recentlyAddedLimit);
    case AppSection::epg:
        return static_cast<int>(shell.epgChannels().size());
    case AppSection::settings:
        // Profiles come first, then the form entries: 2 profiles give 8 rows, and row 2 is the
        // first form entry.
        return static_cast<int>(shell.profiles().size() + settingsFormEntries.size());
    }
    return 0;
}

QString ContentSelection::settingsSelectionLabel(int index) const
{
    const QList<XtreamProfile> &profiles = m_shell.profiles();
    // Needs an index of 0 or more, or the lookup below would leave the list; label answers
    // negative ones before it calls listLabel.
    if (index < profiles.size()) {
        const XtreamProfile &profile = profiles.at(index);
        const QString title = profile.title.trimmed();
        return title.isEmpty() ? profile.displayName() : title;
    }
    // The row number less the profiles above it: with 2 profiles, row 7 is entry 5, the last one.
    // A row past the end also gives the last entry.
    const int entry
        = std::clamp(static_cast<int>(index - profiles.size()), 0, static_cast<int>(settingsFormEntries.size()) - 1);
    return settingsFormEntries.at(entry);
}

QString ContentSelection::listLabel(int index) const
{
    const KorvuNativeShell &shell = m_shell;
    switch (shell.section()) {
    case AppSection::home: {
        const QList<AppSection> targets = homeTargets();
        if (targets.isEmpty())
            return QStringLiteral("Contenuto");
        return sectionLabel(targets.at(std::clamp(index, 0, static_cast<int>(targets.size()) - 1)));
    }
    case AppSection::live:
        return nameAt(shell.m_liveListModel.items(), index, QStringLiteral("Nessun canale"));
    case AppSection::movies: {
        if (!shell.selectedMovie())
            return nameAt(shell.m_movieListModel.items(), index, QStringLiteral("Nessun film"));
        const QStringList actions = movieDetailActionLabels();
        return actions.at(std::clamp(index, 0, static_cast<int>(actions.size()) - 1));
    }
    case AppSection::series: {
        if (!shell.selectedSeries())
            return nameAt(shell.m_seriesListModel.items(), index, QStringLiteral("Nessuna serie"));
        if (index == 0)
            return QStringLiteral("Indietro");
        const QList<SeriesEpisode> &episodes = shell.episodes();
        if (episodes.isEmpty())
            return QStringLiteral("Nessun episodio");
        // One less than the row, because the back entry takes row 0.
        return episodes.at(std::clamp(index - 1, 0, static_cast<int>(episodes.size()) - 1)).title;
    }
    case AppSection::favorites:
        return nameAt(shell.m_favoriteMovieListModel.items(), index, QStringLiteral("Nessun preferito"));
    case AppSection::watchLater:
        return nameAt(shell.m_watchLaterListModel.items(), index, QStringLiteral("Nessun titolo"));
    case AppSection::downloads:
        return nameAt(shell.m_watchLaterListModel.items(), index, QStringLiteral("Nessun download"));
    case AppSection::recentlyAdded:
        return nameAt(firstMovies(shell.movies()), index, QStringLiteral("Nessun titolo"));
    case AppSection::epg:
        return nameAt(shell.epgChannels(), index, QStringLiteral("Nessun canale"));
    case AppSection::settings:
        return settingsSelectionLabel(index);
    }
    return {};
}

QString ContentSelection::label(int index) const
{
    // A negative index selects no row, so it gets a general text. The clamps further down would
    // otherwise name the first item.
    if (index < 0)
        return QStringLiteral("Contenuto");
    return listLabel(index);
}

double ContentSelection::contentViewportWidth() const
{
    // Without a known screen size a width of 1280 is assumed, which gives 980 here. The clamp
    // keeps the result usable on very narrow and very wide screens.
    const double screenWidth = m_shell.m_screenSize ? m_shell.m_screenSize->width() : 1280.0;
    return std::clamp(screenWidth - 300.0, 320.0, 4000.0);
}

int ContentSelection::catalogGridColumns() const
{
    const double width = std::clamp(contentViewportWidth() - 56.0, 320.0, 4000.0);
    // The cast drops the fraction, so only full columns count. A screen width of 1280 gives 980,
    // then 924, and 942 / 228 = 4.13 makes 4 columns; 1920 gives 1582 / 228 = 6.9 and so 6.
    return std::clamp(static_cast<int>((width + 18.0) / 228.0), 1, 8);
}

bool ContentSelection::isCompactHomeLayout() const
{
    return !m_shell.tvShell() && m_shell.compactLayout();
}

// How many items Up and Down skip. In a grid this is one full row, so the column stays the same:
// with 4 columns, Down from 2 goes to 6. Detail pages and the TV shell's movie and series lists
// step by one. The value has to agree with the columns the screen really draws.
int ContentSelection::verticalStep() const
{
    switch (m_shell.section()) {
    case AppSection::movies:
        return m_shell.selectedMovie() || m_shell.tvShell() ? 1 : catalogGridColumns();
    case AppSection::series:
        return m_shell.selectedSeries() || m_shell.tvShell() ? 1 : catalogGridColumns();
    case AppSection::favorites:
    case AppSection::watchLater:
    case AppSection::recentlyAdded:
    case AppSection::downloads:
        return catalogGridColumns();
    case AppSection::home:
    case AppSection::live:
    case AppSection::epg:
    case AppSection::settings:
        break;
    }
    return 1;
}

// Returns true when the key is used up here. The order of the checks matters: Back comes before
// the test for an empty list so that it works there too, and the home and TV movie handlers come
// before the general moves because they give the arrows another meaning.
bool ContentSelection::handleContentKey(LogicalKey key)
{
    KorvuNativeShell &shell = m_shell;
    const int count = itemCount();
    shell.traceTv(QStringLiteral("content key=%1 section=%2 index=%3 count=%4 menuMode=%5 playerFocus=%6")
                      .arg(logicalKeyLabel(key), sectionTraceName(shell.section()))
                      .arg(shell.selectionIndex())
                      .arg(count)
                      .arg(traceBool(shell.menuMode()), traceBool(shell.playerFocusMode())));
    if (isBackKey(key)) {
        // The first Back ends a search, and only without one does Back return the focus to the
        // shell. A search of blanks alone counts as none.
        if (!shell.searchQuery().trimmed().isEmpty())
            shell.clearSearchAndReturnHome();
        else
            shell.requestShellFocus();
        return true;
    }
    // Only arrows are taken by the home handler; an activation key falls through to activate
    // below.
    if (shell.section() == AppSection::home && handleHomeContentKey(key))
        return true;
    if (shell.tvShell() && !shell.selectedMovie()
        && (shell.section() == AppSection::movies || shell.section() == AppSection::favorites)
        && handleMovieBrowseContentKey(key))
        return true;
    // With nothing to select, an arrow leaves the content so that the focus isn't stuck on an
    // empty list. Other keys are swallowed, and nothing below runs with a count of 0.
    if (count == 0) {
        if (isArrowKey(key))
            shell.requestShellFocus();
        return true;
    }
    // In the guide Left and Right go through the programmes of a channel, so Left never reaches
    // the shell focus request at the end of this method; Back does that job there.
    if (shell.section() == AppSection::epg && (key == LogicalKey::arrowLeft || key == LogicalKey::arrowRight)) {
        shell.moveEpgProgrammeSelection(key == LogicalKey::arrowLeft ? -1 : 1);
        return true;
    }
    if (isActivateKey(key)) {
        // The task is started but not awaited. A QCoro task runs at once up to its first real
        // wait, so the key is answered without waiting for a page to open or a stream to start.
        activate();
        return true;
    }
    switch (key) {
    case LogicalKey::arrowRight:
        move(1);
        return true;
    case LogicalKey::arrowUp:
        move(-verticalStep());
        return true;
    case LogicalKey::arrowDown:
        move(verticalStep());
        return true;
    case LogicalKey::arrowLeft:
        if (shell.selectionIndex() > 0)
            move(-1);
        else
            shell.requestShellFocus();
        return true;
    default:
        return false;
    }
}

bool ContentSelection::handleHomeContentKey(LogicalKey key)
{
    if (!isArrowKey(key) || m_shell.tvShell())
        return false;
    // The tables have rows 0 to 7, so the bound holds even if the count grows. An empty home gives
    // 0 rather than -1, which keeps the lookup valid.
    const int last = std::clamp(itemCount() - 1, 0, 7);
    const int current = std::clamp(m_shell.selectionIndex(), 0, last);
    const HomeMoves &moves = (isCompactHomeLayout() ? compactHomeMoves : wideHomeMoves).at(current);
    int target = moves.down;
    if (key == LogicalKey::arrowLeft)
        target = moves.left;
    else if (key == LogicalKey::arrowRight)
        target = moves.right;
    else if (key == LogicalKey::arrowUp)
        target = moves.up;
    // Must be tested before the clamp below, which would turn the -1 of the menu into item 0.
    if (target == menu)
        m_shell.requestShellFocus();
    else
        move(std::clamp(target, 0, last) - current);
    // The table gives a position, but move takes a distance, hence the subtraction: Down from 2 in
    // the wide layout has target 6 and moves by 4.
    return true;
}

bool ContentSelection::handleMovieBrowseContentKey(LogicalKey key)
{
    KorvuNativeShell &shell = m_shell;
    // Two states share this handler. While the list has the focus only Up is taken, from whichever
    // row, and it moves the focus to the favourite button; other keys go on to the general
    // handling.
    if (!shell.movieBrowseFavoriteFocused()) {
        if (key != LogicalKey::arrowUp)
            return false;
        shell.setMovieBrowseFavoriteFocused(true);
        shell.setStatusMessage(QStringLiteral("Preferiti: premi OK per aggiungere o rimuovere."));
        return true;
    }
    // While the button has the focus, activation toggles the selected movie and Down returns to
    // the list with the index unchanged. Other keys do nothing but still count as handled, so the
    // selection can't move behind the button.
    if (isActivateKey(key)) {
        const QList<VodMovie> list = shell.currentMovieBrowseList();
        if (!list.isEmpty())
            shell.toggleFavoriteMovie(
                list.at(std::clamp(shell.selectionIndex(), 0, static_cast<int>(list.size()) - 1)).id);
    } else if (key == LogicalKey::arrowDown) {
        shell.setMovieBrowseFavoriteFocused(false);
        shell.setStatusMessage(QStringLiteral("Selezionato: ") + label(shell.selectionIndex()));
    }
    return true;
}

void ContentSelection::move(int delta)
{
    KorvuNativeShell &shell = m_shell;
    const int count = itemCount();
    if (count <= 0)
        return;
    const int from = shell.selectionIndex();
    // Moves stop at the ends instead of wrapping: with 10 items and a step of 4, Down from 8 lands
    // on 9. At an end the index stays the same and the return below skips the status text and the
    // preview, so a held key doesn't start the same preview again.
    const int target = std::clamp(from + delta, 0, count - 1);
    if (target == from)
        return;
    const QString targetLabel = label(target);
    shell.traceTv(QStringLiteral("move selection section=%1 from=%2 to=%3 delta=%4 label=\"%5\"")
                      .arg(sectionTraceName(shell.section()))
                      .arg(from)
                      .arg(target)
                      .arg(delta)
                      .arg(targetLabel));
    shell.setSelectionIndex(target);
    shell.setMovieBrowseFavoriteFocused(false);
    shell.setStatusMessage(QStringLiteral("Selezionato: ") + targetLabel);

    // Runs after the new index is set. Live and guide rows are previewed in every shell, movies
    // and series only on the TV shell and only while the list, not a detail page, is shown.
    switch (shell.section()) {
    case AppSection::live:
        shell.previewLiveChannelAt(target);
        break;
    case AppSection::epg:
        shell.previewEpgChannelAt(target);
        break;
    case AppSection::movies:
    case AppSection::favorites:
        if (shell.tvShell() && !shell.selectedMovie())
            shell.previewMovieAt(target);
        break;
    case AppSection::series:
        if (shell.tvShell() && !shell.selectedSeries())
            shell.previewSeriesAt(target);
        break;
    default:
        break;
    }
}

// The movie comes by value, so the coroutine keeps its own copy while it waits, whatever happens
// to the shell's selected movie. The index is a position in movieDetailActionLabels, and resumable
// says which of its layouts applies.
QCoro::Task<> ContentSelection::activateMovieDetail(KorvuNativeShell *shell, VodMovie movie, int index, bool resumable)
{
    // Back on the grid, the selection is on the card that was opened.
    const auto closeDetail = [shell, id = movie.id] {
        // The detail is closed first, since with a movie selected the index counts actions and not
        // cards. The card is then looked up by id, because the index in use belonged to the action
        // list; a movie no longer in the filtered list gives card 0.
        shell->clearSelectedMovie();
        const QList<VodMovie> &movies = shell->m_movieListModel.items();
        const auto card = std::find_if(movies.cbegin(), movies.cend(), [id](const VodMovie &m) { return m.id == id; });
        const int index = card == movies.cend() ? 0 : static_cast<int>(card - movies.cbegin());
        shell->setSelectionIndex(index);
        if (shell->tvShell())
            shell->previewMovieAt(index);
    };
    if (resumable) {
        // Order of the four labels: resume, start again, favourite, back. Only starting again
        // passes the extra true.
        if (index <= 0)
            co_await shell->playMovie(movie);
        else if (index == 1)
            co_await shell->playMovie(movie, true);
        else if (index == 2)
            shell->toggleFavoriteMovie(movie.id);
        else
            closeDetail();
        co_return;
    }
    // Without a resume entry, row 0 plays with the same true as starting again does above.
    if (index <= 0)
        co_await shell->playMovie(movie, true);
    else if (index >= 2)
        closeDetail();
    else if (shell->tvShell())
        shell->toggleFavoriteMovie(movie.id);
}

// Runs what the selected row stands for. The index is read once before any wait, so a selection
// that changes in the meantime doesn't alter which row is acted on.
QCoro::Task<> ContentSelection::activate()
{
    // The selection belongs to the shell: after a wait only the shell, checked
    // for life, is touched.
    KorvuNativeShell *shell = &m_shell;
    QPointer<KorvuNativeShell> alive(shell);
    const int index = shell->selectionIndex();
    shell->traceTv(QStringLiteral("activate section=%1 index=%2 label=\"%3\"")
                       .arg(sectionTraceName(shell->section()))
                       .arg(index)
                       .arg(label(index)));
    // Needs a size above 0, or the bounds would cross; the callers test for an empty list first.
    const auto clampTo = [index](qsizetype size) { return std::clamp(index, 0, static_cast<int>(size) - 1); };

    switch (shell->section()) {
    case AppSection::home: {
        const QList<AppSection> targets = homeTargets();
        if (!targets.isEmpty())
            co_await shell->changeSectionTask(targets.at(clampTo(targets.size())));
        co_return;
    }
    case AppSection::live: {
        // The copy is cheap because Qt lists share their data, and it keeps the chosen channel
        // alive in the coroutine if the model gets a new list during the wait.
        const QList<LiveChannel> channels = shell->m_liveListModel.items();
        if (!channels.isEmpty())
            co_await shell->playLive(channels.at(clampTo(channels.size())));
        co_return;
    }
    case AppSection::movies:
        // Whether the movie can be resumed is read from the label count, so the rows acted on are
        // the ones the labels describe.
        if (const std::optional<VodMovie> movie = shell->selectedMovie())
            co_await activateMovieDetail(shell, *movie, index, movieDetailActionLabels().size() == 4);
        else if (const QList<VodMovie> movies = shell->m_movieListModel.items(); !movies.isEmpty())
            co_await shell->openMovie(movies.at(clampTo(movies.size())));
        co_return;
    case AppSection::series:
        if (shell->selectedSeries()) {
            if (index <= 0) {
                shell->clearSelectedSeries();
                // Leaving a series selects the first card, unlike leaving a movie, which finds its
                // own card again.
                shell->setSelectionIndex(0);
            } else if (const QList<SeriesEpisode> episodes = shell->episodes(); !episodes.isEmpty()) {
                co_await shell->playEpisode(episodes.at(std::clamp(index - 1, 0, int(episodes.size()) - 1)));
            }
        } else if (const QList<SeriesShow> list = shell->m_seriesListModel.items(); !list.isEmpty()) {
            co_await shell->openSeries(list.at(clampTo(list.size())));
            // The grid index has no meaning among a series' rows, so the selection goes back to 0,
            // provided the shell outlived the wait.
            if (alive)
                shell->setSelectionIndex(0);
        }
        co_return;
    case AppSection::favorites:
    case AppSection::watchLater:
    case AppSection::downloads:
    case AppSection::recentlyAdded: {
        // The same list for each section as in itemCount and listLabel, downloads included, so the
        // index finds the movie whose name was shown.
        const QList<VodMovie> movies = shell->section() == AppSection::favorites
            ? shell->m_favoriteMovieListModel.items()
            : shell->section() == AppSection::recentlyAdded ? firstMovies(shell->movies())
                                                            : shell->m_watchLaterListModel.items();
        if (!movies.isEmpty())
            co_await shell->openMovie(movies.at(clampTo(movies.size())));
        co_return;
    }
    case AppSection::epg: {
        const QList<LiveChannel> channels = shell->epgChannels();
        if (channels.isEmpty())
            co_return;
        const LiveChannel channel = channels.at(clampTo(channels.size()));
        shell->selectGuideChannel(channel);
        co_await shell->loadChannelEpg(channel);
        if (!alive)
            co_return;
        // The programme and the time are read after the wait, so the choice uses the guide data as
        // the load left it, and the present time rather than that of the key press. Only a
        // programme on air or one that can be replayed opens; otherwise the status line asks for
        // another.
        const std::optional<EpgProgramme> programme = shell->selectedGuideProgrammeFor(channel);
        const QDateTime now = shell->m_services.clock->now();
        if (programme
            && (guide::epgIsLiveNow(*programme, now) || Catchup::canReplayProgramme(channel, *programme, now)))
            co_await shell->openLiveProgrammeFromGuide(channel, *programme);
        else
            shell->setStatusMessage(
                QStringLiteral("Seleziona un evento LIVE o REC per ") + channel.name + QStringLiteral("."));
        co_return;
    }
    case AppSection::settings: {
        const QList<XtreamProfile> profiles = shell->profiles();
        if (index < profiles.size()) {
            co_await shell->selectProfileTask(profiles.at(std::max(index, 0)));
            // Whatever the profile switch did to the selection, it ends on the row of the chosen
            // profile.
            if (alive)
                shell->setSelectionIndex(index);
            co_return;
        }
        const int entry = std::clamp(
            static_cast<int>(index - profiles.size()), 0, static_cast<int>(settingsFormEntries.size()) - 1);
        // With 1 profile, rows 1 to 4 are entries 0 to 3 and focus a field, row 5 is entry 4 and
        // saves, and row 6 reloads.
        if (entry < settingsFieldStatus.size()) {
            Q_EMIT shell->settingsFieldFocusRequested(entry);
            shell->setStatusMessage(settingsFieldStatus.at(entry));
        } else if (entry == 4) {
            co_await shell->saveAndLoadProfileTask();
        } else {
            co_await shell->loadCatalog(true);
        }
        co_return;
    }
    }
}

} // namespace korvu
