#pragma once

#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <boost/json.hpp>

namespace korvu::test {

// The bundled demo panel running as a child process on a free loopback port,
// for integration tests. Stopped when the object goes away.
class DemoPanelProcess
{
public:
    // Starts the panel with `extraArguments` (for instance "--size large") and
    // waits until it listens; throws std::runtime_error when it does not.
    // With `tls` it also serves https, with a certificate of its own.
    explicit DemoPanelProcess(const QStringList &extraArguments = {}, bool tls = false);
    ~DemoPanelProcess();

    DemoPanelProcess(const DemoPanelProcess &) = delete;
    DemoPanelProcess &operator=(const DemoPanelProcess &) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT".
    QString baseUrl() const;
    // "https://127.0.0.1:PORT" of the https side (started with `tls`), whose
    // redirects lead to the plain http port, and its certificate (PEM).
    QString tlsBaseUrl() const;
    QString certificatePath() const;
    // The base URL whose requests get the faults of `spec` ("delay=2,action=get_series").
    QString faultUrl(const QString &spec) const;

    // The body of the panel's reply to a GET of `pathAndQuery` ("/player_api.php?...");
    // throws std::runtime_error when the request fails or takes over `timeoutMs`.
    QByteArray get(const QString &pathAndQuery, int timeoutMs = 20000);

    // Every request the panel received since the last call (the log is cleared):
    // objects with "method", "path", "query" (raw) and "headers".
    boost::json::array takeRequests();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QNetworkAccessManager m_network;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
};

} // namespace korvu::test
