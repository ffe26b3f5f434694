#pragma once

#include "domain/json_text.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <string_view>

// The provider's catalogue items. Each is read by a tolerant fromJson (several
// member names, any scalar as text, defaults for what is missing) and written
// back by toJson in the form fromJson reads first, for the local cache.
// fromJson looks up no member outside memberNames, so that a streaming reader
// can keep just those of each list element instead of building it whole.
// writeMembers hands the same members, in the same order, to any writer that
// takes (name, text) and (name, integer), so the cache can stream them without
// building JSON objects; toJson is writeMembers into a json::Object.
namespace korvu {

struct XtreamCategory
{
    QString id;
    QString name = QStringLiteral("Categoria");

    static constexpr std::array<std::string_view, 2> memberNames { "category_id", "category_name" };
    static XtreamCategory fromJson(const json::Members &members);
    json::Object toJson() const;
    template<typename Write> void writeMembers(Write &&write) const
    {
        write("category_id", id);
        write("category_name", name);
    }
    bool operator==(const XtreamCategory &) const = default;
};

struct LiveChannel
{
    qint64 id = 0;
    QString name = QStringLiteral("Channel");
    QString streamIcon;
    QString categoryId;
    QString epgChannelId;
    QString catchup;
    qint64 catchupDays = 0;
    QString directSource;
    QString catchupSource;

    static constexpr std::array<std::string_view, 14> memberNames { "stream_id", "name", "stream_icon", "category_id",
        "epg_channel_id", "tvg_id", "tvgId", "catchup", "tv_archive", "tv_archive_duration", "catchupDays",
        "direct_source", "catchup_source", "catchupSource" };
    static LiveChannel fromJson(const json::Members &members);
    json::Object toJson() const;
    template<typename Write> void writeMembers(Write &&write) const
    {
        write("stream_id", id);
        write("name", name);
        write("stream_icon", streamIcon);
        write("category_id", categoryId);
        write("epg_channel_id", epgChannelId);
        write("catchup", catchup);
        write("tv_archive", qint64(catchup == QLatin1String("xtream") ? 1 : 0));
        write("tv_archive_duration", catchupDays);
        write("direct_source", directSource);
        write("catchup_source", catchupSource);
    }
    bool operator==(const LiveChannel &) const = default;

    static QString parseCatchupMode(const json::Members &members);
    static qint64 parseCatchupDays(const json::Members &members);
};

struct VodMovie
{
    qint64 id = 0;
    QString name = QStringLiteral("Movie");
    QString streamIcon;
    QString containerExtension = QStringLiteral("mp4");
    QString rating;
    QString categoryId;

    static constexpr std::array<std::string_view, 9> memberNames { "stream_id", "id", "name", "title", "stream_icon",
        "cover", "container_extension", "rating", "category_id" };
    static VodMovie fromJson(const json::Members &members);
    json::Object toJson() const;
    template<typename Write> void writeMembers(Write &&write) const
    {
        write("stream_id", id);
        write("name", name);
        write("stream_icon", streamIcon);
        write("container_extension", containerExtension);
        write("rating", rating);
        write("category_id", categoryId);
    }
    bool operator==(const VodMovie &) const = default;
};

struct SeriesShow
{
    qint64 id = 0;
    QString name = QStringLiteral("Serie");
    QString cover;
    QString rating;
    QString categoryId;
    QString year;

    static constexpr std::array<std::string_view, 10> memberNames { "series_id", "id", "name", "title", "cover",
        "stream_icon", "rating", "category_id", "year", "releaseDate" };
    static SeriesShow fromJson(const json::Members &members);
    json::Object toJson() const;
    template<typename Write> void writeMembers(Write &&write) const
    {
        write("series_id", id);
        write("name", name);
        write("cover", cover);
        write("rating", rating);
        write("category_id", categoryId);
        write("year", year);
    }
    bool operator==(const SeriesShow &) const = default;
};

struct XtreamAccountInfo
{
    std::optional<QDateTime> expiresAt; // local time
    // The panel's "auth" (a login it refuses answers 0) and "status" as sent.
    bool authenticated = true;
    QString status;

    // Whether the panel takes the login: authenticated, with no status or
    // the status "Active".
    bool accepted() const;

    static XtreamAccountInfo fromJson(const json::Value &value);
    // The panel's own form, {"user_info": {"auth", "status", "exp_date"}}
    // (those known), which fromJson reads back.
    json::Object toJson() const;
};

} // namespace korvu

// Plain values without pointers into themselves: lists of hundreds of
// thousands grow by moving their memory instead of each record.
Q_DECLARE_TYPEINFO(korvu::XtreamCategory, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(korvu::LiveChannel, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(korvu::VodMovie, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(korvu::SeriesShow, Q_RELOCATABLE_TYPE);
