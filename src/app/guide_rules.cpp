/*
 * Works on lists of guide programmes held in memory and keeps no state between calls. One
 * usability check gates merging, cleaning, day lists and duplicate removal, and one stable sort by
 * start puts lists in the order that the index searches and the window around now rely on. Merging
 * gives the stored form with UTC times; day lists and windows are cut from such lists. The last
 * two functions go the other way, from a single programme back to its stored entry or to a
 * filled-in end.
 */
#include "app/guide_rules.h"

#include "domain/catchup.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <vector>

namespace korvu::guide {

namespace {
constexpr qint64 secondsPerDay = 86400;
constexpr qint64 deepCoverageSeconds = 6 * secondsPerDay;
constexpr qint64 dedupeMinutes = 3;
constexpr qint64 resolveBySecondsMax = 180;
constexpr qint64 resolveByTitleMinutes = 5;
constexpr qint64 defaultLengthSeconds = 3600;

QString titleKey(const QString &title)
{
    return title.trimmed().toLower();
}

bool hasControlCharacter(const QString &text)
{
    // Callers trim the title first, so a carriage return at either end is gone by now and only one
    // inside the text rejects the title.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t code = c.unicode();
        return code < 32 && code != 9 && code != 10;
    });
}

// Whole minutes between two instants, fractions dropped, sign ignored.
qint64 wholeMinutesApart(const QDateTime &a, const QDateTime &b)
{
    return std::abs(a.msecsTo(b)) / 60000;
}

// Start and end in epoch milliseconds of a usable programme, read once: every
// read of a local date-time converts it through the time zone, which is what
// sorting and filtering whole guides spend their time on.
std::optional<std::pair<qint64, qint64>> usableSpan(const EpgProgramme &programme)
{
    if (!programme.start || !programme.end)
        return std::nullopt;
    const qint64 start = programme.start->toMSecsSinceEpoch();
    const qint64 end = programme.end->toMSecsSinceEpoch();
    const qint64 length = end - start;
    // Integer division sets the limits: 59 seconds gives 0 minutes and fails, 18 h 59 min gives 18
    // hours and passes, 19 h gives 19 and fails.
    if (length <= 0 || length / 60000 < 1 || length / 3600000 > 18)
        return std::nullopt;
    const QString title = programme.title.trimmed();
    if (title.isEmpty() || title.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 || hasControlCharacter(title))
        return std::nullopt;
    return std::pair { start, end };
}

// Stored guides hold their times as UTC date-times: the same instants, but
// comparing and filtering them needs no time-zone lookup (a local date-time
// costs one per read, which made the day lists of a page take a second).
QDateTime utcInstant(qint64 epochMs)
{
    return QDateTime::fromMSecsSinceEpoch(epochMs, Qt::UTC);
}

const QString &longerDescription(const EpgProgramme &older, const EpgProgramme &newer)
{
    return older.description.size() > newer.description.size() ? older.description : newer.description;
}
} // namespace

bool epgProgrammeLooksUsable(const EpgProgramme &programme)
{
    return usableSpan(programme).has_value();
}

QList<EpgProgramme> cleanEpgProgrammes(const QList<EpgProgramme> &programmes)
{
    QList<EpgProgramme> usable;
    std::copy_if(programmes.cbegin(), programmes.cend(), std::back_inserter(usable), epgProgrammeLooksUsable);
    return usable;
}

void sortByStart(QList<EpgProgramme> &programmes)
{
    // Keys read once per programme; programmes without a start go last.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(programmes.size());
    for (qsizetype i = 0; i < programmes.size(); ++i) {
        const auto &start = programmes.at(i).start;
        // The largest possible key puts programmes without a start behind all others, and the
        // index remembers where each one came from.
        order.emplace_back(start ? start->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max(), i);
    }
    // Only the start is compared, not the index, so programmes with equal starts keep their input
    // order through the stable sort.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<EpgProgramme> sorted;
    sorted.reserve(programmes.size());
    // Each index occurs once in the order, so no programme is moved from twice; the emptied list
    // is replaced right after.
    for (const auto &[key, index] : order)
        sorted.append(std::move(programmes[index]));
    programmes = std::move(sorted);
}

