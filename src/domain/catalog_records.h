#pragma once

#include "domain/json_text.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The provider's catalogue items. Each is read by a tolerant fromJson (several
// member names, any scalar as text, defaults for what is missing) and written
// back by toJson in the form fromJson reads first, for the local cache.
// writeMembers hands the same members, in the same order, to any writer that
// takes (name, text) and (name, integer), so the cache can stream them without
// building JSON objects; toJson is writeMembers into a json::Object.
namespace korvu {

struct XtreamCategory
{
    QString id;
    QString name = QStringLiteral("Categoria");

    static XtreamCategory fromJson(const json::Object &object);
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

    static LiveChannel fromJson(const json::Object &object);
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

    static QString parseCatchupMode(const json::Object &object);
    static qint64 parseCatchupDays(const json::Object &object);
};

struct VodMovie
{
    qint64 id = 0;
    QString name = QStringLiteral("Movie");
    QString streamIcon;
    QString containerExtension = QStringLiteral("mp4");
    QString rating;
    QString categoryId;

    static VodMovie fromJson(const json::Object &object);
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

    static SeriesShow fromJson(const json::Object &object);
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

    static XtreamAccountInfo fromJson(const json::Value &value);
};

} // namespace korvu

// Plain values without pointers into themselves: lists of hundreds of
// thousands grow by moving their memory instead of each record.
Q_DECLARE_TYPEINFO(korvu::XtreamCategory, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(korvu::LiveChannel, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(korvu::VodMovie, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(korvu::SeriesShow, Q_RELOCATABLE_TYPE);
