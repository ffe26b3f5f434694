/*
 * Sets up and tears down the shell object, and restores the saved profiles into it at start-up.
 * The constructor wires the member objects' signals to the shell's own and ends by starting
 * restoreState, a coroutine that reads the store, migrates a single stored profile if the list is
 * empty, and then either opens the settings or shows home and loads the catalogue. Profile changes
 * pass through setProfiles, which advances the profile generation so that results still on their
 * way for the earlier state are dropped. Each coroutine holds a QPointer to the shell and must
 * check it after a wait before touching members again.
 */
#include "app/korvu_native_shell.h"

#include "app/app_version.h"
#include "app/key_router.h"
#include "app/profile_storage.h"
#include "domain/xmltv_guide_cache.h"
#include "platform/stream_url_mask.h"
#include "platform/worker_task.h"

#include <QGuiApplication>
#include <QQmlEngine>

namespace korvu {

bool korvuTvShellActive = false;

namespace {
// Not owned: runApplication keeps the shell on its stack, and the shell's destructor clears this
// pointer.
KorvuNativeShell *qmlInstance = nullptr;
} // namespace

// Members are initialised in the order of their declaration. m_services is declared first, so the
// members after it must read m_services and not the parameter, which has already been moved from.
KorvuNativeShell::KorvuNativeShell(ShellServices services, bool tvShell, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_fullscreenPlayer(*this, m_services.window)
    , m_player(std::make_unique<MpvPlayer>(m_services.playerOutput))
    , m_playerPosition(*m_player)
    , m_tracePrinter(m_services.consoleSink)
    , m_keys(std::make_unique<KeyRouter>(*this))
    , m_downloads(&m_network, m_services.clock, downloadHooks())
{
    m_positionSource = &m_playerPosition;
    subscribeToPlayer();
    connect(&m_fullscreenPlayer, &FullscreenPlayerController::focusModeChanged, this,
        &KorvuNativeShell::playerFocusModeChanged);
    connect(&m_fullscreenPlayer, &FullscreenPlayerController::chromeVisibleChanged, this,
        &KorvuNativeShell::fullscreenChromeVisibleChanged);
    connect(&m_fullscreenPlayer, &FullscreenPlayerController::toolbarIndexChanged, this,
        &KorvuNativeShell::vodToolbarIndexChanged);
    // Typing a preset code into the list name fills the rest of the form.
    connect(&m_titleController, &TextFieldState::textChanged, this, &KorvuNativeShell::applyPlaylistPresetFromTitle);

    connectBrowseLists();
    // The movie detail properties are computed from several sources but name a single notify
    // signal, so a change of any of these sources is passed on as that signal. A new source for
    // them needs an entry here; the series list below works the same way.
    for (const auto signal : { &KorvuNativeShell::selectedMovieChanged, &KorvuNativeShell::playbackProgressChanged,
             &KorvuNativeShell::userListsChanged })
        connect(this, signal, this, &KorvuNativeShell::movieDetailStateChanged);
    for (const auto signal : { &KorvuNativeShell::selectedSeriesChanged, &KorvuNativeShell::episodesChanged,
             &KorvuNativeShell::playbackProgressChanged })
        connect(this, signal, this, &KorvuNativeShell::seriesDetailStateChanged);

    m_tvShell = tvShell;
    if (tvShell) {
        m_menuMode = true;
        korvuTvShellActive = true;
        applyAndroidTvChrome();
    }
    // Tests run the shell under a plain QCoreApplication, which has no focus.
    if (auto *guiApp = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        m_focusListener
            = connect(guiApp, &QGuiApplication::focusObjectChanged, this, &KorvuNativeShell::onGlobalFocusChanged);
    // Has to stay last: a QCoro task starts at once and runs to its first suspension inside this
    // call, so the connections and the television mode must already be in place. The dropped task
    // object does not stop the coroutine, which reports its end through restoreFinished.
    restoreState();
}

KorvuNativeShell::~KorvuNativeShell()
{
    // Another shell may have been registered since, and its registration must survive this one's
    // end.
    if (qmlInstance == this)
        qmlInstance = nullptr;
    // Qt would cut this connection only in the QObject destructor, when the members the slot works
    // on are already destroyed.
    disconnect(m_focusListener);
    // Loads still waiting stop at their next check.
    m_profileGeneration.advance();
    // The title being watched keeps the position it has reached; then the
    // player's events stop reaching the shell and the player goes.
    stopProgressTimer();
    flushPlaybackProgress();
    m_titleController.disconnect(this);
    releasePlayer();
}

void KorvuNativeShell::setQmlInstance(KorvuNativeShell *shell)
{
    qmlInstance = shell;
}

KorvuNativeShell *KorvuNativeShell::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT_X(qmlInstance, "KorvuNativeShell", "setQmlInstance must run before QML uses the shell");
    // The engine would otherwise take ownership of the object returned here and delete it on
    // shutdown, although runApplication holds the shell as a local variable.
    QJSEngine::setObjectOwnership(qmlInstance, QJSEngine::CppOwnership);
    return qmlInstance;
}

QString KorvuNativeShell::appVersionLine()
{
    return QStringLiteral("Versione app: ") + appVersionText();
}

QString KorvuNativeShell::accountExpiryText() const
{
    if (!m_accountInfo || !m_accountInfo->expiresAt)
        return {};
    const QDate date = m_accountInfo->expiresAt->date();
    // Day and month are not padded: 5 March 2030 reads "Account scade il 5/3/2030".
    return QStringLiteral("Account scade il %1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

void KorvuNativeShell::setSearchQuery(const QString &query)
{
    // assign stays silent when the value is unchanged, so writing the same query back raises no
    // second signal. The search field below is set in either case.
    assign(m_searchQuery, query, &KorvuNativeShell::searchQueryChanged);
    m_searchController.setText(query);
}

void KorvuNativeShell::setSection(AppSection section)
{
    assign(m_section, section, &KorvuNativeShell::sectionChanged);
}

QString KorvuNativeShell::sectionLabel(int section)
{
    // The qualifier selects the free function; plain sectionLabel would find this member instead.
    // The cast does not check its range, so callers must pass the number of an existing section.
    return korvu::sectionLabel(static_cast<AppSection>(section));
}

QCoro::Task<> KorvuNativeShell::restoreState()
{
    // The coroutine can outlive the shell. The pointer turns null when the shell is destroyed, and
    // the shared copy of the store keeps that object alive across the waits without reading a
    // member.
    QPointer<KorvuNativeShell> alive(this);
    auto store = m_services.store;
    try {
        co_await store->open();
        if (!alive)
            co_return;
        QList<XtreamProfile> profiles = co_await profiles::readProfiles(store, m_services.secrets);
        if (!alive)
            co_return;
        const QString activeId = store->string(profiles::activeProfileIdKey).value_or(QString());
        if (profiles.isEmpty()) {
            profiles = co_await migrateSingleProfile();
            if (!alive)
                co_return;
        }
        // This branch returns early, so it emits restoreFinished itself instead of reaching the
        // emit at the end.
        if (profiles.isEmpty()) {
            setSection(AppSection::settings);
            setMenuSection(AppSection::settings);
            setMenuMode(false);
            setSelectionIndex(0);
            setStatusMessage(QStringLiteral("Aggiungi la tua lista IPTV per iniziare."));
            Q_EMIT restoreFinished();
            co_return;
        }
        // The stored id may match no profile, and then the first one is used: with profiles a and
        // b, a stored "b" picks b and a stored "c" picks a. A profile migrated just now is also
        // found this way, since activeId was read before the migration wrote its id.
        auto active = std::find_if(
            profiles.cbegin(), profiles.cend(), [&](const XtreamProfile &profile) { return profile.id == activeId; });
        const XtreamProfile activeProfile = active != profiles.cend() ? *active : profiles.first();
        resetSettingsForm();
        // Comes before the loads below, because advancing the generation after they started would
        // drop them.
        setProfiles(profiles, activeProfile);
        setSection(AppSection::home);
        setMenuSection(AppSection::home);
        setMenuMode(false);
        setSelectionIndex(0);
        setStatusMessage(QStringLiteral("Home"));
        loadUserLists(activeProfile);
        // Fills the form and opens the settings, so it must follow both the form reset and the
        // switch to home, which would undo it.
        if (!activeProfile.isComplete())
            askForPassword(activeProfile);
        const std::optional<XtreamProfile> toLoad = activeProfile;
        co_await loadCatalog(false, toLoad);
        if (!alive)
            co_return;
        syncRemotePassthrough();
    } catch (const std::exception &error) {
        if (!alive)
            co_return;
        // Catches failures of every step above, including the exception thrown by
        // migrateSingleProfile. fromStdString decodes UTF-8, which keeps accented letters in such
        // messages intact.
        setStatusMessage(QStringLiteral("Profilo salvato non valido: ") + QString::fromStdString(error.what()));
    }
    if (alive)
        Q_EMIT restoreFinished();
}

QCoro::Task<QList<XtreamProfile>> KorvuNativeShell::migrateSingleProfile()
{
    QPointer<KorvuNativeShell> alive(this);
    auto store = m_services.store;
    const QString text = store->string(profiles::singleProfileKey).value_or(QString());
    if (text.isEmpty())
        co_return {};
    const json::Value decoded = json::parse(text.toStdString());
    if (!decoded.is_object())
        throw std::runtime_error("il profilo salvato non è un oggetto JSON");
    // The id is settled before the password lookup, so that the lookup, the stored list and the
    // stored active id all work with the same one.
    XtreamProfile profile = profiles::withStableId(XtreamProfile::fromJson(decoded.get_object()));
    profile = co_await profiles::withSecretPassword(m_services.secrets, profile);
    if (!alive)
        co_return {};
    const QList<XtreamProfile> migrated { profile };
    // No check of the shell is needed after this wait: only locals are used from here on, and
    // restoreState checks before it goes on.
    co_await profiles::persistProfiles(store, m_services.secrets, migrated, profile.id);
    co_return migrated;
}

// The order matters: playback tracking ends, with its last save, while m_activeProfile is still
// the outgoing profile, and activeProfileChanged goes out only once the list, the active profile
// and the model agree.
void KorvuNativeShell::setProfiles(const QList<XtreamProfile> &profiles, const std::optional<XtreamProfile> &active)
{
    // Whatever was loading for the profiles as they were is dropped when it
    // arrives; the loads of the new state raise their own flags.
    endPlaybackTracking();
    m_profileGeneration.advance();
    setCatalogLoading(false);
    setGuideLoading(false);
    assign(m_episodesLoading, false, &KorvuNativeShell::episodesLoadingChanged);
    if (m_previewLoading)
        setPreview(std::nullopt, QString(), false);
    m_profiles = profiles;
    // Stream URLs built from these profiles may reach console lines.
    for (const XtreamProfile &profile : profiles)
        addMaskedSecret(profile.password);
    // The active profile is passed separately and need not be in the list, so its password is
    // masked on its own.
    if (active)
        addMaskedSecret(active->password);
    const bool activeChanged = m_activeProfile != active;
    m_activeProfile = active;
    m_profileModel.setProfiles(profiles, active ? active->id : QString());
    if (activeChanged)
        Q_EMIT activeProfileChanged();
}

// std::exchange leaves each member empty at once, while the old contents are handed over to be
// freed elsewhere. The signals come at the end because the browse lists rebuild their indexes on
// catalogChanged and must find the lists, categories, sort modes and search already reset.
void KorvuNativeShell::resetProfileScopedState()
{
    // A large catalogue's records and indexes take longer than a frame to
    // free: they go to the pool.
    worker::release(std::tuple { std::exchange(m_liveChannels, {}), std::exchange(m_movies, {}),
        std::exchange(m_series, {}), std::exchange(m_channelCatalog, {}), std::exchange(m_movieCatalog, {}),
        std::exchange(m_seriesCatalog, {}), std::exchange(m_guideProgrammes, {}) });
    m_liveCategories.clear();
    m_movieCategories.clear();
    m_seriesCategories.clear();
    m_channelProgrammes.clear();
    m_episodes.clear();
    m_selectedChannel.reset();
    m_selectedMovie.reset();
    m_selectedSeries.reset();
    m_selectedMoviePlot.clear();
    m_selectedMovieGenre.clear();
    m_selectedSeriesPlot.clear();
    m_selectedSeriesGenre.clear();
    // The next guide request downloads the provider's XMLTV document afresh.
    XmlTvGuideCache::shared().clear();
    m_liveCategoryId.clear();
    m_movieCategoryId.clear();
    m_seriesCategoryId.clear();
    m_movieSort = QStringLiteral("default");
    m_seriesSort = QStringLiteral("default");
    setSearchQuery(QString());
    Q_EMIT browseFiltersChanged();
    Q_EMIT catalogChanged();
}

} // namespace korvu
