/*
 * Follows the player's signals and turns them into Inhibit and UnInhibit calls. update() is the
 * one place that decides, comparing videoPlays() with whether a cookie is held. The grant arrives
 * asynchronously: while m_request is set update() does nothing, and the reply handler runs it
 * again. A failed request sets m_unavailable, which ends further attempts.
 */
#include "desktop/screensaver_inhibitor.h"

#include "platform/mpv_player.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QtDebug>

namespace korvu {

namespace {

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
        QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(MpvPlayer &player, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_player(&player)
    , m_bus(std::move(bus))
{
    for (auto changed : { &MpvPlayer::playingChanged, &MpvPlayer::hasMediaChanged, &MpvPlayer::videoParamsChanged })
        connect(&player, changed, this, &ScreenSaverInhibitor::update);
    // The player may already be showing video, in which case no signal would prompt the first
    // check.
    update();
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // An inhibition still being granted is waited for, or it would stay held
    // with nobody to give it back.
    if (m_request) {
        // Disconnected first, so that the reply handler cannot run during the wait and clear
        // m_request while it is still needed here.
        m_request->disconnect(this);
        m_request->waitForFinished();
        if (const QDBusPendingReply<uint> reply = *m_request; reply.isValid())
            m_cookie = reply.value();
    }
    // Sent before the connection can go away with the application.
    if (m_cookie)
        m_bus.call(screenSaverCall(QStringLiteral("UnInhibit")) << *m_cookie);
}

bool ScreenSaverInhibitor::videoPlays() const
{
    // The width test leaves out media without a picture, so sound alone does not keep the screen
    // awake.
    return m_player && m_player->hasMedia() && m_player->playing() && m_player->videoWidth() > 0;
}

void ScreenSaverInhibitor::update()
{
    // A second Inhibit during the wait would bring a second cookie that overwrites the first,
    // which could then not be given back.
    if (m_unavailable || m_request)
        return;
    if (videoPlays() && !m_cookie)
        inhibit();
    else if (!videoPlays() && m_cookie)
        release();
}

void ScreenSaverInhibitor::inhibit()
{
    if (!m_bus.isConnected()) {
        m_unavailable = true;
        qInfo("Screen saver inhibition unavailable: no session bus");
        return;
    }
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Korvu IPTV") << QStringLiteral("Riproduzione video");
    m_request = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(m_request, &QDBusPendingCallWatcher::finished, this, [this] {
        const QDBusPendingReply<uint> reply = *m_request;
        m_request->deleteLater();
        // Cleared before update() is called below, which would otherwise return at once.
        m_request = nullptr;
        if (reply.isError()) {
            m_unavailable = true;
            qInfo("Screen saver inhibition unavailable: %s", qPrintable(reply.error().message()));
            return;
        }
        m_cookie = reply.value();
        // The player may have paused or stopped while the service answered.
        update();
    });
}

void ScreenSaverInhibitor::release()
{
    m_bus.asyncCall(screenSaverCall(QStringLiteral("UnInhibit")) << *m_cookie);
    // Forgotten without waiting for the answer, so playback that resumes right away can ask for a
    // new inhibition.
    m_cookie.reset();
}

} // namespace korvu
