/*
 * Converts instants to the system zone's time, keeping the last offset along with the span in
 * which it holds, so that nearby dates skip the zone lookup.
 */
#include "domain/local_dates.h"

namespace korvu {

LocalDates::LocalDates()
    : m_zone(QTimeZone::systemTimeZone())
{
}

QDateTime LocalDates::at(qint64 msecsSinceEpoch)
{
    // Qt could not read the system's zone: the C library still can.
    if (!m_zone.isValid())
        return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::LocalTime);
    // The initial range is empty, so the first call always looks the zone up.
    if (msecsSinceEpoch < m_from || msecsSinceEpoch >= m_until) {
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC);
        m_offsetSeconds = m_zone.offsetFromUtc(utc);
        // The added millisecond lets a transition exactly at this instant count as the start of
        // the range.
        const QTimeZone::OffsetData previous = m_zone.previousTransition(utc.addMSecs(1));
        const QTimeZone::OffsetData next = m_zone.nextTransition(utc);
        m_from = previous.atUtc.isValid() ? previous.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        m_until = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    }
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, m_offsetSeconds);
}

QDateTime LocalDates::of(const QDateTime &time)
{
    if (time.timeSpec() != Qt::LocalTime || !time.isValid() || !m_zone.isValid())
        return time;
    // Reads the clock fields in m_zone to find the instant.
    return at(QDateTime(time.date(), time.time(), m_zone).toMSecsSinceEpoch());
}

} // namespace korvu
