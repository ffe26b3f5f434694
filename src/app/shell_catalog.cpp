// Catalogue loading of the shell: the provider fetch with its status texts,
// the 24-hour cache and the top-up of a cache that lacks movies or series.
#include "app/background_write.h"
#include "app/catalog_cache.h"
#include "app/error_text.h"
#include "app/korvu_native_shell.h"
#include "domain/xtream_client.h"
#include "platform/worker_task.h"

namespace korvu {

namespace {

// One record per profile: the id "p1" gives "korvu.native.account.p1". Storing and restoring both
// go through here, so they agree on the key.
QString accountKey(const QString &profileId)
{
    return QStringLiteral("korvu.native.account.") + profileId;
}

// Meant for an account already found not accepted. A login that worked but has the status
// "Expired" reads "stato Expired"; a login that failed reads "accesso negato", whatever its
// status.
QString refusalText(const XtreamAccountInfo &account)
{
    const QString reason
        = account.authenticated ? QStringLiteral("stato ") + account.status : QStringLiteral("accesso negato");
    return QStringLiteral("Credenziali rifiutate dal provider: ") + reason;
}

} // namespace

// Forcing skips the cache and the separate account check before it; the fetch still asks for the
// account first. The task is not awaited, so this returns while the load goes on.
void KorvuNativeShell::reloadCatalog()
{
    loadCatalog(true);
}

void KorvuNativeShell::setCatalogLoading(bool loading)
{
    assign(m_catalogLoading, loading, &KorvuNativeShell::catalogLoadingChanged);
}

// Called at the start of a load and again before the network fetch, because the user may have
// moved elsewhere while the cache was being tried.
void KorvuNativeShell::showHomeForLoad()
{
    setSection(AppSection::home);
    setMenuSection(AppSection::home);
    setMenuMode(false);
    setSelectionIndex(0);
}

// The client gets the address of the shell's own network object, not a copy of it.
XtreamClient KorvuNativeShell::clientFor(const XtreamProfile &profile)
{
    return XtreamClient(profile, &m_network, m_services.clock);
}

// Tries the cache first unless forced, then falls back to the provider: account, then channels,
// movies and series one after the other. After each wait the ticket is checked before the shell is
// touched again, and a stale one ends the load without a message or a change to the loading flag.
// Without a complete profile nothing happens at all.
QCoro::Task<> KorvuNativeShell::loadCatalog(
    bool forceRefresh, std::optional<XtreamProfile> requested, bool checkAccount)
{
    const std::optional<XtreamProfile> chosen = requested ? requested : m_activeProfile;
    if (!chosen || !chosen->isComplete())
        co_return;
    // Copied into the coroutine, so the load keeps its profile even if the active one is replaced
    // during a wait.
    const XtreamProfile profile = *chosen;
    // A change of profile while this waits makes it stop silently: its lists
    // belong to the profile it started for, and the newer load owns the state.
    const ProfileGeneration::Ticket ticket = m_profileGeneration.ticket();
    const auto current = [&ticket] { return ticket.isCurrent(); };

    showHomeForLoad();
    setCatalogLoading(true);
    setStatusMessage(QStringLiteral("Caricamento lista: ") + profile.displayName() + QStringLiteral("..."));

    if (!forceRefresh) {
        // A cache made with another password says nothing of this one.
        if (checkAccount) {
            const bool refused = co_await accountRefused(profile);
            if (!current())
                co_return;
            // The reason is already in the status message, set by accountRefused. Stopping here
            // also keeps a refused login from being shown the cached lists.
            if (refused) {
                setCatalogLoading(false);
                co_return;
            }
        }
        // False means either no usable cache or a stale ticket; the check that follows tells the
        // two apart, and only the first goes on to the provider.
        const bool restored = co_await restoreCatalogCache(profile);
        if (!current())
            co_return;
        if (restored) {
            setCatalogLoading(false);
            // A cache may have been stored after one of the lists failed to load. The top-up runs
            // on its own, with the loading flag already cleared.
            if (m_liveChannels.isEmpty() || m_movies.isEmpty() || m_series.isEmpty())
                loadMissingCatalogParts(profile);
            // The user may have opened the guide while the cache was read.
            if (m_section == AppSection::epg)
                loadEpgPage(true);
            co_return;
        }
    }

    setCatalogLoading(true);
    setStatusMessage(QStringLiteral("Caricamento account..."));
    showHomeForLoad();

    try {
        const XtreamClient client = clientFor(profile);
        const XtreamAccountInfo account = co_await client.accountInfo();
        if (!current())
            co_return;
        // A login the panel refuses would load empty lists over the cache.
        if (!account.accepted()) {
            setStatusMessage(refusalText(account));
            setCatalogLoading(false);
            co_return;
        }
        // Done only once the account is accepted, so a refusal or a failed request leaves the
        // profile's state as it was.
        resetProfileScopedState();
        storeAccountInfo(profile, account);
        setStatusMessage(QStringLiteral("Account OK. Caricamento Live TV..."));
        // Not awaited: the categories load alongside the channels and report their own failure.
        // The client and the ticket are passed by value, so that coroutine has its own.
        loadCategories(client, ticket);

        // Each list has its own try block, so one that fails is reported and the next is still
        // fetched.
        try {
            setStatusMessage(QStringLiteral("Caricamento Live TV..."));
            const QList<LiveChannel> channels = co_await client.liveStreams();
            // Only this member is filled, and applyCatalogUpdate skips the empty ones, so the
            // other lists stay. The local list still gives the count for the message after the
            // update is moved away.
            CatalogUpdate update { .liveChannels = channels };
            // False means the ticket went stale; the newer load owns the status and the loading
            // flag, so neither is touched.
            if (!co_await applyOffThread(std::move(update), ticket))
                co_return;
            setStatusMessage(QStringLiteral("Live TV caricata (%1). Caricamento Film...").arg(channels.size()));
        } catch (const std::exception &error) {
            if (!current())
                co_return;
            setStatusMessage(QStringLiteral("Live non caricata: ") + errorText(error));
        }

        try {
            setStatusMessage(QStringLiteral("Caricamento Film... Live disponibili: %1").arg(m_liveChannels.size()));
            const QList<VodMovie> movies = co_await client.vodStreams();
            CatalogUpdate update { .movies = movies };
            if (!co_await applyOffThread(std::move(update), ticket))
                co_return;
            setStatusMessage(QStringLiteral("Film caricati (%1). Caricamento Serie...").arg(movies.size()));
        } catch (const std::exception &error) {
            if (!current())
                co_return;
            setStatusMessage(QStringLiteral("Film non caricati: ") + errorText(error)
                + QStringLiteral(". Live: %1").arg(m_liveChannels.size()));
        }

        try {
            setStatusMessage(QStringLiteral("Caricamento Serie... Film disponibili: %1").arg(m_movies.size()));
            const QList<SeriesShow> series = co_await client.seriesStreams();
            CatalogUpdate update { .series = series };
            if (!co_await applyOffThread(std::move(update), ticket))
                co_return;
            setStatusMessage(QStringLiteral("Caricati %1 canali, %2 film e %3 serie.")
                                 .arg(m_liveChannels.size())
                                 .arg(m_movies.size())
                                 .arg(m_series.size()));
            // Reached only when the series arrived, though channels or movies may have failed
            // before. An empty list stored this way is fetched again by loadMissingCatalogParts
            // after the next restore.
            co_await storeCatalogCache(profile);
            if (!current())
                co_return;
        } catch (const std::exception &error) {
            if (!current())
                co_return;
            setStatusMessage(QStringLiteral("Serie non caricate: ") + errorText(error)
                + QStringLiteral(". Film: %1").arg(m_movies.size()));
        }
    } catch (const std::exception &error) {
        if (!current())
            co_return;
        setStatusMessage(QStringLiteral("Errore catalogo: ") + errorText(error));
    }
    // Reached after success and after reported errors alike. The check keeps an outdated load from
    // clearing the flag of a newer one.
    if (current())
        setCatalogLoading(false);
}

// Replaces the three category lists together or not at all: if one request throws, the assignments
// are skipped and the old lists stay. One catalogChanged then covers all three.
QCoro::Task<> KorvuNativeShell::loadCategories(XtreamClient client, ProfileGeneration::Ticket ticket)
{
    try {
        // All three start before any is awaited, so they run together.
        auto live = client.liveCategories();
        auto movies = client.vodCategories();
        auto series = client.seriesCategories();
        const QList<XtreamCategory> liveCategories = co_await std::move(live);
        const QList<XtreamCategory> movieCategories = co_await std::move(movies);
        const QList<XtreamCategory> seriesCategories = co_await std::move(series);
        // One check after the last wait is enough, since nothing of the shell is touched before
        // it.
        if (!ticket.isCurrent())
            co_return;
        m_liveCategories = liveCategories;
        m_movieCategories = movieCategories;
        m_seriesCategories = seriesCategories;
        Q_EMIT catalogChanged();
    } catch (const std::exception &error) {
        if (ticket.isCurrent())
            setStatusMessage(QStringLiteral("Categorie non caricate: ") + errorText(error));
    }
}

// Fetches only the lists a restored cache left empty, then stores the completed catalogue. A
// single try block covers everything, so the first failure also skips the later lists and the
// cache write, while loadCatalog carries on with the next list.
QCoro::Task<> KorvuNativeShell::loadMissingCatalogParts(XtreamProfile profile)
{
    const ProfileGeneration::Ticket ticket = m_profileGeneration.ticket();
    // All three are decided before the first wait, so changes to the lists during the fetches do
    // not alter what is asked for.
    const bool liveMissing = m_liveChannels.isEmpty();
    const bool moviesMissing = m_movies.isEmpty();
    const bool seriesMissing = m_series.isEmpty();
    try {
        const XtreamClient client = clientFor(profile);
        if (liveMissing) {
            setStatusMessage(QStringLiteral("Caricamento Live TV..."));
            const QList<LiveChannel> channels = co_await client.liveStreams();
            CatalogUpdate update { .liveChannels = channels };
            if (!co_await applyOffThread(std::move(update), ticket))
                co_return;
            setStatusMessage(QStringLiteral("Live TV caricata (%1).").arg(channels.size()));
        }
        if (moviesMissing) {
            setStatusMessage(QStringLiteral("Caricamento film dal server..."));
            const QList<VodMovie> movies = co_await client.vodStreams();
            CatalogUpdate update { .movies = movies };
            if (!co_await applyOffThread(std::move(update), ticket))
                co_return;
            setStatusMessage(QStringLiteral("Film caricati (%1).").arg(movies.size()));
        }
        if (seriesMissing) {
            setStatusMessage(QStringLiteral("Caricamento serie... Film: %1").arg(m_movies.size()));
            const QList<SeriesShow> series = co_await client.seriesStreams();
            CatalogUpdate update { .series = series };
            if (!co_await applyOffThread(std::move(update), ticket))
                co_return;
            setStatusMessage(
                QStringLiteral("Catalogo aggiornato: %1 film, %2 serie.").arg(m_movies.size()).arg(m_series.size()));
        }
        co_await storeCatalogCache(profile);
    } catch (const std::exception &error) {
        if (ticket.isCurrent())
            setStatusMessage(QStringLiteral("Catalogo incompleto: ") + errorText(error));
    }
}

// Indexes an update on the pool and swaps it in between two frames. Returns false, with nothing
// applied, once the ticket is stale; callers rely on this instead of checking after their own
// fetch.
QCoro::Task<bool> KorvuNativeShell::applyOffThread(CatalogUpdate update, ProfileGeneration::Ticket ticket)
{
    // The caller has just waited for the network, and the next line reads the shell's genre
    // caches.
    if (!ticket.isCurrent())
        co_return false;
    CatalogUpdateIndexes indexes = co_await indexOffThread(update, m_movieGenreCache, m_seriesGenreCache);
    // A current ticket also says the shell still exists.
    if (!ticket.isCurrent())
        co_return false;
    co_await m_framePacer.betweenFrames();
    if (!ticket.isCurrent())
        co_return false;
    // Nothing is awaited between the last check and this call, so the profile cannot change in
    // between.
    applyCatalogUpdate(std::move(update), std::move(indexes));
    co_return true;
}

// The lists are copied before the first wait and the key comes from the profile passed in, so a
// change of profile during the encoding does not mix two catalogues. The save time is the moment
// the encoding is set up, not when the write ends.
QCoro::Task<> KorvuNativeShell::storeCatalogCache(XtreamProfile profile)
{
    catalog::Catalog current { m_liveCategories, m_movieCategories, m_seriesCategories, m_liveChannels, m_movies,
        m_series };
    // Tens of megabytes of text for a large catalogue: written off the UI
    // thread from copies that share the lists' data.
    auto encode = [current = std::move(current), savedAt = m_services.clock->now(), password = profile.password] {
        return catalog::encode(current, savedAt, password);
    };
    const QByteArray text = co_await worker::run(std::move(encode));
    auto store = m_services.store;
    co_await store->setUtf8Text(catalog::cacheKey(profile.id), text);
}

// The new account is shown at once; the write is not awaited, and its outcome goes to
// logWriteFailure.
void KorvuNativeShell::storeAccountInfo(const XtreamProfile &profile, const XtreamAccountInfo &account)
{
    m_accountInfo = account;
    Q_EMIT accountInfoChanged();
    const QString key = accountKey(profile.id);
    logWriteFailure(m_services.store->setString(key, QString::fromStdString(json::serialize(account.toJson()))), key);
}

// The account is replaced in every case: with no record, or one that cannot be parsed, it becomes
// empty, so the previous profile's account does not stay on screen.
void KorvuNativeShell::restoreAccountInfo(const XtreamProfile &profile)
{
    const QString text = m_services.store->string(accountKey(profile.id)).value_or(QString());
    std::optional<XtreamAccountInfo> account;
    if (!text.isEmpty()) {
        try {
            account = XtreamAccountInfo::fromJson(json::parse(text.toStdString()));
        } catch (const std::exception &) {
            // An unreadable record shows no account line until the next load.
        }
    }
    m_accountInfo = account;
    Q_EMIT accountInfoChanged();
}

// True only when the provider answered and did not accept the account. An accepted account, a
// failed request and a shell destroyed during the wait all give false, so the caller must check
// its ticket before going on.
QCoro::Task<bool> KorvuNativeShell::accountRefused(XtreamProfile profile)
{
    QPointer<KorvuNativeShell> alive(this);
    setStatusMessage(QStringLiteral("Verifica account..."));
    try {
        const XtreamAccountInfo account = co_await clientFor(profile).accountInfo();
        // The shell is tested first because the status message below belongs to it.
        if (!alive || account.accepted())
            co_return false;
        setStatusMessage(refusalText(account));
        co_return true;
    } catch (const std::exception &) {
        // Unreachable now: the cache serves as it would have without the check.
    }
    co_return false;
}

// Returns true only when the cached catalogue is on screen. The steps after decoding are those of
// applyOffThread, with the reset placed between the last ticket check and the swap, so an outdated
// restore resets nothing.
QCoro::Task<bool> KorvuNativeShell::restoreCatalogCache(XtreamProfile profile)
{
    // The decode and the indexing run on the pool; what they return belongs
    // to the profile current when they started, or to no one.
    const ProfileGeneration::Ticket ticket = m_profileGeneration.ticket();
    // A profile without a cache gives an empty text, which takes the same path through the
    // decoder.
    QByteArray text = m_services.store->utf8Text(catalog::cacheKey(profile.id)).value_or(QByteArray());
    auto decode = [text = std::move(text), now = m_services.clock->now(), password = profile.password] {
        return catalog::decodeUsable(text, now, password);
    };
    std::optional<catalog::Catalog> cached = co_await worker::run(std::move(decode));
    if (!ticket.isCurrent() || !cached)
        co_return false;
    // Filled by position, so the order must match the members of CatalogUpdate. All six parts are
    // given, so even an empty cached list replaces the one shown, unlike the network updates that
    // carry a single list.
    CatalogUpdate update { std::move(cached->liveCategories), std::move(cached->movieCategories),
        std::move(cached->seriesCategories), std::move(cached->liveChannels), std::move(cached->movies),
        std::move(cached->series) };
    CatalogUpdateIndexes indexes = co_await indexOffThread(update, m_movieGenreCache, m_seriesGenreCache);
    // A current ticket also says the shell still exists.
    if (!ticket.isCurrent())
        co_return false;
    co_await m_framePacer.betweenFrames();
    if (!ticket.isCurrent())
        co_return false;
    resetProfileScopedState();
    applyCatalogUpdate(std::move(update), std::move(indexes));
    // Comes after the reset, in the same order as the network path, where the account is also
    // stored after it.
    restoreAccountInfo(profile);
    setStatusMessage(QStringLiteral("Catalogo caricato dalla cache (%1 canali, %2 film, %3 serie).")
                         .arg(m_liveChannels.size())
                         .arg(m_movies.size())
                         .arg(m_series.size()));
    co_return true;
}

} // namespace korvu
