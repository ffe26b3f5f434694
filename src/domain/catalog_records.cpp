/*
 * Reads provider JSON into catalogue records and writes them back. The list records take their
 * members through helpers that may find nothing and put a default in that place, so even an empty
 * member set gives a complete record and no error is reported. A live channel's archive mode and
 * day count come from two parsers of their own, which share the tv_archive flag as last resort.
 * The list records leave writing to json::objectOf, while the account answer builds its nested
 * object by hand.
 */
#include "domain/catalog_records.h"

#include <algorithm>

namespace korvu {

using json::firstTextOf;
using json::integerOf;
using json::textOf;

namespace {

// A provider's archive is a few weeks at most; a larger day count is held to
// this, so the archive window arithmetic (days to milliseconds) stays far from
// overflowing.
constexpr qint64 maxCatchupDays = 365;

// A null first key counts as missing: a null stream_id with id 5 gives 5. A stream_id that
// integerOf cannot read gives 0, and id is not looked at.
qint64 firstIntegerOf(const json::Members &members, std::string_view first, std::string_view second)
{
    // The second key is a fallback for a missing first key, not for a bad value.
    const auto *value = members.find(first);
    if (value && !value->is_null())
        return integerOf(members, first).value_or(0);
    return integerOf(members, second).value_or(0);
}

} // namespace

XtreamCategory XtreamCategory::fromJson(const json::Members &members)
{
    XtreamCategory category;
    category.id = textOf(members, "category_id").value_or(QString());
    category.name = textOf(members, "category_name").value_or(QStringLiteral("Categoria"));
    return category;
}

json::Object XtreamCategory::toJson() const
{
    return json::objectOf(*this);
}

// An explicit mode wins and keeps its case; blank text counts as absent. A tv_archive of 1 or more
// then stands for "xtream", so catchup "" with tv_archive 1 gives "xtream", and with 0 an empty
// mode.
QString LiveChannel::parseCatchupMode(const json::Members &members)
{
    const QString mode = textOf(members, "catchup").value_or(QString()).trimmed();
    if (!mode.isEmpty())
        return mode;
    return integerOf(members, "tv_archive").value_or(0) >= 1 ? QStringLiteral("xtream") : QString();
}

// A tv_archive_duration that is not null hides catchupDays, even when it is zero or unreadable. A
// positive count is capped, so 400 becomes 365. Without one the tv_archive flag decides: duration
// 0, catchupDays 3 and tv_archive 1 give 7 days, and without the flag the result is 0.
qint64 LiveChannel::parseCatchupDays(const json::Members &members)
{
    const auto *duration = members.find("tv_archive_duration");
    const auto days = duration && !duration->is_null() ? integerOf(members, "tv_archive_duration")
                                                       : integerOf(members, "catchupDays");
    if (days && *days > 0)
        return std::min(*days, maxCatchupDays);
    return integerOf(members, "tv_archive").value_or(0) >= 1 ? 7 : 0;
}

LiveChannel LiveChannel::fromJson(const json::Members &members)
{
    LiveChannel channel;
    channel.id = integerOf(members, "stream_id").value_or(0);
    channel.name = textOf(members, "name").value_or(QStringLiteral("Channel"));
    channel.streamIcon = textOf(members, "stream_icon").value_or(QString());
    channel.categoryId = textOf(members, "category_id").value_or(QString());
    channel.epgChannelId = firstTextOf(members, { "epg_channel_id", "tvg_id", "tvgId" }).value_or(QString());
    channel.catchup = parseCatchupMode(members);
    channel.catchupDays = parseCatchupDays(members);
    channel.directSource = textOf(members, "direct_source").value_or(QString());
    channel.catchupSource = firstTextOf(members, { "catchup_source", "catchupSource" }).value_or(QString());
    return channel;
}

json::Object LiveChannel::toJson() const
{
    return json::objectOf(*this);
}

VodMovie VodMovie::fromJson(const json::Members &members)
{
    VodMovie movie;
    movie.id = firstIntegerOf(members, "stream_id", "id");
    movie.name = firstTextOf(members, { "name", "title" }).value_or(QStringLiteral("Movie"));
    movie.streamIcon = firstTextOf(members, { "stream_icon", "cover" }).value_or(QString());
    movie.containerExtension = textOf(members, "container_extension").value_or(QStringLiteral("mp4"));
    movie.rating = textOf(members, "rating").value_or(QString());
    movie.categoryId = textOf(members, "category_id").value_or(QString());
    return movie;
}

json::Object VodMovie::toJson() const
{
    return json::objectOf(*this);
}

SeriesShow SeriesShow::fromJson(const json::Members &members)
{
    SeriesShow show;
    show.id = firstIntegerOf(members, "series_id", "id");
    show.name = firstTextOf(members, { "name", "title" }).value_or(QStringLiteral("Serie"));
    show.cover = firstTextOf(members, { "cover", "stream_icon" }).value_or(QString());
    show.rating = textOf(members, "rating").value_or(QString());
    show.categoryId = textOf(members, "category_id").value_or(QString());
    show.year = firstTextOf(members, { "year", "releaseDate" }).value_or(QString());
    return show;
}

json::Object SeriesShow::toJson() const
{
    return json::objectOf(*this);
}

// Takes the members from "user_info" when that is an object, otherwise from the value itself. A
// value that is no object is read as an empty one and leaves the defaults: authenticated, no
// status, no expiry.
XtreamAccountInfo XtreamAccountInfo::fromJson(const json::Value &value)
{
    static const json::Object empty;
    const json::Object &outer = value.is_object() ? value.get_object() : empty;
    const auto *inner = outer.if_contains("user_info");
    const json::Object &info = inner && inner->is_object() ? inner->get_object() : outer;

    XtreamAccountInfo account;
    if (const auto seconds = integerOf(info, "exp_date"))
        account.expiresAt = QDateTime::fromSecsSinceEpoch(*seconds, Qt::LocalTime);
    // A missing or unreadable "auth" keeps the default true; a readable 0 is what marks a refused
    // login.
    if (const auto auth = integerOf(info, "auth"))
        account.authenticated = *auth != 0;
    account.status = json::textOf(info, "status").value_or(QString());
    return account;
}

// The comparison is case-sensitive, so a status of "active" is not accepted.
bool XtreamAccountInfo::accepted() const
{
    return authenticated && (status.isEmpty() || status == u"Active");
}

json::Object XtreamAccountInfo::toJson() const
{
    json::Object info;
    info["auth"] = authenticated ? 1 : 0;
    // An empty status and an unset expiry are left out, so reading the object back finds them
    // absent again. The expiry is written as text in whole seconds, which drops its milliseconds.
    if (!status.isEmpty())
        info["status"] = json::toJsonString(status);
    if (expiresAt)
        info["exp_date"] = json::toJsonString(QString::number(expiresAt->toSecsSinceEpoch()));
    json::Object outer;
    outer["user_info"] = std::move(info);
    return outer;
}

} // namespace korvu
