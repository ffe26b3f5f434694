#include "app/guide_rules.h"

#include "domain/catchup.h"

#include <QHash>
#include <algorithm>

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

const QString &longerDescription(const EpgProgramme &older, const EpgProgramme &newer)
{
    return older.description.size() > newer.description.size() ? older.description : newer.description;
}
} // namespace

bool epgProgrammeLooksUsable(const EpgProgramme &programme)
{
    const QString title = programme.title.trimmed();
    if (title.isEmpty() || title.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return false;
    if (!programme.start || !programme.end || *programme.end <= *programme.start)
        return false;
    const qint64 lengthMs = programme.start->msecsTo(*programme.end);
    if (lengthMs / 60000 < 1 || lengthMs / 3600000 > 18)
        return false;
    return !hasControlCharacter(title);
}

QList<EpgProgramme> cleanEpgProgrammes(const QList<EpgProgramme> &programmes)
{
    QList<EpgProgramme> usable;
    std::copy_if(programmes.cbegin(), programmes.cend(), std::back_inserter(usable), epgProgrammeLooksUsable);
    return usable;
}

void sortByStart(QList<EpgProgramme> &programmes)
{
    std::stable_sort(programmes.begin(), programmes.end(), [](const EpgProgramme &a, const EpgProgramme &b) {
        if (!a.start || !b.start)
            return a.start.has_value() && !b.start.has_value();
        return *a.start < *b.start;
    });
}

QList<EpgProgramme> mergeProgrammes(const QList<EpgProgramme> &existing, const QList<EpgProgramme> &incoming)
{
    QList<EpgProgramme> merged;
    QHash<QString, qsizetype> positionOfKey;
    for (const QList<EpgProgramme> *list : { &existing, &incoming }) {
        for (const EpgProgramme &programme : *list) {
            if (!epgProgrammeLooksUsable(programme))
                continue;
            const qint64 startMs = programme.start ? programme.start->toMSecsSinceEpoch() : 0;
            const QString key = QString::number(startMs) + u'|' + titleKey(programme.title);
            const auto found = positionOfKey.constFind(key);
            if (found == positionOfKey.cend()) {
                positionOfKey.insert(key, merged.size());
                merged.append(programme);
                continue;
            }
            EpgProgramme &stored = merged[*found];
            stored
                = EpgProgramme { programme.title, longerDescription(stored, programme), stored.start, programme.end };
        }
    }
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
    return static_cast<int>(std::clamp<qint64>(channel.catchupDays, 7, 14));
}

QList<EpgProgramme> programmesForGuideDay(
    const QList<EpgProgramme> &programmes, const QDateTime &dayStart, const QDateTime &dayEnd)
{
    QList<EpgProgramme> day;
    for (const EpgProgramme &programme : programmes) {
        if (!epgProgrammeLooksUsable(programme))
            continue;
        const bool runningAtDayStart = *programme.start<dayStart && * programme.end> dayStart;
        const bool startsWithinDay = *programme.start >= dayStart && *programme.start < dayEnd;
        if (runningAtDayStart || startsWithinDay)
            day.append(programme);
    }
    sortByStart(day);
    return dedupeGuideProgrammes(day);
}

QList<EpgProgramme> dedupeGuideProgrammes(const QList<EpgProgramme> &sortedProgrammes)
{
    QList<EpgProgramme> result;
    for (const EpgProgramme &programme : sortedProgrammes) {
        if (!epgProgrammeLooksUsable(programme) || !programme.start)
            continue;
        const QString key = titleKey(programme.title);
        const auto same = std::find_if(result.begin(), result.end(), [&](const EpgProgramme &kept) {
            return kept.start && titleKey(kept.title) == key
                && wholeMinutesApart(*kept.start, *programme.start) <= dedupeMinutes;
        });
        if (same == result.end())
            result.append(programme);
        else if (programme.description.size() > same->description.size())
            *same = programme;
    }
    return result;
}

bool epgCoverageIsShallow(const QList<EpgProgramme> &programmes, const QDateTime &now)
{
    const QDateTime deepEnough = now.addSecs(-deepCoverageSeconds);
    return std::none_of(programmes.cbegin(), programmes.cend(),
        [&](const EpgProgramme &programme) { return programme.start && *programme.start <= deepEnough; });
}

bool epgIsLiveNow(const EpgProgramme &programme, const QDateTime &now)
{
    return programme.start && programme.end && *programme.start <= now && *programme.end > now;
}

std::optional<double> liveProgrammeFraction(const EpgProgramme &programme, const QDateTime &now)
{
    if (!epgIsLiveNow(programme, now))
        return std::nullopt;
    const qint64 total = programme.start->msecsTo(*programme.end);
    if (total <= 0)
        return std::nullopt;
    return std::clamp(static_cast<double>(programme.start->msecsTo(now)) / static_cast<double>(total), 0.0, 1.0);
}

int epgLiveOrNextIndex(const QList<EpgProgramme> &sortedProgrammes, const QDateTime &now)
{
    if (sortedProgrammes.isEmpty())
        return 0;
    const auto live = std::find_if(sortedProgrammes.cbegin(), sortedProgrammes.cend(),
        [&](const EpgProgramme &programme) { return epgIsLiveNow(programme, now); });
    if (live != sortedProgrammes.cend())
        return static_cast<int>(live - sortedProgrammes.cbegin());
    const auto next = std::find_if(sortedProgrammes.cbegin(), sortedProgrammes.cend(),
        [&](const EpgProgramme &programme) { return programme.start && *programme.start > now; });
    if (next != sortedProgrammes.cend())
        return static_cast<int>(next - sortedProgrammes.cbegin());
    return static_cast<int>(sortedProgrammes.size()) - 1;
}

int guideLiveProgrammeIndex(const QList<EpgProgramme> &programmes, int dayOffset, const QDateTime &now)
{
    if (dayOffset != 0)
        return -1;
    const auto live = std::find_if(programmes.cbegin(), programmes.cend(),
        [&](const EpgProgramme &programme) { return epgIsLiveNow(programme, now); });
    return live == programmes.cend() ? -1 : static_cast<int>(live - programmes.cbegin());
}

QList<EpgProgramme> contextualEpgWindowForChannel(
    const LiveChannel &channel, const QList<EpgProgramme> &programmes, const QDateTime &now)
{
    QList<EpgProgramme> around;
    for (const EpgProgramme &programme : cleanEpgProgrammes(programmes)) {
        if (epgIsLiveNow(programme, now) || Catchup::canReplayProgramme(channel, programme, now)
            || (programme.start && *programme.start > now))
            around.append(programme);
    }
    sortByStart(around);
    if (around.isEmpty())
        return {};
    const qsizetype size = around.size();
    const qsizetype index = epgLiveOrNextIndex(around, now);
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
        const qint64 seconds = std::abs(candidate.start->msecsTo(start)) / 1000;
        if (seconds > resolveBySecondsMax)
            continue;
        if (*candidate.start == start && candidate.end)
            return candidate;
        const bool closer = !best || seconds < bestSeconds;
        const bool sameButComplete = best && seconds == bestSeconds && candidate.end && !best->end;
        if (closer || sameButComplete) {
            best = &candidate;
            bestSeconds = seconds;
        }
    }
    if (best)
        return *best;
    const QString key = titleKey(programme.title);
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
    const auto next = std::find_if(sorted.cbegin(), sorted.cend(),
        [&](const EpgProgramme &candidate) { return candidate.start && *candidate.start > *programme.start; });
    const QDateTime end = next != sorted.cend() ? *next->start : programme.start->addSecs(defaultLengthSeconds);
    return EpgProgramme { programme.title, programme.description, programme.start, end };
}

} // namespace korvu::guide
