// The console line groups: each can be switched off by a logging rule, and
// their lines reach the console without the group's name in front, as they
// read before they had groups; other categories keep theirs.
#include "platform/console_log.h"

#include <QTest>

using namespace korvu;

namespace {

struct Line
{
    QString category;
    QString message;
};
QList<Line> lines;

void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The context's category is a raw pointer that need not outlive this call, so its text is
    // copied into a QString before it is stored.
    lines.append({ QString::fromUtf8(context.category), message });
}

Q_LOGGING_CATEGORY(logOther, "qt.other")

} // namespace

class TestConsoleLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qInstallMessageHandler(collect);
        installPlainConsoleLines();
    }

    // Runs before each test function and each data row. Both the list and the filter rules are
    // process-wide, so without this a row would see the previous row's lines and switches.
    void init()
    {
        lines.clear();
        QLoggingCategory::setFilterRules(QString());
    }

    void groupLinesPrintPlain()
    {
        qCInfo(logTv).noquote() << "[korvu-tv] play live channel=Rai 1 id=1";
        qCWarning(logPlayer).noquote() << "[mpv/ffmpeg] error";
        qCInfo(logOther) << "kept";
        QCOMPARE(lines.size(), 3);
        // "default" is the name of Qt's unnamed category, which Qt's default message pattern
        // leaves out, so the line prints without a prefix.
        QCOMPARE(lines.at(0).category, "default");
        QCOMPARE(lines.at(0).message, "[korvu-tv] play live channel=Rai 1 id=1");
        QCOMPARE(lines.at(1).category, "default");
        QCOMPARE(lines.at(2).category, "qt.other");
    }

    void rulesSwitchGroups_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QStringList>("printed");
        const QStringList all { "tv", "catchup", "download", "player", "epg" };
        QTest::newRow("no rules") << "" << all;
        // The .info suffix limits the rule to info messages, the level at which
        // rulesSwitchGroups() logs every line.
        QTest::newRow("catch-up off") << "korvu.catchup.info=false"
                                      << QStringList { "tv", "download", "player", "epg" };
        // The last matching rule wins: the first line silences all five groups, then the second
        // turns player's info lines back on.
        QTest::newRow("all off, player on") << "korvu.*=false\nkorvu.player.info=true" << QStringList { "player" };
    }
    void rulesSwitchGroups()
    {
        QFETCH(QString, rules);
        QLoggingCategory::setFilterRules(rules);
        qCInfo(logTv) << "tv";
        qCInfo(logCatchup) << "catchup";
        qCInfo(logDownload) << "download";
        qCInfo(logPlayer) << "player";
        qCInfo(logEpg) << "epg";
        QStringList printed;
        for (const Line &line : std::as_const(lines))
            printed.append(line.message);
        // Compares with the row's "printed" column, order included.
        QTEST(printed, "printed");
    }
};

QTEST_GUILESS_MAIN(TestConsoleLog)
#include "test_console_log.moc"