QList<EpgProgramme> mergeProgrammes(const QList<EpgProgramme> &existing, const QList<EpgProgramme> &incoming)
{
    QList<EpgProgramme> merged;
    QHash<QString, qsizetype> positionOfKey;
    // The existing list goes first, so that an incoming entry with the same key counts as the
    // later listing. Duplicates inside one list merge the same way.
    for (const QList<EpgProgramme> *list : { &existing, &incoming }) {
        for (const EpgProgramme &programme : *list) {
            const auto span = usableSpan(programme);
            if (!span)
                continue;
            // A start of 1000 ms with the title " News " gives the key "1000|news". The start must
            // match to the millisecond; listings a minute apart stay separate here and are left to
            // dedupeGuideProgrammes.
            const QString key = QString::number(span->first) + u'|' + titleKey(programme.title);
            const auto found = positionOfKey.constFind(key);
            if (found == positionOfKey.cend()) {
                // The size before the append is the index the new entry is about to get.
                positionOfKey.insert(key, merged.size());
                merged.append(EpgProgramme {
                    programme.title, programme.description, utcInstant(span->first), utcInstant(span->second) });
                continue;
            }
            EpgProgramme &stored = merged[*found];
            // The new value is built in full before it is assigned, so the older description can
            // still be read from the entry being replaced. With equal lengths the newer
            // description wins.
            stored = EpgProgramme { programme.title, longerDescription(stored, programme), stored.start,
                utcInstant(span->second) };
        }
    }
    // The positions in the hash hold only while entries are appended, so sorting has to wait until
    // both lists are merged.
    sortByStart(merged);
    return merged;
}

QDateTime guideDayStart(int offset, const QDateTime &now)
{
    const QDateTime midnight(now.toLocalTime().date(), QTime(0, 0));
    return midnight.addSecs(offset * secondsPerDay);
}

QDateTime guideDayEnd(const QDateTime &dayStart)
{
    return dayStart.addSecs(secondsPerDay);
}

int guideLookbackDays(const LiveChannel &channel)
{
    // An archive of 3 days gives 7, one of 10 gives 10 and one of 30 gives 14. Clamping before the
    // cast keeps the value within int.
    return static_cast<int>(std::clamp<qint64>(channel.catchupDays, 7, 14));
}

QList<EpgProgramme> programmesForGuideDay(
    const QList<EpgProgramme> &programmes, const QDateTime &dayStart, const QDateTime &dayEnd)
{
    const qint64 dayStartMs = dayStart.toMSecsSinceEpoch();
    const qint64 dayEndMs = dayEnd.toMSecsSinceEpoch();
    QList<EpgProgramme> day;
    for (const EpgProgramme &programme : programmes) {
        // The day test first: it is cheap and leaves few programmes for the title checks.
        if (!programme.start || !programme.end)
            continue;
        const qint64 start = programme.start->toMSecsSinceEpoch();
        const qint64 end = programme.end->toMSecsSinceEpoch();
        // A programme from 23:30 to 00:30 is listed on both days: on the first because it starts
        // there, on the second because it is still running at midnight. One that ends exactly at
        // midnight belongs to the first day only.
        const bool runningAtDayStart = start < dayStartMs && end > dayStartMs;
        const bool startsWithinDay = start >= dayStartMs && start < dayEndMs;
        if ((runningAtDayStart || startsWithinDay) && epgProgrammeLooksUsable(programme))
            day.append(programme);
    }
    // Duplicate removal keeps the earliest position of a title, so the list must be in start order
    // before it.
    sortByStart(day);
    return dedupeGuideProgrammes(day);
}

