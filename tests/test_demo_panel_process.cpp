#include "support/demo_panel_process.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTest>
#include <cstdlib>

using namespace korvu;

namespace {

// Child mode: starts a panel, tells the parent its port, then crashes
// without running any destructor.
[[noreturn]] void startPanelAndCrash()
{
    test::DemoPanelProcess panel;
    QTextStream(stdout) << panel.port() << Qt::endl;
    std::abort();
}

bool accepts(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket.waitForConnected(1000);
}

} // namespace

class DemoPanelProcessTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void panelDiesWithACrashedTest()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--crash-with-panel") });
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const quint16 port = child.readAllStandardOutput().trimmed().toUShort();
        QVERIFY(port != 0);
        // The kill is immediate; the wait only covers the process going away.
        QTRY_VERIFY_WITH_TIMEOUT(!accepts(port), 10000);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--crash-with-panel")
        startPanelAndCrash();
    DemoPanelProcessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_demo_panel_process.moc"
