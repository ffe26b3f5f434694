// Sections, modes and focus: the shell side of keys. The key maps themselves
// are in key_router, remote_menu and content_selection.
#include "app/key_router.h"
#include "app/korvu_native_shell.h"

#include <QGuiApplication>

namespace korvu {

namespace {

const QString idleTitle = QStringLiteral("Scegli qualcosa da guardare.");

// The position of the record with `id` in `list`; 0 without an id or when it
// is not there.
template<typename Record> int positionOf(const QList<Record> &list, std::optional<qint64> id)
{
    if (!id)
        return 0;
    // A missing id also ends at 0, so the result does not tell a match on the first row from a
    // miss. With an empty list 0 is no valid index: enterMovieBrowse returns before it gets here,
    // and enterSeriesBrowse leaves that check to previewDetailAt.
    const auto found = std::find_if(list.cbegin(), list.cend(), [&](const Record &record) { return record.id == *id; });
    return found != list.cend() ? static_cast<int>(found - list.cbegin()) : 0;
}

bool isTextEditor(const QObject *object)
{
    // Matched by class name because these Qt Quick types are not public API; inherits also accepts
    // types derived from them. A null object, meaning nothing has the focus, gives false.
    return object && (object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit"));
}

} // namespace

bool KorvuNativeShell::handleShellKey(int qtKey, bool autoRepeat)
{
    return m_keys->handleShellKey(qtKey, autoRepeat);
}

void KorvuNativeShell::handleNativeRemoteKey(const QString &name)
{
    m_keys->handleNativeRemoteKey(name);
}

// The result is an error text; nullopt means that there is nothing to complain about, and that is
// also the answer to a method not handled here.
std::optional<QString> KorvuNativeShell::handleNativeStorageCall(const QString &method, const QVariant &arguments)
{
    if (method == QLatin1String("remoteKey")) {
        // Arguments that are not a map become an empty one, so the key router then gets an empty
        // name instead of the caller getting an error.
        const QVariantMap map = arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap();
        handleNativeRemoteKey(map.value(QStringLiteral("key")).toString());
        return std::nullopt;
    }
    if (method != QLatin1String("downloadProgress"))
        return std::nullopt;
    if (arguments.typeId() != QMetaType::QVariantMap)
        return QStringLiteral("downloadProgress expects a map");
    const QVariantMap map = arguments.toMap();
    // canConvert alone would also let text and booleans through, since both convert to double. So
    // 42 and 0.5 pass, while "42" and true are refused by their type.
    const auto isNumber = [](const QVariant &value) {
        return value.isValid() && QMetaType::canConvert(value.metaType(), QMetaType::fromType<double>())
            && value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Bool;
    };
    for (const QString &name : { QStringLiteral("movieId"), QStringLiteral("progress") }) {
        const QVariant member = map.value(name);
        // Only a member that is present can be wrong: a map with just a movieId of 7 passes, one
        // with a movieId of "7" returns the error.
        if (member.isValid() && !isNumber(member))
            return QStringLiteral("movieId and progress must be numbers");
    }
    return std::nullopt;
}

void KorvuNativeShell::changeSection(int section)
{
    // Keeps the cast below within the enum. The upper bound takes settings as the highest section,
    // so a section added after it would be ignored here.
    if (section < 0 || section > static_cast<int>(AppSection::settings))
        return;
    changeSectionTask(static_cast<AppSection>(section));
}

QCoro::Task<> KorvuNativeShell::changeSectionTask(AppSection target)
{
    // The stop below suspends this coroutine and the shell may be destroyed meanwhile; no member
    // may be touched after it until this pointer has been checked.
    QPointer<KorvuNativeShell> alive(this);
    // Comes before the test for the current section, so choosing settings again while they are
    // open also resets the form.
    if (target == AppSection::settings)
        resetSettingsForm();
    // Choosing the section that is already open only moves from the menu to the content: playback,
    // selection and preview stay. The guide gets true in this case and false when it is really
    // entered.
    if (target == m_section) {
        enterContentMode();
        if (target == AppSection::epg)
            enterGuideSection(true);
        co_return;
    }
    if (!m_tvShell && m_menuMode)
        setMenuMode(false);
    // Tracking ends while the player still holds its media; after the stop there would be no
    // position left to go by.
    endPlaybackTracking();
    if (m_player && m_player->hasMedia()) {
        co_await stopPlayerQuietly();
        if (!alive)
            co_return;
    }
    if (playerFocusMode())
        setPlayerFocusMode(false);

    // Nothing suspends between here and the entry steps, so the new section and the cleared
    // selection change together. The section has to come first, because enterMovieBrowse reads it
    // to choose its starting row.
    setSection(target);
    setMenuSection(target);
    setMenuMode(false);
    setSelectionIndex(0);
    clearSelectedMovie();
    // Dropping the previewed id also makes a detail request still under way miss its match in
    // previewDetailAt: its answer then fills the cache but no longer shows.
    setPreview(std::nullopt, QString(), false);
    setMovieBrowseFavoriteFocused(false);
    // Entering the series section keeps an open series.
    if (target != AppSection::series)
        clearSelectedSeries();
    setNowPlayingTitle(idleTitle);

    // The entry steps may replace the index 0 set above. The movie and series ones are started,
    // not awaited: they set their index before they first suspend, so the focus call below finds
    // it while the detail is still loading.
    if (target == AppSection::live)
        previewLiveChannelAt(0);
    else if (target == AppSection::epg)
        enterGuideSection(false);
    else if (m_tvShell && (target == AppSection::movies || target == AppSection::favorites))
        enterMovieBrowse();
    else if (m_tvShell && target == AppSection::series)
        enterSeriesBrowse();
    focusFirstContentControl();
    syncRemotePassthrough();
}

void KorvuNativeShell::clearSelectedMovie()
{
    // The signal is sent only if there was something to clear.
    if (!m_selectedMovie && m_selectedMoviePlot.isEmpty() && m_selectedMovieGenre.isEmpty())
        return;
    m_selectedMovie.reset();
    m_selectedMoviePlot.clear();
    m_selectedMovieGenre.clear();
    Q_EMIT selectedMovieChanged();
}

void KorvuNativeShell::clearSelectedSeries()
{
    // Selection and episodes are tested apart, so each signal is sent only when its own data
    // really goes away.
    if (m_selectedSeries || !m_selectedSeriesPlot.isEmpty() || !m_selectedSeriesGenre.isEmpty()) {
        m_selectedSeries.reset();
        m_selectedSeriesPlot.clear();
        m_selectedSeriesGenre.clear();
        Q_EMIT selectedSeriesChanged();
    }
    if (!m_episodes.isEmpty()) {
        m_episodes.clear();
        Q_EMIT episodesChanged();
    }
}

void KorvuNativeShell::enterContentMode()
{
    // The menu has to be closed before the sync, which reads the menu mode.
    setMenuMode(false);
    syncRemotePassthrough();
    focusFirstContentControl();
}

void KorvuNativeShell::requestShellFocus()
{
    // Search editing has to end first, because it would keep the remote passthrough on even with
    // the menu open. With it gone and the menu mode set, only a focused text editor still does so.
    exitTvSearchEditing();
    setMenuMode(true);
    Q_EMIT shellFocusRequested();
    syncRemotePassthrough();
}

QCoro::Task<> KorvuNativeShell::enterMovieBrowse()
{
    const QList<VodMovie> list = currentMovieBrowseList();
    if (list.isEmpty())
        co_return;
    // The last opened movie is looked up in the catalogue only, not among
    // the favourites.
    const int index
        = m_section == AppSection::movies ? positionOf(list, m_services.store->integer(progress::lastMovieIdKey)) : 0;
    setSelectionIndex(index);
    co_await previewMovieAt(index);
}

QCoro::Task<> KorvuNativeShell::enterSeriesBrowse()
{
    // An empty list needs no test here: the position is then 0 and the preview returns without
    // doing anything.
    const int index = positionOf(filteredSeries(), m_services.store->integer(progress::lastSeriesIdKey));
    setSelectionIndex(index);
    co_await previewSeriesAt(index);
}

void KorvuNativeShell::enterTvSearchEditing()
{
    enterTvSearchEditingTask();
}

QCoro::Task<> KorvuNativeShell::enterTvSearchEditingTask()
{
    // Outside the television shell there is no editing state to enter; the field only gets the
    // focus.
    if (!m_tvShell) {
        Q_EMIT searchFocusRequested();
        setStatusMessage(QStringLiteral("Cerca: inserisci testo e premi invio."));
        co_return;
    }
    setSearchEditing(true);
    setSearchFieldActive(true);
    setSearchButtonHighlighted(false);
    setStatusMessage(QStringLiteral("Cerca: usa la tastiera del telecomando e premi invio."));
    syncRemotePassthrough();
    Q_EMIT searchFocusRequested();
}

QCoro::Task<> KorvuNativeShell::exitTvSearchEditing()
{
    // Lets callers end the editing without asking first: when none is under way, no focus request
    // goes out.
    if (!m_searchEditing)
        co_return;
    setSearchEditing(false);
    syncRemotePassthrough();
    Q_EMIT shellFocusRequested();
}

void KorvuNativeShell::clearSearchAndReturnHome()
{
    exitTvSearchEditing();
    m_searchController.setText(QString());
    setSearchQuery(QString());
    // Sets the section directly instead of going through changeSectionTask, so neither the player
    // nor the preview is touched on this way home.
    setSection(AppSection::home);
    setMenuSection(AppSection::home);
    setMenuMode(false);
    setSearchFieldActive(false);
    setSearchButtonHighlighted(false);
    setSelectionIndex(0);
    setStatusMessage(QStringLiteral("Home"));
}

bool KorvuNativeShell::isEditingText() const
{
    // The focus object exists only in a GUI application; under a plain QCoreApplication, or with
    // none at all, the cast gives null and the answer is false.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && isTextEditor(QGuiApplication::focusObject());
}

void KorvuNativeShell::syncRemotePassthrough()
{
    if (!m_tvShell)
        return;
    // On the television the passthrough is off only while the menu is open and no text is being
    // edited.
    const bool wanted = m_searchEditing || isEditingText() || !m_menuMode;
    assign(m_remotePassthrough, wanted, &KorvuNativeShell::remotePassthroughChanged);
}

void KorvuNativeShell::onGlobalFocusChanged()
{
    if (m_tvShell)
        syncRemotePassthrough();
}

QCoro::Task<> KorvuNativeShell::applyAndroidTvChrome()
{
    // Has to be set before the sync below, which does nothing outside the television shell.
    assign(m_tvShell, true, &KorvuNativeShell::tvShellChanged);
    korvuTvShellActive = true;
    // On this platform the television presentation fills the screen; the
    // window does it when asked, and again when it first appears.
    Q_EMIT tvChromeRequested();
    syncRemotePassthrough();
    co_return;
}

void KorvuNativeShell::setSearchFieldActive(bool on)
{
    assign(m_searchFieldActive, on, &KorvuNativeShell::searchStateChanged);
}

void KorvuNativeShell::setSearchButtonHighlighted(bool on)
{
    assign(m_searchButtonHighlighted, on, &KorvuNativeShell::searchStateChanged);
}

void KorvuNativeShell::setSearchEditing(bool on)
{
    assign(m_searchEditing, on, &KorvuNativeShell::searchStateChanged);
}

void KorvuNativeShell::setMovieBrowseFavoriteFocused(bool on)
{
    assign(m_movieBrowseFavoriteFocused, on, &KorvuNativeShell::movieBrowseFavoriteFocusedChanged);
}

void KorvuNativeShell::setScreenSize(const QSizeF &size)
{
    if (m_screenSize == size)
        return;
    m_screenSize = size;
    Q_EMIT screenSizeChanged();
}

bool KorvuNativeShell::compactLayout() const
{
    if (m_tvShell || korvuTvShellActive)
        return false;
    // Until the window has reported a size, 1280 by 720 stands in, which counts as compact since
    // 720 is below 900. Taking the shorter side makes the answer independent of rotation: 1920 by
    // 1080 is not compact either way round.
    const QSizeF size = m_screenSize.value_or(QSizeF(1280, 720));
    return std::min(size.width(), size.height()) < 900;
}

int KorvuNativeShell::catalogGridColumns() const
{
    return m_keys->content().catalogGridColumns();
}

double KorvuNativeShell::contentViewportWidth() const
{
    return m_keys->content().contentViewportWidth();
}

int KorvuNativeShell::tvContentItemCount() const
{
    return m_keys->content().itemCount();
}

QString KorvuNativeShell::tvContentSelectionLabel(int index) const
{
    return m_keys->content().label(index);
}

void KorvuNativeShell::traceTv(const QString &message)
{
    m_tracePrinter.print(QStringLiteral("[korvu-tv] ") + message);
}

} // namespace korvu
