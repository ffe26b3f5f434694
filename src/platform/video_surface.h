#pragma once

#include "platform/mpv_player.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <qqmlregistration.h>

#include <memory>

namespace korvu {

class VideoUpdateRelay;

// Draws the pictures of an MpvPlayer created with the render output. One
// instance lives for the window's whole life: libmpv sets up video for a file
// only when a render context already exists, and the context is made the
// first time the item is drawn with a size. Views that show video move this
// item into their video area (VideoSurfaceSlot.qml) instead of making their own.
class VideoSurface : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(korvu::MpvPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit VideoSurface(QQuickItem *parent = nullptr);
    ~VideoSurface() override;

    MpvPlayer *player() const { return m_player; }
    // Set once, before the item is first drawn.
    void setPlayer(MpvPlayer *player);

    Renderer *createRenderer() const override;

Q_SIGNALS:
    void playerChanged();

private:
    QPointer<MpvPlayer> m_player;
    // Shared with the renderer, which libmpv calls back from its own threads
    // and which may outlive this item on the render thread.
    std::shared_ptr<VideoUpdateRelay> m_relay;
};

} // namespace korvu
