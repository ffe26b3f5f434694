/*
 * Builds date-times from loose calendar fields and from ISO text. parseIsoDateTime splits the text
 * with one pattern, applies a zone offset to the minute field and leaves it to fromFields to carry
 * the result through hours, days, months and years.
 */
#include "domain/date_text.h"

#include <QRegularExpression>

namespace korvu::date_text {

namespace {

// Rounds down where plain division rounds toward zero: -1 by 12 gives -1, not 0. The remainders
// taken from it below are therefore not negative.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

} // namespace

QDateTime fromFields(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second,
    qint64 millisecond, Qt::TimeSpec spec)
{
    const qint64 msOfDay = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
    // Minute -30 of hour 0 is -1,800,000 ms: the carry is -1 day and 84,600,000 ms remain, which
    // is 23:30 the day before.
    const qint64 dayCarry = floorDiv(msOfDay, 86'400'000);
    const qint64 msInDay = msOfDay - dayCarry * 86'400'000;
    const qint64 monthIndex = year * 12 + (month - 1);
    const QDate firstOfMonth(static_cast<int>(floorDiv(monthIndex, 12)),
        static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1, 1);
    // QDate has no year 0, so a month that lands there is invalid.
    if (!firstOfMonth.isValid())
        return {};
    // Counting from the first of the month lets day 0 mean the last day of the month before.
    const QDate date = firstOfMonth.addDays(day - 1 + dayCarry);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msInDay)), spec);
}

std::optional<QDateTime> parseIsoDateTime(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?[0-9]{4,6})-?([0-9][0-9])-?([0-9][0-9]))"
                       R"((?:[ T]([0-9][0-9])(?::?([0-9][0-9])(?::?([0-9][0-9])(?:[.,]([0-9]+))?)?)?)"
                       R"(( ?[zZ]| ?([-+])([0-9][0-9])(?::?([0-9][0-9]))?)?)?$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // A group that took no part is empty and reads as 0, so a bare date means midnight.
    const auto field = [&match](int group) { return match.captured(group).toLongLong(); };
    qint64 millisecond = 0;
    if (const QString fraction = match.captured(7); !fraction.isEmpty())
        millisecond = (fraction + QStringLiteral("00")).left(3).toLongLong();
    qint64 minute = field(5);
    const bool zoned = match.capturedLength(8) > 0;
    if (zoned && match.capturedLength(9) > 0) {
        const qint64 sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
        // 20:00+02:00 gives minute -120, which fromFields turns into 18:00 UTC.
        minute -= sign * (field(10) * 60 + field(11));
    }
    QDateTime result = fromFields(
        field(1), field(2), field(3), field(4), minute, field(6), millisecond, zoned ? Qt::UTC : Qt::LocalTime);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

} // namespace korvu::date_text