QList<EpgProgramme> dedupeGuideProgrammes(const QList<EpgProgramme> &sortedProgrammes)
{
    QList<EpgProgramme> result;
    // Start and title key of each kept programme, computed once.
    std::vector<std::pair<qint64, QString>> keys;
    for (const EpgProgramme &programme : sortedProgrammes) {
        if (!epgProgrammeLooksUsable(programme))
            continue;
        const qint64 start = programme.start->toMSecsSinceEpoch();
        QString key = titleKey(programme.title);
        const auto same = std::find_if(keys.cbegin(), keys.cend(), [&](const auto &kept) {
            // Whole minutes are compared, so with a kept start of 20:00 the same title at 20:03:59
            // is a duplicate, while one at 20:04 is kept as a showing of its own.
            return kept.second == key && std::abs(kept.first - start) / 60000 <= dedupeMinutes;
        });
        if (same == keys.cend()) {
            result.append(programme);
            keys.emplace_back(start, std::move(key));
            continue;
        }
        // The result and the keys grow together, so one position is valid in both.
        const auto position = same - keys.cbegin();
        if (programme.description.size() > result.at(position).description.size()) {
            result[position] = programme;
            // The key follows the replacement, which shifts what later entries are measured
            // against. If 20:03 replaces 20:00 for its longer description, an entry at 20:06 is 3
            // minutes away and collapses too; had 20:00 stayed, it would be 6 minutes away and
            // kept.
            keys[position].first = start;
        }
    }
    return result;
}

int coveredChannelCount(const QList<LiveChannel> &channels, const QHash<qint64, QList<EpgProgramme>> &stored)
{
    // A channel id absent from the hash yields an empty list, so it counts the same as a channel
    // stored without programmes.
    return static_cast<int>(std::count_if(channels.cbegin(), channels.cend(),
        [&](const LiveChannel &channel) { return !stored.value(channel.id).isEmpty(); }));
}

bool epgCoverageIsShallow(const QList<EpgProgramme> &programmes, const QDateTime &clockNow)
{
    const QDateTime now = clockNow.toUTC();
    const QDateTime deepEnough = now.addSecs(-deepCoverageSeconds);
    // An empty list is shallow, and programmes without a start cannot make a list deep.
    return std::none_of(programmes.cbegin(), programmes.cend(),
        [&](const EpgProgramme &programme) { return programme.start && *programme.start <= deepEnough; });
}

bool epgIsLiveNow(const EpgProgramme &programme, const QDateTime &now)
{
    // The end is exclusive, so when one programme ends and the next starts at 20:00, only the
    // second is on air at 20:00.
    return programme.start && programme.end && *programme.start <= now && *programme.end > now;
}

std::optional<double> liveProgrammeFraction(const EpgProgramme &programme, const QDateTime &now)
{
    if (!epgIsLiveNow(programme, now))
        return std::nullopt;
    const qint64 total = programme.start->msecsTo(*programme.end);
    if (total <= 0)
        return std::nullopt;
    // For a programme from 20:00 to 21:00 at 20:15 this is 900000 / 3600000 = 0.25.
    return std::clamp(static_cast<double>(programme.start->msecsTo(now)) / static_cast<double>(total), 0.0, 1.0);
}

int epgLiveOrNextIndex(const QList<EpgProgramme> &sortedProgrammes, const QDateTime &clockNow)
{
    const QDateTime now = clockNow.toUTC();
    if (sortedProgrammes.isEmpty())
        return 0;
    // If listings overlap, the first one on air in list order is taken.
    const auto live = std::find_if(sortedProgrammes.cbegin(), sortedProgrammes.cend(),
        [&](const EpgProgramme &programme) { return epgIsLiveNow(programme, now); });
    if (live != sortedProgrammes.cend())
        return static_cast<int>(live - sortedProgrammes.cbegin());
    // The first later start is the nearest one only because the list is sorted.
    const auto next = std::find_if(sortedProgrammes.cbegin(), sortedProgrammes.cend(),
        [&](const EpgProgramme &programme) { return programme.start && *programme.start > now; });
    if (next != sortedProgrammes.cend())
        return static_cast<int>(next - sortedProgrammes.cbegin());
    return static_cast<int>(sortedProgrammes.size()) - 1;
}

int guideLiveProgrammeIndex(const QList<EpgProgramme> &programmes, int dayOffset, const QDateTime &clockNow)
{
    const QDateTime now = clockNow.toUTC();
    // Yesterday's list can also hold the programme now on air, if it started before midnight; it
    // is marked in today's list alone.
    if (dayOffset != 0)
        return -1;
    const auto live = std::find_if(programmes.cbegin(), programmes.cend(),
        [&](const EpgProgramme &programme) { return epgIsLiveNow(programme, now); });
    return live == programmes.cend() ? -1 : static_cast<int>(live - programmes.cbegin());
}

