// Cost of the guide rules the screens recompute on every guide change: the
// day lists of a whole guide page and one merge of two full listings of a
// channel, with programme dates as the guide readers make them. The merge is
// also timed with dates in Qt's local time, which the readers made before:
// each of those asks the C library for the zone again when it is compared
// (run with TZ unset to see what most desktops pay). Prints "figure <name>
// <value>" lines.
#include "app/guide_rules.h"
#include "bench_support.h"
#include "domain/local_dates.h"

#include <QCoreApplication>
#include <vector>

using namespace korvu;

namespace {
constexpr int pageChannels = 80;
constexpr int runs = 9;
// Fourteen days back and one ahead of 30-minute programmes.
constexpr int programmesPerChannel = 15 * 48;

enum class Dates { asRead, qtLocalTime };

QList<EpgProgramme> listing(const QDateTime &now, int channel, int shiftSecs, Dates dates = Dates::asRead)
{
    LocalDates localDates;
    const auto dateAt = [&](qint64 msecs) {
        return dates == Dates::asRead ? localDates.at(msecs) : QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
    };
    QList<EpgProgramme> programmes;
    const qint64 first = now.addDays(-14).toMSecsSinceEpoch();
    for (int i = 0; i < programmesPerChannel; ++i) {
        const qint64 start = first + (i * 1800 + shiftSecs) * qint64(1000);
        programmes.append(EpgProgramme { QStringLiteral("Programma %1 del canale %2").arg(i % 40).arg(channel),
            QStringLiteral("Descrizione del programma numero %1").arg(i), dateAt(start), dateAt(start + 1800 * 1000) });
    }
    return programmes;
}

// Milliseconds to merge a later listing of a channel into its stored guide.
double mergeMs(const QDateTime &now, Dates dates, qsizetype &kept)
{
    const QList<EpgProgramme> stored = guide::mergeProgrammes({}, listing(now, 0, 0, dates));
    const QList<EpgProgramme> later = listing(now, 0, 60, dates);
    return bench::medianMs(runs, [&] { kept += guide::mergeProgrammes(stored, later).size(); });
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
    const double merge = mergeMs(now, Dates::asRead, kept);
    const double qtLocalMerge = mergeMs(now, Dates::qtLocalTime, kept);

    LiveChannel channel;
    channel.catchupDays = 7;
    const double window = bench::medianMs(
        runs, [&] { kept += guide::contextualEpgWindowForChannel(channel, page.front(), now).size(); });

    bench::figure("guide_page_day_lists_ms", dayLists);
    bench::figure("guide_live_window_ms", window);
    bench::figure("guide_merge_two_listings_ms", merge);
    bench::figure("guide_merge_two_listings_qt_local_time_ms", qtLocalMerge);
    bench::figure("guide_merge_ratio_to_qt_local_time", merge / qtLocalMerge);
    return kept > 0 ? 0 : 1;
}
