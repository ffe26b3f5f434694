/*
 * Runs a Python demo panel as a child process and lets tests talk to it over HTTP. The constructor
 * blocks until the child has written its port numbers into the temporary directory, and throws if
 * it doesn't, so a constructed object has a usable http port. Requests go through one coroutine
 * that `get` runs to completion, and `takeRequests` builds on `get` to read and empty the panel's
 * log.
 */
#include "demo_panel_process.h"

#include "test_support.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <qcoro/qcoronetworkreply.h>

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace korvu::test {

namespace {

constexpr int startTimeoutMs = 20000;

// `url` is taken by value so that the coroutine keeps its own copy while suspended; `network` must
// outlive the task.
QCoro::Task<QByteArray> fetch(QNetworkAccessManager *network, QUrl url)
{
    QNetworkReply *reply = network->get(QNetworkRequest(url));
    co_await qCoro(reply).waitForFinished();
    // Only queues the deletion, so the error and the body can still be read before control returns
    // to the event loop.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error("demo panel request log: " + reply->errorString().toStdString());
    co_return reply->readAll();
}

} // namespace

DemoPanelProcess::DemoPanelProcess(const QStringList &extraArguments, bool tls)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary directory for the demo panel");
    const QString portFile = m_dir.filePath(QStringLiteral("port"));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // A test that crashes never reaches the destructor; the panel must still go
    // with it, or it keeps the test runner's output pipe open until the
    // runner's time-out. The parent check covers a parent that died before
    // the signal was armed.
    const pid_t parent = getpid();
    m_process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
    });
    // The panel is given port 0 and reports the real port through the port file.
    m_process.start(QStringLiteral("python3"),
        QStringList { QStringLiteral(KORVU_DEMO_PANEL), QStringLiteral("--port"), QStringLiteral("0"),
            QStringLiteral("--port-file"), portFile }
            + (tls ? QStringList { QStringLiteral("--tls-dir"), m_dir.path() } : QStringList()) + extraArguments);
    // Also stops waiting when the child exits, so an early failure doesn't cost the full 20 s; the
    // missing file is then caught below.
    const bool listening = QTest::qWaitFor(
        [&] { return QFile::exists(portFile) || m_process.state() == QProcess::NotRunning; }, startTimeoutMs);
    QFile file(portFile);
    if (!listening || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the demo panel did not start");
    // The first line is the http port, the second the https one. An absent second line becomes 0,
    // which is accepted only without `tls`.
    const QList<QByteArray> ports = file.readAll().split('\n');
    m_port = ports.value(0).trimmed().toUShort();
    m_tlsPort = ports.value(1).trimmed().toUShort();
    if (m_port == 0 || (tls && m_tlsPort == 0))
        throw std::runtime_error("the demo panel wrote no port");
}

DemoPanelProcess::~DemoPanelProcess()
{
    // Up to 5 s for an orderly exit, then a kill; the last wait lets the killed child finish
    // before `m_process` is destroyed.
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

QString DemoPanelProcess::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString DemoPanelProcess::tlsBaseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_tlsPort);
}

QString DemoPanelProcess::certificatePath() const
{
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

QString DemoPanelProcess::faultUrl(const QString &spec) const
{
    return baseUrl() + QStringLiteral("/fault/") + spec;
}

QByteArray DemoPanelProcess::get(const QString &pathAndQuery, int timeoutMs)
{
    return await(fetch(&m_network, QUrl(baseUrl() + pathAndQuery)), timeoutMs);
}

boost::json::array DemoPanelProcess::takeRequests()
{
    const QByteArray body = get(QStringLiteral("/_requests?clear=1"));
    return boost::json::parse(std::string_view(body.constData(), std::size_t(body.size()))).as_array();
}

} // namespace korvu::test
