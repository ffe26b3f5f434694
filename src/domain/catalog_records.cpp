#include "domain/catalog_records.h"

namespace korvu {

using json::firstTextOf;
using json::integerOf;
using json::textOf;

namespace {

qint64 firstIntegerOf(const json::Object &object, std::string_view first, std::string_view second)
{
    // The second key is a fallback for a missing first key, not for a bad value.
    const auto *value = object.if_contains(first);
    if (value && !value->is_null())
        return integerOf(object, first).value_or(0);
    return integerOf(object, second).value_or(0);
}

} // namespace

XtreamCategory XtreamCategory::fromJson(const json::Object &object)
{
    XtreamCategory category;
    category.id = textOf(object, "category_id").value_or(QString());
    category.name = textOf(object, "category_name").value_or(QStringLiteral("Categoria"));
    return category;
}

json::Object XtreamCategory::toJson() const
{
    return json::objectOf(*this);
}

QString LiveChannel::parseCatchupMode(const json::Object &object)
{
    const QString mode = textOf(object, "catchup").value_or(QString()).trimmed();
    if (!mode.isEmpty())
        return mode;
    return integerOf(object, "tv_archive").value_or(0) >= 1 ? QStringLiteral("xtream") : QString();
}

qint64 LiveChannel::parseCatchupDays(const json::Object &object)
{
    const auto *duration = object.if_contains("tv_archive_duration");
    const auto days = duration && !duration->is_null() ? integerOf(object, "tv_archive_duration")
                                                       : integerOf(object, "catchupDays");
    if (days && *days > 0)
        return *days;
    return integerOf(object, "tv_archive").value_or(0) >= 1 ? 7 : 0;
}

LiveChannel LiveChannel::fromJson(const json::Object &object)
{
    LiveChannel channel;
    channel.id = integerOf(object, "stream_id").value_or(0);
    channel.name = textOf(object, "name").value_or(QStringLiteral("Channel"));
    channel.streamIcon = textOf(object, "stream_icon").value_or(QString());
    channel.categoryId = textOf(object, "category_id").value_or(QString());
    channel.epgChannelId = firstTextOf(object, { "epg_channel_id", "tvg_id", "tvgId" }).value_or(QString());
    channel.catchup = parseCatchupMode(object);
    channel.catchupDays = parseCatchupDays(object);
    channel.directSource = textOf(object, "direct_source").value_or(QString());
    channel.catchupSource = firstTextOf(object, { "catchup_source", "catchupSource" }).value_or(QString());
    return channel;
}

json::Object LiveChannel::toJson() const
{
    return json::objectOf(*this);
}

VodMovie VodMovie::fromJson(const json::Object &object)
{
    VodMovie movie;
    movie.id = firstIntegerOf(object, "stream_id", "id");
    movie.name = firstTextOf(object, { "name", "title" }).value_or(QStringLiteral("Movie"));
    movie.streamIcon = firstTextOf(object, { "stream_icon", "cover" }).value_or(QString());
    movie.containerExtension = textOf(object, "container_extension").value_or(QStringLiteral("mp4"));
    movie.rating = textOf(object, "rating").value_or(QString());
    movie.categoryId = textOf(object, "category_id").value_or(QString());
    return movie;
}

json::Object VodMovie::toJson() const
{
    return json::objectOf(*this);
}

SeriesShow SeriesShow::fromJson(const json::Object &object)
{
    SeriesShow show;
    show.id = firstIntegerOf(object, "series_id", "id");
    show.name = firstTextOf(object, { "name", "title" }).value_or(QStringLiteral("Serie"));
    show.cover = firstTextOf(object, { "cover", "stream_icon" }).value_or(QString());
    show.rating = textOf(object, "rating").value_or(QString());
    show.categoryId = textOf(object, "category_id").value_or(QString());
    show.year = firstTextOf(object, { "year", "releaseDate" }).value_or(QString());
    return show;
}

json::Object SeriesShow::toJson() const
{
    return json::objectOf(*this);
}

XtreamAccountInfo XtreamAccountInfo::fromJson(const json::Value &value)
{
    static const json::Object empty;
    const json::Object &outer = value.is_object() ? value.get_object() : empty;
    const auto *inner = outer.if_contains("user_info");
    const json::Object &info = inner && inner->is_object() ? inner->get_object() : outer;

    XtreamAccountInfo account;
    if (const auto seconds = integerOf(info, "exp_date"))
        account.expiresAt = QDateTime::fromSecsSinceEpoch(*seconds, Qt::LocalTime);
    return account;
}

} // namespace korvu
