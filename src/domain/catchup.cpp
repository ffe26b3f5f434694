/*
 * Decides whether a past programme can still be replayed and builds the addresses to try for it.
 * buildStreamUrls first asks canReplayProgramme, which relies on channelHasCatchup, and then
 * collects addresses from the channel's template, the timeshift paths and the query forms. Modes
 * are compared trimmed and in lower case through modeOf, and times enter templates and queries as
 * whole seconds. Ordering for playback is a separate step that the caller runs on the finished
 * list with sortCatchupUrlsForPlatform.
 */
#include "domain/catchup.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace korvu {

namespace {

// Holds "xtream" and the modes of queryModes. A mode added to queryModes alone would not make a
// channel replayable by itself; one added here alone would, but would bring no address without a
// template or a day count.
const QStringList knownModes = { QStringLiteral("xtream"), QStringLiteral("append"), QStringLiteral("default"),
    QStringLiteral("shift"), QStringLiteral("flussonic") };

// Modes whose servers take the archive position as utc/lutc query parameters.
const QStringList queryModes
    = { QStringLiteral("append"), QStringLiteral("default"), QStringLiteral("shift"), QStringLiteral("flussonic") };

// Used when a channel has a mode or template but no day count; parseCatchupDays falls back to the
// same 7.
constexpr qint64 defaultArchiveDays = 7;
constexpr qint64 secondsPerDay = 86400;

QString modeOf(const LiveChannel &channel)
{
    return channel.catchup.trimmed().toLower();
}

// Drops the milliseconds: 1999 ms gives 1.
qint64 unixSeconds(const QDateTime &time)
{
    return time.toMSecsSinceEpoch() / 1000;
}

// Rounds up so that the last part of a programme is not cut off: 61 seconds give 2 minutes, 60
// give 1. Zero stays 0, so callers raise the result to at least 1.
qint64 ceilMinutes(qint64 seconds)
{
    return static_cast<qint64>(std::ceil(static_cast<double>(seconds) / 60.0));
}

// A URI component: everything but ASCII letters, digits and - _ . ! ~ * ' ( )
// is percent-encoded as UTF-8.
QString encodeUriComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()")));
}

// Keeps the first of equal addresses, because the order of the list matters; a template may expand
// to the same address as a query form.
QStringList withoutDuplicates(const QStringList &urls)
{
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &url : urls) {
        if (!seen.contains(url)) {
            seen.insert(url);
            distinct.append(url);
        }
    }
    return distinct;
}

} // namespace

bool Catchup::channelHasCatchup(const LiveChannel &channel)
{
    return !channel.catchupSource.isEmpty() || channel.catchupDays > 0 || knownModes.contains(modeOf(channel));
}

// The programme must have ended, though an end equal to now is enough, and its start must lie
// strictly inside the archive window. With no day count the window is 7 days, or 604800 seconds,
// so a programme that started exactly that long ago is refused.
bool Catchup::canReplayProgramme(const LiveChannel &channel, const EpgProgramme &programme, const QDateTime &now)
{
    if (!channelHasCatchup(channel) || !programme.start || !programme.end)
        return false;
    const QDateTime &start = *programme.start;
    const QDateTime &end = *programme.end;
    if (end > now || end <= start)
        return false;
    const qint64 archiveDays = channel.catchupDays >= 1 ? channel.catchupDays : defaultArchiveDays;
    return start > now.addSecs(-archiveDays * secondsPerDay);
}

QStringList Catchup::buildStreamUrls(const XtreamProfile &profile, const LiveChannel &channel,
    const EpgProgramme &programme, const LiveUrlFor &liveUrlFor, const QDateTime &now)
{
    if (!canReplayProgramme(channel, programme, now))
        return {};
    const QString mode = modeOf(channel);
    QStringList urls;

    if (const QString pattern = channel.catchupSource.trimmed(); !pattern.isEmpty())
        urls.append(replaceCatchupPlaceholders(pattern, *programme.start, *programme.end, now));

    // channelHasCatchup holds here, since canReplayProgramme has passed. An empty mode therefore
    // brings the timeshift paths even when the channel has nothing but a template.
    if (mode == QLatin1String("xtream") || channel.catchupDays > 0 || (mode.isEmpty() && channelHasCatchup(channel)))
        urls.append(xtreamTimeshiftUrls(profile, channel, programme));

    // liveUrlFor must be callable when directSource is blank: calling an empty std::function
    // throws.
    QString base = channel.directSource.trimmed();
    if (base.isEmpty())
        base = liveUrlFor(channel);
    // Mode "xtream" with 7 days gets the timeshift paths without the query forms; an empty mode
    // with 7 days gets both; "append" without days gets the query forms alone.
    const bool queryForm = queryModes.contains(mode) || (channel.catchupDays > 0 && mode != QLatin1String("xtream"));
    if (!base.isEmpty() && queryForm) {
        const qint64 startSeconds = unixSeconds(*programme.start);
        // With base "b?x=1", start 1000, end 4600 and now 9000 this gives
        // "b?x=1&utc=1000&lutc=9000", and the second form adds "&duration=3600".
        const QString query = base + (base.contains(u'?') ? u'&' : u'?') + QStringLiteral("utc=")
            + QString::number(startSeconds) + QStringLiteral("&lutc=") + QString::number(unixSeconds(now));
        urls.append(query);
        urls.append(query + QStringLiteral("&duration=") + QString::number(unixSeconds(*programme.end) - startSeconds));
    }
    return withoutDuplicates(urls);
}

