// Catalogue loading of the shell: the provider fetch with its status texts,
// the 24-hour cache and the top-up of a cache that lacks movies or series.
#include "app/catalog_cache.h"
#include "app/error_text.h"
#include "app/korvu_native_shell.h"
#include "domain/xtream_client.h"
#include "platform/worker_task.h"

namespace korvu {

void KorvuNativeShell::reloadCatalog()
{
    loadCatalog(true);
}

void KorvuNativeShell::setCatalogLoading(bool loading)
{
    assign(m_catalogLoading, loading, &KorvuNativeShell::catalogLoadingChanged);
}

void KorvuNativeShell::showHomeForLoad()
{
    setSection(AppSection::home);
    setMenuSection(AppSection::home);
    setMenuMode(false);
    setSelectionIndex(0);
}

XtreamClient KorvuNativeShell::clientFor(const XtreamProfile &profile)
{
    return XtreamClient(profile, &m_network, m_services.clock);
}

QCoro::Task<> KorvuNativeShell::loadCatalog(bool forceRefresh, std::optional<XtreamProfile> requested)
{
    QPointer<KorvuNativeShell> alive(this);
    const std::optional<XtreamProfile> chosen = requested ? requested : m_activeProfile;
    if (!chosen || !chosen->isComplete())
        co_return;
    const XtreamProfile profile = *chosen;

    showHomeForLoad();
    setCatalogLoading(true);
    setStatusMessage(QStringLiteral("Caricamento lista: ") + profile.displayName() + QStringLiteral("..."));

    if (!forceRefresh) {
        const bool restored = co_await restoreCatalogCache(profile);
        if (!alive)
            co_return;
        if (restored) {
            setCatalogLoading(false);
            if (m_movies.isEmpty() || m_series.isEmpty())
                loadMissingCatalogParts(profile, m_movies.isEmpty(), m_series.isEmpty());
            // The user may have opened the guide while the cache was read.
            if (m_section == AppSection::epg)
                loadEpgPage(true);
            co_return;
        }
    }

    setCatalogLoading(true);
    setStatusMessage(QStringLiteral("Caricamento account..."));
    resetProfileScopedState();
    showHomeForLoad();

    try {
        const XtreamClient client = clientFor(profile);
        const XtreamAccountInfo account = co_await client.accountInfo();
        if (!alive)
            co_return;
        m_accountInfo = account;
        Q_EMIT accountInfoChanged();
        setStatusMessage(QStringLiteral("Account OK. Caricamento Live TV..."));
        loadCategories(client);

        try {
            setStatusMessage(QStringLiteral("Caricamento Live TV..."));
            const QList<LiveChannel> channels = co_await client.liveStreams();
            if (!alive)
                co_return;
            m_liveChannels = channels;
            Q_EMIT catalogChanged();
            setStatusMessage(QStringLiteral("Live TV caricata (%1). Caricamento Film...").arg(channels.size()));
        } catch (const std::exception &error) {
            if (!alive)
                co_return;
            setStatusMessage(QStringLiteral("Live non caricata: ") + errorText(error));
        }

        try {
            setStatusMessage(QStringLiteral("Caricamento Film... Live disponibili: %1").arg(m_liveChannels.size()));
            const QList<VodMovie> movies = co_await client.vodStreams();
            if (!alive)
                co_return;
            m_movies = movies;
            Q_EMIT catalogChanged();
            setStatusMessage(QStringLiteral("Film caricati (%1). Caricamento Serie...").arg(movies.size()));
        } catch (const std::exception &error) {
            if (!alive)
                co_return;
            setStatusMessage(QStringLiteral("Film non caricati: ") + errorText(error)
                + QStringLiteral(". Live: %1").arg(m_liveChannels.size()));
        }

        try {
            setStatusMessage(QStringLiteral("Caricamento Serie... Film disponibili: %1").arg(m_movies.size()));
            const QList<SeriesShow> series = co_await client.seriesStreams();
            if (!alive)
                co_return;
            m_series = series;
            Q_EMIT catalogChanged();
            setStatusMessage(QStringLiteral("Caricati %1 canali, %2 film e %3 serie.")
                                 .arg(m_liveChannels.size())
                                 .arg(m_movies.size())
                                 .arg(m_series.size()));
            co_await storeCatalogCache(profile);
            if (!alive)
                co_return;
        } catch (const std::exception &error) {
            if (!alive)
                co_return;
            setStatusMessage(QStringLiteral("Serie non caricate: ") + errorText(error)
                + QStringLiteral(". Film: %1").arg(m_movies.size()));
        }
    } catch (const std::exception &error) {
        if (!alive)
            co_return;
        setStatusMessage(QStringLiteral("Errore catalogo: ") + errorText(error));
    }
    if (alive)
        setCatalogLoading(false);
}

QCoro::Task<> KorvuNativeShell::loadCategories(XtreamClient client)
{
    QPointer<KorvuNativeShell> alive(this);
    try {
        // All three start before any is awaited, so they run together.
        auto live = client.liveCategories();
        auto movies = client.vodCategories();
        auto series = client.seriesCategories();
        const QList<XtreamCategory> liveCategories = co_await std::move(live);
        const QList<XtreamCategory> movieCategories = co_await std::move(movies);
        const QList<XtreamCategory> seriesCategories = co_await std::move(series);
        if (!alive)
            co_return;
        m_liveCategories = liveCategories;
        m_movieCategories = movieCategories;
        m_seriesCategories = seriesCategories;
        Q_EMIT catalogChanged();
    } catch (const std::exception &error) {
        if (alive)
            setStatusMessage(QStringLiteral("Categorie non caricate: ") + errorText(error));
    }
}

QCoro::Task<> KorvuNativeShell::loadMissingCatalogParts(XtreamProfile profile, bool moviesMissing, bool seriesMissing)
{
    QPointer<KorvuNativeShell> alive(this);
    try {
        const XtreamClient client = clientFor(profile);
        if (moviesMissing) {
            setStatusMessage(QStringLiteral("Caricamento film dal server..."));
            const QList<VodMovie> movies = co_await client.vodStreams();
            if (!alive)
                co_return;
            m_movies = movies;
            Q_EMIT catalogChanged();
            setStatusMessage(QStringLiteral("Film caricati (%1).").arg(movies.size()));
        }
        if (seriesMissing) {
            setStatusMessage(QStringLiteral("Caricamento serie... Film: %1").arg(m_movies.size()));
            const QList<SeriesShow> series = co_await client.seriesStreams();
            if (!alive)
                co_return;
            m_series = series;
            Q_EMIT catalogChanged();
            setStatusMessage(
                QStringLiteral("Catalogo aggiornato: %1 film, %2 serie.").arg(m_movies.size()).arg(m_series.size()));
        }
        co_await storeCatalogCache(profile);
    } catch (const std::exception &error) {
        if (alive)
            setStatusMessage(QStringLiteral("Catalogo incompleto: ") + errorText(error));
    }
}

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

QCoro::Task<bool> KorvuNativeShell::restoreCatalogCache(XtreamProfile profile)
{
    QPointer<KorvuNativeShell> alive(this);
    QByteArray text = m_services.store->utf8Text(catalog::cacheKey(profile.id)).value_or(QByteArray());
    auto decode = [text = std::move(text), now = m_services.clock->now(), password = profile.password] {
        return catalog::decodeUsable(text, now, password);
    };
    std::optional<catalog::Catalog> cached = co_await worker::run(std::move(decode));
    if (!alive || !cached)
        co_return false;
    CatalogUpdate update { std::move(cached->liveCategories), std::move(cached->movieCategories),
        std::move(cached->seriesCategories), std::move(cached->liveChannels), std::move(cached->movies),
        std::move(cached->series) };
    CatalogUpdateIndexes indexes = co_await indexOffThread(update, m_movieGenreCache, m_seriesGenreCache);
    if (!alive)
        co_return false;
    resetProfileScopedState();
    applyCatalogUpdate(std::move(update), std::move(indexes));
    setStatusMessage(QStringLiteral("Catalogo caricato dalla cache (%1 canali, %2 film, %3 serie).")
                         .arg(m_liveChannels.size())
                         .arg(m_movies.size())
                         .arg(m_series.size()));
    co_return true;
}

} // namespace korvu
