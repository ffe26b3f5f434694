// Playing an address that comes from outside the catalogue: the command line
// or a later start of the application handing its argument over.
#include "app/korvu_native_shell.h"

#include <QUrl>
#include <QtDebug>

namespace korvu {

void KorvuNativeShell::playAddress(const QString &address)
{
    playAddressTask(address);
}

QCoro::Task<> KorvuNativeShell::playAddressTask(QString address)
{
    QPointer<KorvuNativeShell> alive(this);
    // A live play still waiting gives way, and no title goes on being tracked.
    const int serial = beginPlayRequest();
    setSelectedChannel(std::nullopt);
    setFullscreenLive(false);
    changeSection(static_cast<int>(AppSection::live));
    const QUrl url(address);
    const QString title = url.fileName().isEmpty() ? address : url.fileName();
    // The engine reads local files by path.
    const QString target = url.isLocalFile() ? url.toLocalFile() : address;
    co_await waitForPlayerSurfaceAttach();
    if (!alive || m_playRequestSerial != serial)
        co_return;
    const bool opened = co_await openMedia(target, title);
    if (!alive || m_playRequestSerial != serial)
        co_return;
    // Not validated: once the engine holds the file there is no earlier
    // picture left to hide, and a file without video has none to wait for.
    setMediaOpening(false);
    setStatusMessage(
        (opened ? QStringLiteral("In riproduzione: ") : QStringLiteral("Riproduzione non riuscita: ")) + title);
}

} // namespace korvu
