#include "platform/video_surface.h"

#include "platform/console_log.h"

#include <QMetaObject>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <mpv/render_gl.h>

namespace korvu {

// Turns libmpv's "a new frame is ready" callback, made on one of its own
// threads, into a queued update() of the item while the item exists.
class VideoUpdateRelay
{
public:
    explicit VideoUpdateRelay(VideoSurface *item)
        : m_item(item)
    {
    }

    void detach()
    {
        QMutexLocker lock(&m_mutex);
        m_item = nullptr;
    }

    void requestUpdate()
    {
        QMutexLocker lock(&m_mutex);
        if (VideoSurface *item = m_item)
            QMetaObject::invokeMethod(
                item, [item] { item->update(); }, Qt::QueuedConnection);
    }

private:
    QMutex m_mutex;
    VideoSurface *m_item;
};

namespace {

void *glProcAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(QByteArray(name))) : nullptr;
}

// Lives on the render thread. Owns the render context: it is made with the
// first framebuffer (the GL context is current there) and freed in the
// destructor, on the render thread, before the player can go away.
class MpvRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit MpvRenderer(std::shared_ptr<VideoUpdateRelay> relay)
        : m_relay(std::move(relay))
    {
    }

    ~MpvRenderer() override
    {
        if (m_context)
            mpv_render_context_free(m_context);
    }

    void synchronize(QQuickFramebufferObject *item) override
    {
        if (!m_mpv) {
            const MpvPlayer *player = static_cast<VideoSurface *>(item)->player();
            m_mpv = player ? player->handle() : nullptr;
        }
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        if (!m_context && m_mpv)
            createContext();
        return new QOpenGLFramebufferObject(size);
    }

    void render() override
    {
        if (!m_context)
            return;
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo { static_cast<int>(target->handle()), target->width(), target->height(), 0 };
        int flipY = 0;
        mpv_render_param parameters[] = {
            { MPV_RENDER_PARAM_OPENGL_FBO, &fbo },
            { MPV_RENDER_PARAM_FLIP_Y, &flipY },
            { MPV_RENDER_PARAM_INVALID, nullptr },
        };
        mpv_render_context_render(m_context, parameters);
        // libmpv leaves its own GL state behind; the scene graph expects its own.
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    void createContext()
    {
        mpv_opengl_init_params glInit { glProcAddress, nullptr };
        const char *api = MPV_RENDER_API_TYPE_OPENGL;
        // No advanced control: it would require servicing
        // mpv_render_context_update(), and without that decoding stalls.
        mpv_render_param parameters[] = {
            { MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api) },
            { MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit },
            { MPV_RENDER_PARAM_INVALID, nullptr },
        };
        if (mpv_render_context_create(&m_context, m_mpv, parameters) < 0) {
            qCWarning(logPlayer, "libmpv could not create its OpenGL render context; video stays black");
            m_context = nullptr;
            return;
        }
        mpv_render_context_set_update_callback(
            m_context, [](void *relay) { static_cast<VideoUpdateRelay *>(relay)->requestUpdate(); }, m_relay.get());
    }

    std::shared_ptr<VideoUpdateRelay> m_relay;
    mpv_handle *m_mpv = nullptr;
    mpv_render_context *m_context = nullptr;
};

} // namespace

VideoSurface::VideoSurface(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    , m_relay(std::make_shared<VideoUpdateRelay>(this))
{
}

VideoSurface::~VideoSurface()
{
    m_relay->detach();
}

void VideoSurface::setPlayer(MpvPlayer *player)
{
    if (m_player == player)
        return;
    m_player = player;
    Q_EMIT playerChanged();
    update();
}

QQuickFramebufferObject::Renderer *VideoSurface::createRenderer() const
{
    return new MpvRenderer(m_relay);
}

} // namespace korvu
