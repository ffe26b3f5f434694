// What the executable makes of its command line: the television switch, the
// one address or file to play, the answers that need no window and the
// arguments it refuses.
#include "app/app_version.h"
#include "desktop/command_line.h"

#include <QRegularExpression>
#include <QTest>

using namespace korvu;

// Drives CommandLine without starting the program: read() takes the arguments, then either
// startOptions() gives the television switch and the media, or answer() gives a text to print, or
// errorText() says why reading failed. The environment's switch and the current folder are passed
// in as values, so the results do not depend on where the tests run.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The version answer begins with the application name, so it has to be set before the first
    // row is read.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Korvu IPTV")); }

    void readsStartOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("environmentTv");
        QTest::addColumn<bool>("tv");
        QTest::addColumn<QString>("media");

        QTest::newRow("nothing") << QStringList {} << false << false << "";
        QTest::newRow("--tv") << QStringList { "--tv" } << false << true << "";
        // The switch is on when either the environment or the option asks for it.
        QTest::newRow("KORVU_TV=1") << QStringList {} << true << true << "";
        QTest::newRow("address") << QStringList { "http://127.0.0.1:8787/live/a/b/1.ts" } << false << false
                                 << "http://127.0.0.1:8787/live/a/b/1.ts";
        // A path becomes a file address, with its space left unescaped.
        QTest::newRow("absolute file") << QStringList { "/srv/films/Il film.mkv" } << false << false
                                       << "file:///srv/films/Il film.mkv";
        // The relative path is joined to the folder given to startOptions(), /home/utente, and an
        // option is still recognised after the media argument.
        QTest::newRow("relative file and --tv after it")
            << QStringList { "films/a.mp4", "--tv" } << false << true << "file:///home/utente/films/a.mp4";
    }
    void readsStartOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, environmentTv);
        CommandLine line;
        // The first entry is the program's own name, as in argv, and is not taken for media.
        QVERIFY2(line.read(QStringList { "korvu-iptv" } + arguments), qPrintable(line.errorText()));
        QVERIFY(!line.answersAlone());
        const StartOptions options = line.startOptions(environmentTv, QStringLiteral("/home/utente"));
        QTEST(options.tv, "tv");
        QTEST(options.media, "media");
    }

    void answersWithoutWindow_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--version") << "--version" << QString("Korvu IPTV " + appVersionText() + "\n");
        QTest::newRow("-v") << "-v" << QString("Korvu IPTV " + appVersionText() + "\n");
        QTest::newRow("--help") << "--help"
                                << "--tv";
        QTest::newRow("-h") << "-h"
                            << "[options] [indirizzo|file]";
        QTest::newRow("--help-all") << "--help-all"
                                    << "--tv";
    }
    void answersWithoutWindow()
    {
        QFETCH(QString, option);
        QFETCH(QString, expected);
        CommandLine line;
        QVERIFY(line.read({ "korvu-iptv", option }));
        QVERIFY(line.answersAlone());
        // A trailing line end in the expected text marks a full answer to compare exactly; the
        // help rows give just a fragment, so the rest of the help may change freely.
        if (expected.endsWith(u'\n'))
            QCOMPARE(line.answer(), expected);
        else
            QVERIFY2(line.answer().contains(expected), qPrintable(line.answer()));
    }

    void versionNamesTheRevision()
    {
        // "0.1.0 (N) · build <10 hex digits>", the settings screen's text.
        QVERIFY2(
            QRegularExpression(R"(^\d+\.\d+\.\d+ \(\d+\) · build [0-9a-f]{10}$)").match(appVersionText()).hasMatch(),
            qPrintable(appVersionText()));
    }

    void refusesArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList { "--fullscreen" };
        // One address or file is accepted at most, so a second one is an error rather than
        // ignored.
        QTest::newRow("two media") << QStringList { "a.mp4", "b.mp4" };
    }
    void refusesArguments()
    {
        QFETCH(QStringList, arguments);
        CommandLine line;
        QVERIFY(!line.read(QStringList { "korvu-iptv" } + arguments));
        // A refusal must come with a text, since the user has nothing else to go by.
        QVERIFY(!line.errorText().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
