// Cost of the guide rules the screens recompute on every guide change: the
// day lists of a whole guide page and one merge of two full listings of a
// channel. Prints "figure <name> <value>" lines.
#include "app/guide_rules.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <vector>

using namespace korvu;

namespace {
constexpr int pageChannels = 80;
constexpr int runs = 9;
// Fourteen days back and one ahead of 30-minute programmes.
constexpr int programmesPerChannel = 15 * 48;

QList<EpgProgramme> listing(const QDateTime &now, int channel, int shiftSecs)
{
    QList<EpgProgramme> programmes;
    const QDateTime first = now.addDays(-14);
    for (int i = 0; i < programmesPerChannel; ++i) {
        const QDateTime start = first.addSecs(i * 1800 + shiftSecs);
        programmes.append(EpgProgramme { QStringLiteral("Programma %1 del canale %2").arg(i % 40).arg(channel),
            QStringLiteral("Descrizione del programma numero %1").arg(i), start, start.addSecs(1800) });
    }
    return programmes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<QList<EpgProgramme>> page;
    // Stored guides are merge results, as the shell keeps them.
    for (int channel = 0; channel < pageChannels; ++channel)
        page.push_back(guide::mergeProgrammes({}, listing(now, channel, 0)));

    qsizetype kept = 0;
    const double dayLists = bench::medianMs(runs, [&] {
        const QDateTime dayStart = guide::guideDayStart(0, now);
        const QDateTime dayEnd = guide::guideDayEnd(dayStart);
        for (const QList<EpgProgramme> &stored : page)
            kept += guide::programmesForGuideDay(stored, dayStart, dayEnd).size();
    });
    const QList<EpgProgramme> later = listing(now, 0, 60);
    const double merge = bench::medianMs(runs, [&] { kept += guide::mergeProgrammes(page.front(), later).size(); });

    LiveChannel channel;
    channel.catchupDays = 7;
    const double window = bench::medianMs(
        runs, [&] { kept += guide::contextualEpgWindowForChannel(channel, page.front(), now).size(); });

    bench::figure("guide_page_day_lists_ms", dayLists);
    bench::figure("guide_live_window_ms", window);
    bench::figure("guide_merge_two_listings_ms", merge);
    return kept > 0 ? 0 : 1;
}
