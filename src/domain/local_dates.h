#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <limits>

namespace korvu {

// Instants as dates and times of the system's zone, read with Qt's own copy
// of the zone's rules. A date in Qt's local time asks the C library at every
// conversion, and again each time it is turned back into an instant (to sort
// or compare it): under a lock that every thread shares, the UI thread's
// too, and with TZ unset, as on most desktops, after checking the zone file,
// some 5 µs each. A guide page makes thousands of them on a pool thread,
// while the window's own dates wait for that lock. The dates made here hold
// the zone's offset at their instant: they read as local dates do (date,
// time, text) and give their instant back for nothing. The zone is read when
// the object is made: make one for each batch of dates, not one for good.
class LocalDates
{
public:
    LocalDates();

    // The date and time at `msecsSinceEpoch` in the zone.
    QDateTime at(qint64 msecsSinceEpoch);
    // `time` as a date of the zone: a Qt::LocalTime date is read as a wall
    // clock time of the zone, any other is returned as it is.
    QDateTime of(const QDateTime &time);

private:
    QTimeZone m_zone;
    // The zone's offset between two of its transitions, the last one seen.
    qint64 m_from = std::numeric_limits<qint64>::max();
    qint64 m_until = std::numeric_limits<qint64>::min();
    int m_offsetSeconds = 0;
};

} // namespace korvu