QStringList Catchup::xtreamTimeshiftUrls(
    const XtreamProfile &profile, const LiveChannel &channel, const EpgProgramme &programme)
{
    if (!programme.start || !programme.end)
        return {};
    const qint64 seconds = (programme.end->toMSecsSinceEpoch() - programme.start->toMSecsSinceEpoch()) / 1000;
    const QString minutes = QString::number(std::max<qint64>(1, ceilMinutes(seconds)));
    const QString startText = formatXtreamStart(*programme.start);
    const QString streamId = QString::number(channel.id);
    // Any container other than exactly "ts" puts the m3u8 addresses first; the other type follows
    // as a fallback.
    const bool ts = profile.liveContainer == QLatin1String("ts");
    const QString extension = ts ? QStringLiteral("ts") : QStringLiteral("m3u8");
    const QString otherExtension = ts ? QStringLiteral("m3u8") : QStringLiteral("ts");

    const QString prefix = profile.baseUrl() + QStringLiteral("/timeshift/");
    const QString plain
        = prefix + profile.username + u'/' + profile.password + u'/' + minutes + u'/' + startText + u'/' + streamId;
    // Encoding keeps a "/" or "?" in the user name or password inside its path segment. The colon
    // in the start text becomes %3A, so this form differs from the plain one for every login.
    const QString encoded = prefix + encodeUriComponent(profile.username) + u'/' + encodeUriComponent(profile.password)
        + u'/' + minutes + u'/' + encodeUriComponent(startText) + u'/' + encodeUriComponent(streamId);
    return { encoded + u'.' + extension, plain + u'.' + extension, encoded + u'.' + otherExtension,
        plain + u'.' + otherExtension };
}

// Gives year-month-day:hour-minute. Seconds are dropped, so a start at 20:05:45 is asked for as
// 20-05.
QString Catchup::formatXtreamStart(const QDateTime &start)
{
    // Panels read this text on their own local clock, the user's: an instant
    // given in UTC or with an offset is first turned into local time.
    const QDateTime local = start.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return QString::number(date.year()) + u'-' + twoDigits(date.month()) + u'-' + twoDigits(date.day()) + u':'
        + twoDigits(time.hour()) + u'-' + twoDigits(time.minute());
}

// Goes over the pattern once, so inserted values are not searched for placeholders again. Names
// are trimmed and matched without regard to case, and an unknown one stays as written, braces
// included. With start 1000 and end 1090, "{start}/${Duration}/{duration-minutes}/{x}" becomes
// "1000/90/2/{x}".
QString Catchup::replaceCatchupPlaceholders(
    const QString &pattern, const QDateTime &start, const QDateTime &end, const QDateTime &now)
{
    const qint64 startSeconds = unixSeconds(start);
    const qint64 endSeconds = unixSeconds(end);
    // An end that is not after the start counts as one second, which gives a duration of one
    // minute.
    const qint64 durationSeconds = endSeconds > startSeconds ? endSeconds - startSeconds : 1;
    const qint64 durationMinutes = std::clamp<qint64>(ceilMinutes(durationSeconds), 1, 99999);
    const qint64 nowSeconds = unixSeconds(now);
    const QHash<QString, qint64> values = {
        { QStringLiteral("start"), startSeconds },
        { QStringLiteral("end"), endSeconds },
        { QStringLiteral("stop"), endSeconds },
        { QStringLiteral("utc"), startSeconds },
        { QStringLiteral("lutc"), nowSeconds },
        { QStringLiteral("timestamp"), nowSeconds },
        { QStringLiteral("duration"), durationSeconds },
        { QStringLiteral("duration-minutes"), durationMinutes },
        { QStringLiteral("offset"), startSeconds },
    };

    // The form with the dollar sign has its own branch so that the sign is replaced together with
    // the braces. The name is in group 1 or 2; the unused group has a start of -1.
    static const QRegularExpression placeholder(QStringLiteral(R"(\$\{([^}]+)\}|\{([^}]+)\})"));
    QString result;
    qsizetype copied = 0;
    auto matches = placeholder.globalMatch(pattern);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const QString name = (match.capturedStart(1) >= 0 ? match.captured(1) : match.captured(2)).trimmed().toLower();
        result += QStringView(pattern).mid(copied, match.capturedStart() - copied);
        const auto value = values.constFind(name);
        result += value != values.cend() ? QString::number(*value) : match.captured();
        copied = match.capturedEnd();
    }
    result += QStringView(pattern).mid(copied);
    return result;
}

void Catchup::sortCatchupUrlsForPlatform(QStringList &urls)
{
    // An extension counts at the very end or right before "?" or "#". This pattern is tried first,
    // so "a.m3u8?f=b.ts" ranks as a transport stream.
    static const QRegularExpression transportStream(QStringLiteral(R"(\.ts(?:[?#]|\z))"));
    static const QRegularExpression hlsPlaylist(QStringLiteral(R"(\.m3u8(?:[?#]|\z))"));
    const auto score = [](const QString &url) {
        const QString lower = url.toLower();
        if (transportStream.match(lower).hasMatch())
            return 0;
        return hlsPlaylist.match(lower).hasMatch() ? 2 : 1;
    };
    // Length decides within a type, so a plain timeshift path moves ahead of its encoded twin,
    // which is at least two characters longer.
    std::stable_sort(urls.begin(), urls.end(), [&score](const QString &a, const QString &b) {
        return std::pair(score(a), a.size()) < std::pair(score(b), b.size());
    });
}

} // namespace korvu
