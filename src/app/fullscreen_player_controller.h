#pragma once

#include "domain/catalog_records.h"
#include "platform/window_control.h"

#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <memory>

namespace korvu {

class KorvuNativeShell;

// The player filling the screen (player focus mode): entering and leaving it
// together with the window, the overlay that hides itself after a few quiet
// seconds, what every key does meanwhile, the television movie toolbar, and
// the player commands that the keys, the toolbar and the player view share
// (play/pause, relative seek, tracks, the adjacent live channel).
// The shell owns it and forwards to it; it reports through the shell.
class FullscreenPlayerController : public QObject
{
    Q_OBJECT

public:
    // The television movie toolbar, left to right.
    enum ToolbarItem { PlayPause, SeekBack, SeekForward, NextAudio, NextSubtitle, Leave };
    static constexpr int toolbarItemCount = 6;

    FullscreenPlayerController(KorvuNativeShell &shell, std::shared_ptr<WindowControl> window);

    bool focusMode() const { return m_focusMode; }
    bool chromeVisible() const { return m_chromeVisible; }
    int toolbarIndex() const { return m_toolbarIndex; }

    void setFocusMode(bool on);
    void toggleFocusMode() { setFocusMode(!m_focusMode); }
    // The player view's report of pointer activity (desktop only).
    void setChromeVisible(bool visible);
    void revealOverlay(bool resetTimer = false);
    // A key pressed while the player fills the screen; true when used.
    bool handleKey(int key);

    void togglePlayPause();
    QCoro::Task<> seekRelative(qint64 deltaMs);
    void selectAudioTrack(const QString &id);
    void selectSubtitleTrack(const QString &id);
    void cycleAudioTrack();
    void cycleSubtitleTrack();
    // Plays the channel `step` places from the selected one, wrapping around,
    // in the browsed list when it holds the channel, else among all playable
    // channels.
    QCoro::Task<> playAdjacentLiveChannel(int step);

    // The clock text of a position: mm:ss, or h:mm:ss from one hour on.
    static QString formatPlayerDuration(qint64 ms);
    // Title, language and "#" + id, those present, joined with " - "; "Auto"
    // when none is.
    static QString trackLabel(const QVariantMap &track);
    // Position of `channel` in `channels` by stream id, 0 when absent.
    static int channelIndexOf(const QList<LiveChannel> &channels, const LiveChannel &channel);

Q_SIGNALS:
    void focusModeChanged();
    void chromeVisibleChanged();
    void toolbarIndexChanged();

private:
    bool handleLiveKey(int key);
    bool handleVodKey(int key);
    bool handleToolbarKey(int key);
    QCoro::Task<> activateToolbarControl(int index);
    void scheduleOverlayHide();
    void setChrome(bool visible);
    void setToolbarIndex(int index);
    void cycleTrack(const QStringList &leading, const QVariantList &tracks, const QString &currentId,
        void (FullscreenPlayerController::*select)(const QString &));

    KorvuNativeShell &m_shell;
    std::shared_ptr<WindowControl> m_window;
    bool m_focusMode = false;
    bool m_chromeVisible = true;
    int m_toolbarIndex = -1;
    QTimer m_overlayHideTimer;
};

} // namespace korvu
