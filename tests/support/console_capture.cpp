#include "support/console_capture.h"

#include <QMutex>
#include <QMutexLocker>

namespace korvu::test {

namespace {
// Guards the active capture and its lines: a thread may be logging while the
// capture ends.
QMutex captureMutex;
ConsoleCapture *active = nullptr;
} // namespace

ConsoleCapture::ConsoleCapture()
{
    {
        const QMutexLocker lock(&captureMutex);
        active = this;
    }
    m_previous = qInstallMessageHandler(collect);
}

ConsoleCapture::~ConsoleCapture()
{
    qInstallMessageHandler(m_previous);
    const QMutexLocker lock(&captureMutex);
    active = nullptr;
}

QStringList ConsoleCapture::lines() const
{
    const QMutexLocker lock(&captureMutex);
    return m_lines;
}

void ConsoleCapture::clear()
{
    const QMutexLocker lock(&captureMutex);
    m_lines.clear();
}

void ConsoleCapture::collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QMutexLocker lock(&captureMutex);
    if (active)
        active->m_lines.append(message);
}

} // namespace korvu::test