QList<EpgProgramme> contextualEpgWindowForChannel(
    const LiveChannel &channel, const QList<EpgProgramme> &programmes, const QDateTime &clockNow)
{
    const QDateTime now = clockNow.toUTC();
    QList<EpgProgramme> around;
    for (const EpgProgramme &programme : cleanEpgProgrammes(programmes)) {
        // Filtering comes before the index is taken, so the places before the current programme go
        // to replayable ones and are not used up by entries that drop out.
        if (epgIsLiveNow(programme, now) || Catchup::canReplayProgramme(channel, programme, now)
            || (programme.start && *programme.start > now))
            around.append(programme);
    }
    sortByStart(around);
    if (around.isEmpty())
        return {};
    const qsizetype size = around.size();
    const qsizetype index = epgLiveOrNextIndex(around, now);
    // With 20 programmes and index 5 the window runs from 2 up to 9, seven entries. With 2
    // programmes and index 0 it runs from 0 to 2. The upper bound is clamped from the lower one,
    // so the length is never negative.
    const qsizetype from = std::clamp<qsizetype>(index - 3, 0, size);
    const qsizetype to = std::clamp<qsizetype>(index + 4, from, size);
    return around.mid(from, to - from);
}

EpgProgramme resolveGuideProgramme(const QList<EpgProgramme> &stored, const EpgProgramme &programme)
{
    if (!programme.start)
        return programme;
    const QDateTime &start = *programme.start;
    const EpgProgramme *best = nullptr;
    qint64 bestSeconds = 0;
    for (const EpgProgramme &candidate : stored) {
        if (!candidate.start)
            continue;
        // Fractions of a second are dropped, so starts less than a second apart count as equally
        // close in the comparison below.
        const qint64 seconds = std::abs(candidate.start->msecsTo(start)) / 1000;
        if (seconds > resolveBySecondsMax)
            continue;
        // An exact start with an end cannot be bettered, so the search stops. An exact start
        // without an end stays a candidate, and a later entry with an end at the same whole-second
        // distance can still replace it.
        if (*candidate.start == start && candidate.end)
            return candidate;
        const bool closer = !best || seconds < bestSeconds;
        const bool sameButComplete = best && seconds == bestSeconds && candidate.end && !best->end;
        if (closer || sameButComplete) {
            // The pointer refers into the caller's list, which stays unchanged here, and the
            // result is returned as a copy.
            best = &candidate;
            bestSeconds = seconds;
        }
    }
    // A match by start wins without a look at the title, so a programme renamed in the stored
    // guide is still found.
    if (best)
        return *best;
    const QString key = titleKey(programme.title);
    // Reached only when no stored start lies within the limit in seconds. The first fitting entry
    // in list order is taken, not the nearest, and it must have an end.
    for (const EpgProgramme &candidate : stored) {
        if (candidate.start && candidate.end && titleKey(candidate.title) == key
            && wholeMinutesApart(*candidate.start, start) <= resolveByTitleMinutes)
            return candidate;
    }
    return programme;
}

EpgProgramme enrichProgramme(const QList<EpgProgramme> &stored, const EpgProgramme &programme)
{
    if (programme.end || !programme.start)
        return programme;
    QList<EpgProgramme> sorted = stored;
    sortByStart(sorted);
    // The strict comparison skips the programme's own stored entry, which has the same start and
    // would give a length of zero.
    const auto next = std::find_if(sorted.cbegin(), sorted.cend(),
        [&](const EpgProgramme &candidate) { return candidate.start && *candidate.start > *programme.start; });
    // A start of 20:00 with the next stored start at 20:45 ends at 20:45; with nothing stored
    // after it, it ends at 21:00.
    const QDateTime end = next != sorted.cend() ? *next->start : programme.start->addSecs(defaultLengthSeconds);
    return EpgProgramme { programme.title, programme.description, programme.start, end };
}

} // namespace korvu::guide
