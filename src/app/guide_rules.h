#pragma once

#include "domain/catalog_records.h"
#include "domain/epg_programme.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <optional>

// Rules shared by every guide list of the shell: which programmes are usable,
// how listings from several sources merge, what one guide day holds, and the
// programmes around "now". Pure functions; callers read the clock once per
// operation and pass it in as `now`. Functions that walk whole lists compare
// in UTC, since every comparison with a local date-time converts it anew.
namespace korvu::guide {

// The guide screen loads the programmes of this many channels of its
// category at once: one page.
constexpr qsizetype pageSize = 80;

// A usable programme has a real title (not blank, not "null", no control
// characters other than tab and line feed), a start and an end, and lasts
// from one minute up to, not including, 19 hours.
bool epgProgrammeLooksUsable(const EpgProgramme &programme);
// The usable programmes of `programmes`, order kept.
QList<EpgProgramme> cleanEpgProgrammes(const QList<EpgProgramme> &programmes);

// Sorts by start, programmes without a start last; stable.
void sortByStart(QList<EpgProgramme> &programmes);

// Usable programmes of both lists, one per start and title (trimmed, any
// letter case); a later listing of the same programme brings its title and
// end and the longer description. Sorted by start; times in UTC (same instants).
QList<EpgProgramme> mergeProgrammes(const QList<EpgProgramme> &existing, const QList<EpgProgramme> &incoming);

// Local midnight of today plus a fixed `offset` × 86400 seconds (not calendar
// days, so a day-saving change shifts the window by the hour it gains or loses).
QDateTime guideDayStart(int offset, const QDateTime &now);
QDateTime guideDayEnd(const QDateTime &dayStart);
// How far back the guide day may go for a channel: its archive days, within 7 and 14.
int guideLookbackDays(const LiveChannel &channel);

// Usable programmes running at the day start or starting within the day,
// sorted and without duplicates.
QList<EpgProgramme> programmesForGuideDay(
    const QList<EpgProgramme> &programmes, const QDateTime &dayStart, const QDateTime &dayEnd);
// Collapses entries of one title starting at most three whole minutes apart,
// keeping the first position and the longer description.
QList<EpgProgramme> dedupeGuideProgrammes(const QList<EpgProgramme> &sortedProgrammes);

// How many of `channels` have at least one stored programme: whether the
// provider's guide matches the channels at all.
int coveredChannelCount(const QList<LiveChannel> &channels, const QHash<qint64, QList<EpgProgramme>> &stored);

// True unless some programme starts at least six days before now: only such
// a list is deep enough to skip the per-channel listings.
bool epgCoverageIsShallow(const QList<EpgProgramme> &programmes, const QDateTime &now);

// On air: started at or before now, ends after now.
bool epgIsLiveNow(const EpgProgramme &programme, const QDateTime &now);
// Elapsed part (0..1) of a programme on air; nothing otherwise.
std::optional<double> liveProgrammeFraction(const EpgProgramme &programme, const QDateTime &now);
// The programme on air, else the next one, else the last; 0 for an empty list.
int epgLiveOrNextIndex(const QList<EpgProgramme> &sortedProgrammes, const QDateTime &now);
// The programme on air of today's day list, -1 when none or on another day.
int guideLiveProgrammeIndex(const QList<EpgProgramme> &programmes, int dayOffset, const QDateTime &now);
// Up to three programmes before the one on air (or the next one), it, and up
// to three after; finished programmes outside the channel's archive drop out.
QList<EpgProgramme> contextualEpgWindowForChannel(
    const LiveChannel &channel, const QList<EpgProgramme> &programmes, const QDateTime &now);

// The stored programme that `programme` (taken from a derived list or built
// with a guessed end) stands for: by start within 180 seconds, else by title
// within five minutes, else `programme` itself.
EpgProgramme resolveGuideProgramme(const QList<EpgProgramme> &stored, const EpgProgramme &programme);
// `programme` with a missing end filled in: the next stored start, else one hour.
EpgProgramme enrichProgramme(const QList<EpgProgramme> &stored, const EpgProgramme &programme);

} // namespace korvu::guide
