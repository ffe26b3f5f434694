#pragma once

#include "app/app_section.h"
#include "app/catalog_filters.h"
#include "app/catalog_update.h"
#include "app/category_list_model.h"
#include "app/download_manager.h"
#include "app/frame_pacer.h"
#include "app/fullscreen_player_controller.h"
#include "app/guide_view.h"
#include "app/logical_key.h"
#include "app/media_open_options.h"
#include "app/playback_position_source.h"
#include "app/playback_progress.h"
#include "app/player_position.h"
#include "app/playlist_presets.h"
#include "app/profile_generation.h"
#include "app/profile_list_model.h"
#include "app/record_list_model.h"
#include "app/searched_lists.h"
#include "app/text_field_state.h"
#include "app/throttled_printer.h"
#include "app/tv_home_hero.h"
#include "domain/catalog_records.h"
#include "domain/epg_programme.h"
#include "domain/title_details.h"
#include "domain/xtream_client.h"
#include "domain/xtream_profile.h"
#include "platform/clock.h"
#include "platform/mpv_player.h"
#include "platform/preferences_store.h"
#include "platform/secret_store.h"
#include "platform/window_control.h"

#include <QHash>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSizeF>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;
class ShellPlaybackTest;
class FullscreenPlayerTest;

namespace korvu {

// Everything the shell needs from outside; tests hand in their own.
struct ShellServices
{
    std::shared_ptr<PreferencesStore> store;
    std::shared_ptr<SecretStore> secrets;
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    PlaylistPresets presets;
    // Tests and benchmarks play without picture and sound.
    MpvPlayer::Output playerOutput = MpvPlayer::Output::Render;
    std::shared_ptr<WindowControl> window = std::make_shared<QtWindowControl>();
    // Where console trace lines go.
    ThrottledPrinter::Sink consoleSink = printConsoleLine;
};

class KeyRouter;

// The one controller of the application: it owns all state, every operation
// the screens call, storage and provider access. Screens are pure views of its
// properties. It runs on the UI thread; asynchronous operations are coroutines
// that re-check the shell after every wait (see `alive` guards).
class KorvuNativeShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int section READ sectionIndex NOTIFY sectionChanged)
    Q_PROPERTY(int menuSection READ menuSectionIndex NOTIFY menuSectionChanged)
    Q_PROPERTY(bool menuMode READ menuMode NOTIFY menuModeChanged)
    Q_PROPERTY(int selectionIndex READ selectionIndex NOTIFY selectionIndexChanged)
    Q_PROPERTY(bool tvShell READ tvShell NOTIFY tvShellChanged)
    // Keys and focus (shell_navigation.cpp; key_router, remote_menu and
    // content_selection hold the key maps).
    Q_PROPERTY(bool searchFieldActive READ searchFieldActive NOTIFY searchStateChanged)
    Q_PROPERTY(bool searchButtonHighlighted READ searchButtonHighlighted NOTIFY searchStateChanged)
    Q_PROPERTY(bool searchEditing READ searchEditing NOTIFY searchStateChanged)
    Q_PROPERTY(bool remotePassthrough READ remotePassthrough NOTIFY remotePassthroughChanged)
    Q_PROPERTY(bool movieBrowseFavoriteFocused READ movieBrowseFavoriteFocused NOTIFY movieBrowseFavoriteFocusedChanged)
    // The window's size, told by the window; the layout rules and the grid
    // column count follow it.
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY screenSizeChanged)
    Q_PROPERTY(bool compactLayout READ compactLayout NOTIFY screenSizeChanged)
    Q_PROPERTY(int catalogGridColumns READ catalogGridColumns NOTIFY screenSizeChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(bool catalogLoading READ catalogLoading NOTIFY catalogLoadingChanged)
    Q_PROPERTY(bool guideLoading READ guideLoading NOTIFY guideLoadingChanged)
    Q_PROPERTY(bool episodesLoading READ episodesLoading NOTIFY episodesLoadingChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(QString nowPlayingTitle READ nowPlayingTitle NOTIFY nowPlayingTitleChanged)
    Q_PROPERTY(double playbackRate READ playbackRate NOTIFY playbackRateChanged)

    Q_PROPERTY(korvu::ProfileListModel *profiles READ profileModel CONSTANT)
    Q_PROPERTY(bool hasActiveProfile READ hasActiveProfile NOTIFY activeProfileChanged)
    Q_PROPERTY(QString activeProfileTitle READ activeProfileTitle NOTIFY activeProfileChanged)
    Q_PROPERTY(QString accountExpiryText READ accountExpiryText NOTIFY accountInfoChanged)

    // Browse lists, refreshed when the catalogue, a category, the search, a
    // sort mode, the user lists or a genre cache change.
    Q_PROPERTY(korvu::RecordListModel *liveList READ liveListModel CONSTANT)
    Q_PROPERTY(korvu::RecordListModel *movieList READ movieListModel CONSTANT)
    Q_PROPERTY(korvu::RecordListModel *seriesList READ seriesListModel CONSTANT)
    Q_PROPERTY(korvu::RecordListModel *favoriteMovieList READ favoriteMovieListModel CONSTANT)
    Q_PROPERTY(korvu::RecordListModel *watchLaterList READ watchLaterListModel CONSTANT)
    Q_PROPERTY(korvu::RecordListModel *recentLiveList READ recentLiveListModel CONSTANT)
    Q_PROPERTY(korvu::RecordListModel *recentMovieList READ recentMovieListModel CONSTANT)
    Q_PROPERTY(korvu::RecordListModel *recentSeriesList READ recentSeriesListModel CONSTANT)
    Q_PROPERTY(korvu::CategoryListModel *liveCategoryList READ liveCategoryListModel CONSTANT)
    Q_PROPERTY(QString liveCategoryId READ liveCategoryId WRITE setLiveCategory NOTIFY browseFiltersChanged)
    Q_PROPERTY(QString movieCategoryId READ movieCategoryId WRITE setMovieCategory NOTIFY browseFiltersChanged)
    Q_PROPERTY(QString seriesCategoryId READ seriesCategoryId WRITE setSeriesCategory NOTIFY browseFiltersChanged)
    Q_PROPERTY(QString movieSort READ movieSort WRITE setMovieSort NOTIFY browseFiltersChanged)
    Q_PROPERTY(QString seriesSort READ seriesSort WRITE setSeriesSort NOTIFY browseFiltersChanged)
    // The first movies of the catalogue, in its order: its newest arrivals.
    Q_PROPERTY(korvu::RecordListModel *recentlyAddedList READ recentlyAddedListModel CONSTANT)
    Q_PROPERTY(korvu::CategoryListModel *movieCategoryList READ movieCategoryListModel CONSTANT)
    Q_PROPERTY(korvu::CategoryListModel *seriesCategoryList READ seriesCategoryListModel CONSTANT)
    // What the poster cards mark: list membership and saved progress (see
    // views::progressMaps); series progress only for the series last played.
    Q_PROPERTY(QVariantList favoriteMovieIds READ favoriteMovieIdList NOTIFY userListsChanged)
    Q_PROPERTY(QVariantList favoriteSeriesIds READ favoriteSeriesIdList NOTIFY userListsChanged)
    Q_PROPERTY(QVariantList watchLaterMovieIds READ watchLaterMovieIdList NOTIFY userListsChanged)
    Q_PROPERTY(QVariantMap movieProgress READ movieProgressMaps NOTIFY playbackProgressChanged)
    Q_PROPERTY(QVariantMap seriesProgress READ seriesProgressMaps NOTIFY playbackProgressChanged)
    // The continue-watching target of the television home (shell_home.cpp).
    Q_PROPERTY(QVariantMap tvHomeHero READ tvHomeHeroMap NOTIFY tvHomeHeroChanged)

    Q_PROPERTY(korvu::TextFieldState *titleField READ titleField CONSTANT)
    Q_PROPERTY(korvu::TextFieldState *serverField READ serverField CONSTANT)
    Q_PROPERTY(korvu::TextFieldState *userField READ userField CONSTANT)
    Q_PROPERTY(korvu::TextFieldState *passField READ passField CONSTANT)
    Q_PROPERTY(korvu::TextFieldState *searchField READ searchField CONSTANT)

    Q_PROPERTY(int liveCount READ liveCount NOTIFY catalogChanged)
    Q_PROPERTY(int movieCount READ movieCount NOTIFY catalogChanged)
    Q_PROPERTY(int seriesCount READ seriesCount NOTIFY catalogChanged)
    Q_PROPERTY(int favoriteMovieCount READ favoriteMovieCount NOTIFY userListsChanged)
    Q_PROPERTY(int watchLaterCount READ watchLaterCount NOTIFY userListsChanged)
    Q_PROPERTY(QString appVersionLine READ appVersionLine CONSTANT)

    // Guide (shell_guide.cpp, shell_channel_guide.cpp). The live screen shows
    // the programmes around now of the selected channel; the guide screen the
    // guide's channels and the selected channel's programmes of the guide day.
    Q_PROPERTY(QVariantList liveProgrammes READ liveProgrammes NOTIFY liveProgrammesChanged)
    Q_PROPERTY(int liveProgrammeMarkedIndex READ liveProgrammeMarkedIndex NOTIFY liveProgrammesChanged)
    Q_PROPERTY(korvu::GuideView *guideView READ guideView CONSTANT)
    Q_PROPERTY(int guideDayOffset READ guideDayOffset NOTIFY guideProgrammesChanged)
    Q_PROPERTY(int selectedProgrammeIndex READ selectedProgrammeIndex NOTIFY selectedProgrammeIndexChanged)
    // Player session (shell_playback.cpp).
    Q_PROPERTY(korvu::MpvPlayer *player READ player CONSTANT)
    // From the start of an open until its first picture, its failure or a
    // close: the player view hides whatever picture the engine still holds.
    Q_PROPERTY(bool mediaOpening READ mediaOpening NOTIFY mediaOpeningChanged)
    // The one video surface once the window has made it, else null.
    Q_PROPERTY(QObject *videoController READ videoController NOTIFY videoControllerChanged)
    Q_PROPERTY(QVariantMap selectedChannel READ selectedChannelMap NOTIFY selectedChannelChanged)
    // Fullscreen player (fullscreen_player_controller.cpp, shell_fullscreen.cpp).
    Q_PROPERTY(bool playerFocusMode READ playerFocusMode NOTIFY playerFocusModeChanged)
    Q_PROPERTY(bool fullscreenChromeVisible READ fullscreenChromeVisible NOTIFY fullscreenChromeVisibleChanged)
    Q_PROPERTY(int vodToolbarIndex READ vodToolbarIndex NOTIFY vodToolbarIndexChanged)
    Q_PROPERTY(bool fullscreenLive READ fullscreenLive NOTIFY fullscreenLiveChanged)
    Q_PROPERTY(bool hasSelectedMovie READ hasSelectedMovie NOTIFY selectedMovieChanged)
    Q_PROPERTY(bool hasSelectedSeries READ hasSelectedSeries NOTIFY selectedSeriesChanged)
    Q_PROPERTY(QString selectedMoviePlot READ selectedMoviePlot NOTIFY selectedMovieChanged)
    Q_PROPERTY(QString selectedMovieGenre READ selectedMovieGenre NOTIFY selectedMovieChanged)
    Q_PROPERTY(QString selectedSeriesPlot READ selectedSeriesPlot NOTIFY selectedSeriesChanged)
    Q_PROPERTY(QString selectedSeriesGenre READ selectedSeriesGenre NOTIFY selectedSeriesChanged)
    Q_PROPERTY(QString previewPlot READ previewPlot NOTIFY previewChanged)
    // Detail screens (shell_details.cpp).
    Q_PROPERTY(QVariantMap selectedMovie READ selectedMovieMap NOTIFY selectedMovieChanged)
    Q_PROPERTY(QVariantMap selectedMovieProgress READ selectedMovieProgress NOTIFY movieDetailStateChanged)
    Q_PROPERTY(bool selectedMovieFavorite READ selectedMovieFavorite NOTIFY movieDetailStateChanged)
    Q_PROPERTY(QVariantMap selectedSeries READ selectedSeriesMap NOTIFY selectedSeriesChanged)
    Q_PROPERTY(QVariantList episodeList READ episodeList NOTIFY seriesDetailStateChanged)
    Q_PROPERTY(bool selectedSeriesCanResume READ selectedSeriesCanResume NOTIFY seriesDetailStateChanged)
    // Download tasks of this run (shell_downloads.cpp).
    Q_PROPERTY(korvu::DownloadListModel *downloads READ downloadListModel CONSTANT)
    Q_PROPERTY(bool previewLoading READ previewLoading NOTIFY previewChanged)

public:
    KorvuNativeShell(ShellServices services, bool tvShell, QObject *parent = nullptr);
    ~KorvuNativeShell() override;

    // The instance QML sees as the `KorvuNativeShell` singleton; set before
    // the first QML file that uses it is loaded.
    static void setQmlInstance(KorvuNativeShell *shell);
    static KorvuNativeShell *create(QQmlEngine *, QJSEngine *);

    // Read by views and tests.
    AppSection section() const { return m_section; }
    AppSection menuSection() const { return m_menuSection; }
    int sectionIndex() const { return static_cast<int>(m_section); }
    int menuSectionIndex() const { return static_cast<int>(m_menuSection); }
    bool menuMode() const { return m_menuMode; }
    int selectionIndex() const { return m_selectionIndex; }
    bool tvShell() const { return m_tvShell; }
    QString statusMessage() const { return m_statusMessage; }
    bool catalogLoading() const { return m_catalogLoading; }
    bool guideLoading() const { return m_guideLoading; }
    bool episodesLoading() const { return m_episodesLoading; }
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);
    QString nowPlayingTitle() const { return m_nowPlayingTitle; }
    double playbackRate() const { return m_playbackRate; }

    const QList<XtreamProfile> &profiles() const { return m_profiles; }
    const std::optional<XtreamProfile> &activeProfile() const { return m_activeProfile; }
    ProfileListModel *profileModel() { return &m_profileModel; }
    bool hasActiveProfile() const { return m_activeProfile.has_value(); }
    QString activeProfileTitle() const { return m_activeProfile ? m_activeProfile->title.trimmed() : QString(); }
    QString accountExpiryText() const;

    TextFieldState *titleField() { return &m_titleController; }
    TextFieldState *serverField() { return &m_serverController; }
    TextFieldState *userField() { return &m_userController; }
    TextFieldState *passField() { return &m_passController; }
    TextFieldState *searchField() { return &m_searchController; }

    int liveCount() const { return static_cast<int>(m_liveChannels.size()); }
    int movieCount() const { return static_cast<int>(m_movies.size()); }
    int seriesCount() const { return static_cast<int>(m_series.size()); }
    int favoriteMovieCount() const { return static_cast<int>(m_favoriteMovieIds.size()); }
    int watchLaterCount() const { return static_cast<int>(m_watchLaterMovieIds.size()); }
    static QString appVersionLine();

    PreferencesStore &store() { return *m_services.store; }

    // Keys, sections and focus (shell_navigation.cpp).
    // The key handler of the window's focus target: a key-down no focused
    // control took; true when the shell used it.
    Q_INVOKABLE bool handleShellKey(int qtKey, bool autoRepeat);
    // A key name sent by a host ("up", "down", "left", "right", "select",
    // "back"); every other name is ignored.
    void handleNativeRemoteKey(const QString &name);
    // A message of the host channel; an error text when its arguments are
    // malformed, else none.
    std::optional<QString> handleNativeStorageCall(const QString &method, const QVariant &arguments);
    Q_INVOKABLE void changeSection(int section);
    // Stops playback, leaves fullscreen, switches and starts the section's
    // loads; completes once they are started.
    QCoro::Task<> changeSectionTask(AppSection target);
    Q_INVOKABLE void enterContentMode();
    // Menu mode: keys move the navigation menu.
    Q_INVOKABLE void requestShellFocus();
    Q_INVOKABLE void enterTvSearchEditing();
    QCoro::Task<> exitTvSearchEditing();
    bool searchFieldActive() const { return m_searchFieldActive; }
    bool searchButtonHighlighted() const { return m_searchButtonHighlighted; }
    bool searchEditing() const { return m_searchEditing; }
    bool remotePassthrough() const { return m_remotePassthrough; }
    bool movieBrowseFavoriteFocused() const { return m_movieBrowseFavoriteFocused; }
    // True while the focused control is an editable text.
    bool isEditingText() const;
    QSizeF screenSize() const { return m_screenSize.value_or(QSizeF()); }
    void setScreenSize(const QSizeF &size);
    // Compact below a shorter window side of 900, never on television.
    bool compactLayout() const;
    int catalogGridColumns() const;
    double contentViewportWidth() const;
    int tvContentItemCount() const;
    QString tvContentSelectionLabel(int index) const;
    void traceTv(const QString &message);

    // Operations the views call.
    Q_INVOKABLE void saveAndLoadProfile();
    Q_INVOKABLE void selectProfile(const QString &profileId);
    Q_INVOKABLE void deleteProfile(const QString &profileId);
    Q_INVOKABLE void clearSearchAndReturnHome();
    Q_INVOKABLE void reloadCatalog();
    Q_INVOKABLE static QString sectionLabel(int section);

    // Awaitable forms of the profile operations, for callers that need to
    // know when they are done.
    QCoro::Task<> saveAndLoadProfileTask();
    QCoro::Task<> selectProfileTask(XtreamProfile profile);
    QCoro::Task<> deleteProfileTask(XtreamProfile profile);
    // Loads the catalogue of `profile` (else the active one) from the 24-hour
    // cache or, when forced or without a usable cache, from the provider. With
    // `checkAccount` (a changed password) the panel is asked first whether it
    // takes the login; a refused one loads nothing and keeps the cache.
    QCoro::Task<> loadCatalog(
        bool forceRefresh, std::optional<XtreamProfile> profile = std::nullopt, bool checkAccount = false);

    const QList<XtreamCategory> &liveCategories() const { return m_liveCategories; }
    const QList<XtreamCategory> &movieCategories() const { return m_movieCategories; }
    const QList<XtreamCategory> &seriesCategories() const { return m_seriesCategories; }
    const QList<LiveChannel> &liveChannels() const { return m_liveChannels; }
    const QList<VodMovie> &movies() const { return m_movies; }
    const QList<SeriesShow> &series() const { return m_series; }
    const std::optional<XtreamAccountInfo> &accountInfo() const { return m_accountInfo; }

    // User lists and viewing histories of the active profile (shell_lists.cpp).
    // Reads the six lists and the playback progress of a profile.
    void loadUserLists(const XtreamProfile &profile);
    Q_INVOKABLE void toggleFavoriteMovie(qint64 movieId);
    Q_INVOKABLE void toggleFavoriteSeries(qint64 seriesId);
    Q_INVOKABLE void toggleWatchLaterMovie(qint64 movieId);
    Q_INVOKABLE bool isFavoriteMovie(qint64 movieId) const { return m_favoriteMovieIds.contains(movieId); }
    Q_INVOKABLE bool isWatchLaterMovie(qint64 movieId) const { return m_watchLaterMovieIds.contains(movieId); }
    QCoro::Task<> recordRecentLiveChannel(qint64 channelId);
    QCoro::Task<> recordRecentMovie(qint64 movieId);
    QCoro::Task<> recordRecentSeries(qint64 seriesId);
    const QSet<qint64> &favoriteMovieIds() const { return m_favoriteMovieIds; }
    const QSet<qint64> &favoriteSeriesIds() const { return m_favoriteSeriesIds; }
    const QSet<qint64> &watchLaterMovieIds() const { return m_watchLaterMovieIds; }
    const QList<qint64> &recentLiveIds() const { return m_recentLiveIds; }
    const QList<qint64> &recentMovieIds() const { return m_recentMovieIds; }
    const QList<qint64> &recentSeriesIds() const { return m_recentSeriesIds; }
    QList<VodMovie> favoriteMovies() const;
    QList<VodMovie> watchLaterMovies() const;
    QList<LiveChannel> recentLiveChannels() const;
    QList<VodMovie> recentMovieHistory() const;
    QList<SeriesShow> recentSeriesHistory() const;
    QVariantList favoriteMovieIdList() const;
    QVariantList favoriteSeriesIdList() const;
    QVariantList watchLaterMovieIdList() const;

    // Browsing (shell_browsing.cpp). The lists read indexes built when
    // catalogChanged is emitted, so every change of the catalogue lists must
    // emit it; genre cache changes must emit genreCachesChanged.
    RecordListModel *liveListModel() { return &m_liveListModel; }
    RecordListModel *movieListModel() { return &m_movieListModel; }
    RecordListModel *seriesListModel() { return &m_seriesListModel; }
    RecordListModel *favoriteMovieListModel() { return &m_favoriteMovieListModel; }
    RecordListModel *watchLaterListModel() { return &m_watchLaterListModel; }
    RecordListModel *recentLiveListModel() { return &m_recentLiveListModel; }
    RecordListModel *recentMovieListModel() { return &m_recentMovieListModel; }
    RecordListModel *recentSeriesListModel() { return &m_recentSeriesListModel; }
    CategoryListModel *liveCategoryListModel() { return &m_liveCategoryListModel; }
    RecordListModel *recentlyAddedListModel() { return &m_recentlyAddedListModel; }
    CategoryListModel *movieCategoryListModel() { return &m_movieCategoryListModel; }
    CategoryListModel *seriesCategoryListModel() { return &m_seriesCategoryListModel; }
    QString liveCategoryId() const { return m_liveCategoryId; }
    QString movieCategoryId() const { return m_movieCategoryId; }
    QString seriesCategoryId() const { return m_seriesCategoryId; }
    QString movieSort() const { return m_movieSort; }
    QString seriesSort() const { return m_seriesSort; }
    Q_INVOKABLE void setLiveCategory(const QString &categoryId);
    Q_INVOKABLE void setMovieCategory(const QString &categoryId);
    Q_INVOKABLE void setSeriesCategory(const QString &categoryId);
    void setMovieSort(const QString &mode);
    void setSeriesSort(const QString &mode);
    Q_INVOKABLE static QString catalogSortLabel(const QString &mode);
    Q_INVOKABLE QString liveCategoryName(const QString &categoryId) const;
    Q_INVOKABLE QString movieCategoryName(const QString &categoryId) const;
    Q_INVOKABLE QString seriesCategoryName(const QString &categoryId) const;
    Q_INVOKABLE QString movieBrowseMeta(qint64 movieId) const;
    Q_INVOKABLE QString seriesBrowseMeta(qint64 seriesId) const;
    QString validLiveCategoryId() const;
    QList<LiveChannel> playableLiveChannels() const;
    // The filtered lists as the browse screens show them, so that a row the
    // user picked is the record read.
    QList<LiveChannel> filteredLive() const;
    QList<VodMovie> filteredMovies() const;
    QList<SeriesShow> filteredSeries() const;
    // The list the television movie browse screen and its selection work on.
    QList<VodMovie> currentMovieBrowseList() const;

    // Playback progress and resume (shell_progress.cpp). The player reports
    // its position through `source`; the shell does not own it.
    void setPlaybackPositionSource(PlaybackPositionSource *source);
    void beginMovieTracking(qint64 movieId);
    void beginEpisodeTracking(qint64 episodeId);
    // Stops the periodic save after one last save.
    void endPlaybackTracking();
    void flushPlaybackProgress();
    void setLastVodMovie(qint64 movieId);
    void setLastVodEpisode(qint64 episodeId, qint64 seriesId);
    QCoro::Task<> saveLastMovieId(qint64 movieId);
    QCoro::Task<> saveLastSeriesId(qint64 seriesId);
    const ProgressMap &movieProgress() const { return m_movieProgress; }
    const ProgressMap &episodeProgress() const { return m_episodeProgress; }
    const std::optional<LastVodPlay> &lastVodPlay() const { return m_lastVodPlay; }
    Q_INVOKABLE bool movieCanResume(qint64 movieId) const;
    Q_INVOKABLE bool episodeCanResume(qint64 episodeId) const;
    Q_INVOKABLE bool seriesCanResume(qint64 seriesId) const;
    std::optional<PlaybackProgress> seriesWatchProgress(qint64 seriesId) const;
    std::optional<qint64> seriesResumeEpisodeId(qint64 seriesId) const;
    QVariantMap movieProgressMaps() const;
    QVariantMap seriesProgressMaps() const;

    // The television home's hero (shell_home.cpp): the target follows the
    // last title played, the saved positions and the viewing histories.
    std::optional<TvHomeHeroTarget> buildTvHomeHeroTarget() const;
    QVariantMap tvHomeHeroMap() const;
    // Runs the action of the current target: plays the movie (resuming),
    // continues the series' episode, or opens the series.
    Q_INVOKABLE void activateTvHomeHero();

    // Guide page of the guide screen (shell_guide.cpp).
    // Loads the guide of the first 80 channels of the guide's category:
    // XMLTV first, then the per-channel listings for channels still thin.
    QCoro::Task<> loadEpgPage(bool force = false);
    Q_INVOKABLE void reloadEpgPage() { loadEpgPage(true); }
    QList<LiveChannel> epgChannels() const;
    // The stored programmes of the channel within the guide day shown.
    QList<EpgProgramme> epgGuideProgrammes(const LiveChannel &channel) const;
    Q_INVOKABLE void setEpgGuideDayOffset(int offset);
    Q_INVOKABLE void setEpgCategory(const QString &categoryId);
    int guideDayOffset() const { return m_guideDayOffset; }
    GuideView *guideView() { return &m_guideView; }
    const QHash<qint64, QList<EpgProgramme>> &guideProgrammes() const { return m_guideProgrammes; }

    // Guide of one channel (shell_channel_guide.cpp).
    QCoro::Task<> loadChannelEpg(LiveChannel channel);
    // The live channel with `streamId` in the catalogue.
    Q_INVOKABLE void loadChannelEpg(qint64 streamId);
    std::optional<EpgProgramme> selectedGuideProgrammeFor(const std::optional<LiveChannel> &channel) const;
    Q_INVOKABLE void previewEpgChannelAt(int index);
    Q_INVOKABLE void moveEpgProgrammeSelection(int step);
    EpgProgramme resolveGuideProgramme(const LiveChannel &channel, const EpgProgramme &programme) const;
    EpgProgramme enrichProgramme(const LiveChannel &channel, const EpgProgramme &programme) const;
    const std::optional<LiveChannel> &selectedGuideChannel() const { return m_selectedChannel; }
    const QList<EpgProgramme> &channelProgrammes() const { return m_channelProgrammes; }
    int selectedProgrammeIndex() const { return m_selectedProgrammeIndex; }
    QVariantList liveProgrammes() const;
    int liveProgrammeMarkedIndex() const;
    // Player session (shell_playback.cpp).
    MpvPlayer *player() const { return m_player.get(); }
    bool mediaOpening() const { return m_mediaOpening; }
    QObject *videoController() const { return m_videoController; }
    // Called by the window once its one video surface exists.
    Q_INVOKABLE void setVideoController(QObject *surface);
    // Called by the main window: results found off the UI thread are swapped
    // in between its frames.
    Q_INVOKABLE void watchFrames(QQuickWindow *window) { m_framePacer.watch(window); }
    FramePacer *framePacer() { return &m_framePacer; }
    const std::optional<LiveChannel> &selectedChannel() const { return m_selectedChannel; }
    QVariantMap selectedChannelMap() const;
    bool fullscreenLive() const { return m_fullscreenLive; }
    int playRequestSerial() const { return m_playRequestSerial; }
    const std::optional<VodMovie> &selectedMovie() const { return m_selectedMovie; }
    bool hasSelectedMovie() const { return m_selectedMovie.has_value(); }
    bool hasSelectedSeries() const { return m_selectedSeries.has_value(); }
    QString selectedMoviePlot() const { return m_selectedMoviePlot; }
    QString selectedMovieGenre() const { return m_selectedMovieGenre; }
    const std::optional<SeriesShow> &selectedSeries() const { return m_selectedSeries; }
    QString selectedSeriesPlot() const { return m_selectedSeriesPlot; }
    QString selectedSeriesGenre() const { return m_selectedSeriesGenre; }
    const QList<SeriesEpisode> &episodes() const { return m_episodes; }
    QString previewPlot() const { return m_previewPlot; }
    bool previewLoading() const { return m_previewLoading; }
    std::optional<qint64> previewItemId() const { return m_previewItemId; }

    // Opens one URL in the player with the request headers of the active
    // profile, after showing "Apertura: " and the title. True when the media
    // is open and, when validation is asked, shows a picture.
    QCoro::Task<bool> openMedia(QString url, QString title, MediaOpenOptions options = {});
    // Completes after the next frame has been drawn, plus a short pause, so
    // that a surface that was just placed has its render context.
    QCoro::Task<> waitForPlayerSurfaceAttach();
    // The live channel with `streamId` in the catalogue.
    Q_INVOKABLE void playLive(qint64 streamId);
    QCoro::Task<> playLive(LiveChannel channel);
    QCoro::Task<> playMovie(VodMovie movie, bool fromStart = false);
    QCoro::Task<> playEpisode(SeriesEpisode episode, bool fromStart = false);
    Q_INVOKABLE void playMovieById(qint64 movieId, bool fromStart = false);
    Q_INVOKABLE void playEpisodeById(qint64 episodeId, bool fromStart = false);
    QCoro::Task<> openMovie(VodMovie movie);
    QCoro::Task<> openSeries(SeriesShow series);
    Q_INVOKABLE void openMovieById(qint64 movieId);
    Q_INVOKABLE void openSeriesById(qint64 seriesId);
    // Opens the series with `seriesId` in the series section and plays its
    // episode `episodeId` from the saved position.
    Q_INVOKABLE void continueSeriesById(qint64 seriesId, qint64 episodeId);
    QCoro::Task<> previewMovieAt(int index);
    QCoro::Task<> previewSeriesAt(int index);
    Q_INVOKABLE void previewLiveChannelAt(int index);
    // Plays a URL or a file URL from outside the catalogue (command line,
    // another start) in the live section's player.
    Q_INVOKABLE void playAddress(const QString &address);
    QCoro::Task<> playAddressTask(QString address);
    QCoro::Task<> closePlayerTask();
    Q_INVOKABLE void closePlayer();
    QCoro::Task<> setRateTask(double rate);
    Q_INVOKABLE void setRate(double rate);
    Q_INVOKABLE void showPictureInPictureUnavailable();

    // Fullscreen player (shell_fullscreen.cpp, forwarding to
    // FullscreenPlayerController).
    bool playerFocusMode() const { return m_fullscreenPlayer.focusMode(); }
    bool fullscreenChromeVisible() const { return m_fullscreenPlayer.chromeVisible(); }
    int vodToolbarIndex() const { return m_fullscreenPlayer.toolbarIndex(); }
    Q_INVOKABLE void togglePlayerFocusMode();
    // The player view's pointer activity in the desktop fullscreen frame.
    Q_INVOKABLE void setFullscreenChromeVisible(bool visible);
    // A key pressed while the player fills the screen; true when used. The
    // shell's key handler sends every key here in player focus mode.
    bool handleFullscreenPlayerKey(int key);
    Q_INVOKABLE void selectAudioTrack(const QString &id);
    Q_INVOKABLE void selectSubtitleTrack(const QString &id);
    Q_INVOKABLE static QString trackLabel(const QVariantMap &track);
    // Plays the live channel `step` (-1 or +1) places from the selected one.
    QCoro::Task<> playAdjacentLiveChannel(int step);

    // The selected title as the detail screens show it (shell_details.cpp).
    // Movie: {id, name, poster, rating, extension, categoryName}; its
    // progress: {fraction, seen, canResume}; series: {id, name, cover,
    // rating, year}; episodes in season order: {id, title, season,
    // displaySeason, episodeNum, duration, extension, fraction, seen}.
    QVariantMap selectedMovieMap() const;
    QVariantMap selectedMovieProgress() const;
    bool selectedMovieFavorite() const;
    QVariantMap selectedSeriesMap() const;
    bool selectedSeriesCanResume() const;
    QVariantList episodeList() const;
    // Back from a detail screen; the television browse screen previews its
    // selection again.
    Q_INVOKABLE void closeMovieDetail();
    Q_INVOKABLE void closeSeriesDetail();
    // Plays the selected series' last episode from where it stopped.
    Q_INVOKABLE void continueSelectedSeries();

    // Playing a chosen programme (shell_replay.cpp): live when on air, else
    // from the channel's catch-up archive.
    QCoro::Task<> playProgramme(LiveChannel channel, EpgProgramme programme);
    // Plays the programme at `index` of liveProgrammes on the selected channel.
    Q_INVOKABLE void playProgrammeAt(int index);
    QCoro::Task<> openLiveProgrammeFromGuide(LiveChannel channel, EpgProgramme programme);
    // Opens the programme at `index` of the selected channel's guide day.
    Q_INVOKABLE void openGuideProgrammeAt(int index);

    // Downloads (shell_downloads.cpp; the work is the download manager's).
    DownloadListModel *downloadListModel() { return m_downloads.model(); }
    const DownloadManager &downloadManager() const { return m_downloads; }
    QCoro::Task<> downloadMovie(VodMovie movie, std::optional<QString> urlOverride = std::nullopt);
    QCoro::Task<> downloadSeries(SeriesShow series);
    // The catalogue's movie or series with that id.
    Q_INVOKABLE void downloadMovie(qint64 movieId);
    Q_INVOKABLE void downloadSeries(qint64 seriesId);
    // Shows where the task of that id saved its file.
    Q_INVOKABLE void openDownloadedFile(qint64 itemId);
    // A "downloadProgress" message of the host; false when its arguments are
    // malformed, which the channel reports back as a failed call.
    bool handleDownloadProgressMessage(const QVariant &arguments);

Q_SIGNALS:
    void sectionChanged();
    void menuSectionChanged();
    void menuModeChanged();
    void selectionIndexChanged();
    void tvShellChanged();
    void statusMessageChanged();
    void catalogLoadingChanged();
    void guideLoadingChanged();
    void episodesLoadingChanged();
    void searchQueryChanged();
    void nowPlayingTitleChanged();
    void playbackRateChanged();
    void activeProfileChanged();
    void accountInfoChanged();
    void catalogChanged();
    void userListsChanged();
    void playbackProgressChanged();
    void browseFiltersChanged();
    void genreCachesChanged();
    void liveProgrammesChanged();
    void guideProgrammesChanged();
    void selectedProgrammeIndexChanged();
    // Emitted once the start-up restore has ended, whatever its outcome.
    void restoreFinished();
    void videoControllerChanged();
    void mediaOpeningChanged();
    void selectedChannelChanged();
    void playerFocusModeChanged();
    void fullscreenChromeVisibleChanged();
    void vodToolbarIndexChanged();
    void fullscreenLiveChanged();
    void selectedMovieChanged();
    void selectedSeriesChanged();
    void episodesChanged();
    void previewChanged();
    void movieDetailStateChanged();
    void seriesDetailStateChanged();
    void tvHomeHeroChanged();
    void searchStateChanged();
    void remotePassthroughChanged();
    void movieBrowseFavoriteFocusedChanged();
    void screenSizeChanged();
    // Focus requests the window carries out: the shell's own focus target
    // (menu mode), the first control of the content area (after the next
    // frame), the search field, a field of the settings form (0 list name,
    // 1 server, 2 user, 3 password), and the full-screen television window.
    void shellFocusRequested();
    void contentFocusRequested();
    void searchFocusRequested();
    void settingsFieldFocusRequested(int field);
    void tvChromeRequested();

private:
    friend class ::ShellPlaybackTest;
    friend class ::FullscreenPlayerTest;
    friend class FullscreenPlayerController;
    friend class KeyRouter;
    friend class RemoteMenu;
    friend class ContentSelection;

    template<typename T, typename Signal> void assign(T &field, const T &value, Signal changed)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT(this->*changed)();
    }
    void setStatusMessage(const QString &text)
    {
        assign(m_statusMessage, text, &KorvuNativeShell::statusMessageChanged);
    }
    void setSection(AppSection section);
    void setMenuSection(AppSection section) { assign(m_menuSection, section, &KorvuNativeShell::menuSectionChanged); }
    void setMenuMode(bool on) { assign(m_menuMode, on, &KorvuNativeShell::menuModeChanged); }
    void setSelectionIndex(int index) { assign(m_selectionIndex, index, &KorvuNativeShell::selectionIndexChanged); }
    void setProfiles(const QList<XtreamProfile> &profiles, const std::optional<XtreamProfile> &active);
    void setSearchFieldActive(bool on);
    void setSearchButtonHighlighted(bool on);
    void setSearchEditing(bool on);
    void setMovieBrowseFavoriteFocused(bool on);
    void clearSelectedMovie();
    void clearSelectedSeries();
    void focusFirstContentControl() { Q_EMIT contentFocusRequested(); }
    // Keeps the host's key delivery in step with the mode: keys arrive as
    // ordinary keys in content mode and while text is typed, over the host
    // channel in menu mode.
    void syncRemotePassthrough();
    void onGlobalFocusChanged();
    QCoro::Task<> applyAndroidTvChrome();
    QCoro::Task<> enterMovieBrowse();
    QCoro::Task<> enterSeriesBrowse();
    QCoro::Task<> enterTvSearchEditingTask();

    QCoro::Task<> restoreState();
    // Reads the single-profile key and, when it holds a profile, makes it the
    // only one. Throws on a value that is not a JSON object.
    QCoro::Task<QList<XtreamProfile>> migrateSingleProfile();
    XtreamProfile readProfileFromForm() const;
    void applyPlaylistPresetFromTitle();
    void resetSettingsForm();
    // When the server field holds a full panel link, puts its base there,
    // fills the empty user and password fields from it and says so; true then.
    bool applyPanelLinkToForm();
    // Fills the form with a saved profile whose password is missing and
    // opens the settings, asking for it.
    void askForPassword(const XtreamProfile &profile);
    void resetProfileScopedState();

    void setCatalogLoading(bool loading);
    void showHomeForLoad();
    XtreamClient clientFor(const XtreamProfile &profile);
    QCoro::Task<> loadCategories(XtreamClient client, ProfileGeneration::Ticket ticket);
    // Fetches the lists a restored cache lacks (a list whose step failed was
    // cached empty) and stores the completed cache.
    QCoro::Task<> loadMissingCatalogParts(XtreamProfile profile);
    QCoro::Task<> storeCatalogCache(XtreamProfile profile);
    // Shows and keeps the account the panel reported for `profile`, under a
    // key of its own beside the catalogue cache; the restore reads it back.
    void storeAccountInfo(const XtreamProfile &profile, const XtreamAccountInfo &account);
    void restoreAccountInfo(const XtreamProfile &profile);
    // Asks the panel whether it takes the login of `profile`: true, with the
    // reason in the status line, when it refuses it. A panel that cannot be
    // asked refuses nothing.
    QCoro::Task<bool> accountRefused(XtreamProfile profile);
    QCoro::Task<bool> restoreCatalogCache(XtreamProfile profile);
    QCoro::Task<> persistUserLists();
    QCoro::Task<> recordRecent(
        QList<qint64> KorvuNativeShell::*history, QString (*keyOf)(const XtreamProfile &), qint64 id);
    void loadPlaybackProgress(const XtreamProfile &profile);
    qint64 currentPlaybackPositionMs() const;
    qint64 currentPlaybackDurationMs() const;
    void beginPlaybackTracking(std::optional<qint64> movieId, std::optional<qint64> episodeId);
    void stopProgressTimer();
    void saveProgress(ProgressMap &map, const QString &key, qint64 id, const PlaybackProgress &saved);
    void setLastVodPlay(const LastVodPlay &play);
    void connectBrowseLists();
    DownloadManager::ShellHooks downloadHooks();

    // Player session (shell_playback.cpp).
    // Every play request (live, replay, movie, episode, close) starts here:
    // the tracked title gets its last save, and any open of an older request
    // is cancelled silently (neither failed nor retried). The request's serial.
    int beginPlayRequest();
    void subscribeToPlayer();
    void releasePlayer();
    QCoro::Task<bool> openMediaKitMedia(QString url, MediaOpenOptions options);
    QCoro::Task<bool> waitForMediaKitVideoFrame(std::chrono::milliseconds timeout);
    bool playerShowsPicture() const;
    QCoro::Task<bool> openVodMedia(QStringList candidates, QString title, std::optional<qint64> startAtMs);
    std::optional<qint64> resumePosition(const ProgressMap &saved, qint64 id, bool fromStart) const;
    QCoro::Task<> stopPlayerQuietly();
    void setSelectedChannel(const std::optional<LiveChannel> &channel);
    void setChannelProgrammes(QList<EpgProgramme> programmes);
    void setFullscreenLive(bool on);
    void setNowPlayingTitle(const QString &title);
    void setMediaOpening(bool opening) { assign(m_mediaOpening, opening, &KorvuNativeShell::mediaOpeningChanged); }
    void setPlayerFocusMode(bool on);
    void setPreview(std::optional<qint64> itemId, const QString &plot, bool loading);
    // Shows the plot of the title at `index` of `list` (clamped) in the
    // preview, from the cache or fetched; a newer preview wins.
    template<typename Record, typename Detail>
    QCoro::Task<> previewDetailAt(QList<Record> list, int index, const QHash<qint64, QString> *plotCache,
        QCoro::Task<Detail> (XtreamClient::*fetch)(const Record &) const,
        void (KorvuNativeShell::*cache)(qint64, const Detail &));
    QCoro::Task<> continueSeries(SeriesShow series, qint64 episodeId);
    void cacheMovieDetail(qint64 movieId, const VodDetailData &detail);
    void cacheSeriesDetail(qint64 seriesId, const SeriesDetailData &detail);
    std::chrono::milliseconds scaled(std::chrono::milliseconds duration) const;
    void rebuildCatalogIndexes();
    // Puts the update's lists and their indexes (see indexOffThread) in place.
    void applyCatalogUpdate(CatalogUpdate update, CatalogUpdateIndexes indexes);
    // Indexes lists fetched from the panel off the UI thread, then applies
    // them; false (nothing applied) when the profile changed meanwhile.
    QCoro::Task<bool> applyOffThread(CatalogUpdate update, ProfileGeneration::Ticket ticket);
    void refreshBrowseLists();
    // The browse lists that depend on the search text, at once.
    void refreshSearchedLists();
    // The same for a new search text, filtered on the pool so that typing
    // over a big catalogue never stops the window; a search overtaken by a
    // newer text or by a refresh is not shown.
    void searchInBackground();
    QCoro::Task<> runBackgroundSearches();
    browse::SearchInputs searchInputs() const;
    void showSearchedLists(const browse::SearchedLists &lists);
    void setGuideLoading(bool loading) { assign(m_guideLoading, loading, &KorvuNativeShell::guideLoadingChanged); }
    void setSelectedProgrammeIndex(int index)
    {
        assign(m_selectedProgrammeIndex, index, &KorvuNativeShell::selectedProgrammeIndexChanged);
    }
    void setGuideDayOffset(int offset);
    // Entering the guide section loads its page and previews its first
    // channel; choosing it again while it is shown reloads the page afresh.
    void enterGuideSection(bool again);
    void refreshGuideView();
    void mergeIntoGuide(qint64 channelId, const QList<EpgProgramme> &programmes);
    // The stored programmes of the channels of `channels`.
    ChannelProgrammes storedProgrammesOf(const ChannelProgrammes &channels) const;
    QCoro::Task<> reloadEpgAfterCategoryChange();
    void storeChannelGuide(
        const LiveChannel &channel, const QList<EpgProgramme> &programmes, const std::optional<QString> &firstError);
    void selectGuideChannel(const LiveChannel &channel);
    // Catch-up addresses of both live containers, ordered for this platform.
    QStringList catchupCandidates(const LiveChannel &channel, const EpgProgramme &programme);
    // The live-or-next position in the channel's day list, 0 when it is empty.
    int defaultProgrammeIndexFor(const LiveChannel &channel) const;
    // The programmes around `now` of the selected channel; empty without one.
    QList<EpgProgramme> liveProgrammeWindow(const QDateTime &now) const;

    ShellServices m_services;
    FullscreenPlayerController m_fullscreenPlayer;
    QNetworkAccessManager m_network;
    std::unique_ptr<MpvPlayer> m_player;
    PlayerPosition m_playerPosition;
    QPointer<QObject> m_videoController;
    QList<QMetaObject::Connection> m_subscriptions;

    // Settings form and search fields.
    TextFieldState m_titleController;
    TextFieldState m_serverController;
    TextFieldState m_userController;
    TextFieldState m_passController;
    TextFieldState m_searchController;

    ThrottledPrinter m_tracePrinter;
    std::unique_ptr<KeyRouter> m_keys;
    std::optional<QSizeF> m_screenSize;
    QMetaObject::Connection m_focusListener;

    AppSection m_section = AppSection::home;
    AppSection m_menuSection = AppSection::home;
    bool m_menuMode = false;
    int m_selectionIndex = 0;

    std::optional<XtreamProfile> m_activeProfile;
    QList<XtreamProfile> m_profiles;
    ProfileListModel m_profileModel;
    ProfileGeneration m_profileGeneration;
    std::optional<XtreamAccountInfo> m_accountInfo;

    QList<XtreamCategory> m_liveCategories;
    QList<XtreamCategory> m_movieCategories;
    QList<XtreamCategory> m_seriesCategories;
    QList<LiveChannel> m_liveChannels;
    std::optional<LiveChannel> m_selectedChannel;
    QList<EpgProgramme> m_channelProgrammes;
    QHash<qint64, QList<EpgProgramme>> m_guideProgrammes;
    GuideView m_guideView;
    std::optional<qint64> m_channelGuideLoadingId;
    QList<VodMovie> m_movies;
    std::optional<VodMovie> m_selectedMovie;
    QString m_selectedMoviePlot;
    QString m_selectedMovieGenre;
    QString m_previewPlot;
    bool m_previewLoading = false;
    bool m_movieBrowseFavoriteFocused = false;
    std::optional<qint64> m_previewItemId;
    QHash<qint64, QString> m_moviePlotCache;
    QHash<qint64, QString> m_movieGenreCache;
    QHash<qint64, QString> m_seriesPlotCache;
    QHash<qint64, QString> m_seriesGenreCache;
    QList<SeriesShow> m_series;
    std::optional<SeriesShow> m_selectedSeries;
    QString m_selectedSeriesPlot;
    QString m_selectedSeriesGenre;
    QList<SeriesEpisode> m_episodes;

    QSet<qint64> m_favoriteMovieIds;
    QSet<qint64> m_favoriteSeriesIds;
    QSet<qint64> m_watchLaterMovieIds;
    QList<qint64> m_recentLiveIds;
    QList<qint64> m_recentMovieIds;
    QList<qint64> m_recentSeriesIds;
    ProgressMap m_movieProgress;
    ProgressMap m_episodeProgress;
    std::optional<LastVodPlay> m_lastVodPlay;
    std::optional<qint64> m_trackedMovieId;
    std::optional<qint64> m_trackedEpisodeId;
    QPointer<QTimer> m_progressTimer;
    PlaybackPositionSource *m_positionSource = nullptr;

    browse::ChannelCatalog m_channelCatalog;
    browse::MovieCatalog m_movieCatalog;
    browse::SeriesCatalog m_seriesCatalog;
    // Advanced by every change of what the searched lists show: only the
    // search of the newest serial is shown.
    quint64 m_searchSerial = 0;
    quint64 m_shownSearchSerial = 0;
    bool m_searchRunning = false;
    FramePacer m_framePacer;
    RecordModel<LiveChannel> m_liveListModel;
    RecordModel<VodMovie> m_movieListModel;
    RecordModel<SeriesShow> m_seriesListModel;
    RecordModel<VodMovie> m_favoriteMovieListModel;
    RecordModel<VodMovie> m_watchLaterListModel;
    RecordModel<LiveChannel> m_recentLiveListModel;
    RecordModel<VodMovie> m_recentMovieListModel;
    RecordModel<SeriesShow> m_recentSeriesListModel;
    CategoryListModel m_liveCategoryListModel;
    RecordModel<VodMovie> m_recentlyAddedListModel;
    CategoryListModel m_movieCategoryListModel;
    CategoryListModel m_seriesCategoryListModel;
    DownloadManager m_downloads;

    QString m_liveCategoryId;
    QString m_movieCategoryId;
    QString m_seriesCategoryId;
    QString m_movieSort = QStringLiteral("default");
    QString m_seriesSort = QStringLiteral("default");
    QString m_statusMessage = QStringLiteral("Pronto");
    QString m_searchQuery;
    QString m_nowPlayingTitle = QStringLiteral("Scegli qualcosa da guardare.");
    double m_playbackRate = 1.0;
    bool m_catalogLoading = false;
    bool m_episodesLoading = false;
    bool m_guideLoading = false;
    bool m_mediaOpening = false;
    bool m_tvShell = false;
    bool m_fullscreenLive = false;
    bool m_searchFieldActive = false;
    bool m_searchButtonHighlighted = false;
    bool m_searchEditing = false;
    bool m_remotePassthrough = false;
    int m_selectedProgrammeIndex = 0;
    int m_guideDayOffset = 0;
    int m_guideLoadSerial = 0;
    int m_playRequestSerial = 0;
};

// Set once a television (remote-control) shell has been detected; never reset.
extern bool korvuTvShellActive;

} // namespace korvu
