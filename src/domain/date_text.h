#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Date-time reading shared by the JSON guide and the XMLTV guide.
namespace korvu::date_text {

// A date-time from calendar and clock fields in the given time spec
// (Qt::LocalTime or Qt::UTC). Fields out of their usual range roll over into
// the next larger unit (month 13 is January of the next year, hour 24 the next
// day), so that a provider's sloppy value still names an instant. Invalid only
// when the rolled-over date cannot be represented.
QDateTime fromFields(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second,
    qint64 millisecond, Qt::TimeSpec spec);

// An ISO-8601 date-time: a date (with or without dashes), optionally a time
// after a blank or "T" with optional seconds and fraction, optionally "Z" or a
// numeric offset. Without a zone the result is local wall-clock time; with one
// it is that instant as a UTC date-time. Anything else gives nothing.
std::optional<QDateTime> parseIsoDateTime(const QString &text);

} // namespace korvu::date_text
