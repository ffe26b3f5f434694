#include "app/catalog_cache.h"

#include <QRegularExpression>

namespace korvu::catalog {

namespace {

constexpr qint64 maximumAgeMs = 24LL * 60 * 60 * 1000;

template<typename Record> boost::json::array encodeList(const QList<Record> &records)
{
    boost::json::array array;
    array.reserve(static_cast<std::size_t>(records.size()));
    for (const auto &record : records)
        array.emplace_back(record.toJson());
    return array;
}

template<typename Record> QList<Record> decodeList(const json::Object &cache, std::string_view key)
{
    QList<Record> records;
    const auto *member = cache.if_contains(key);
    if (!member || !member->is_array())
        return records;
    records.reserve(static_cast<qsizetype>(member->get_array().size()));
    for (const auto &element : member->get_array()) {
        if (element.is_object())
            records.append(Record::fromJson(element.get_object()));
    }
    return records;
}

// Local ISO date and time, with any number of fractional second digits.
std::optional<QDateTime> parseSavedAt(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}:\d{2})(?:\.(\d{1,9}))?$)"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString base = match.captured(1);
    base[10] = QLatin1Char('T');
    QDateTime time = QDateTime::fromString(base, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    const QString fraction = match.captured(2);
    if (!fraction.isEmpty())
        time = time.addMSecs((fraction + QStringLiteral("00")).left(3).toInt());
    return time;
}

} // namespace

QString cacheKey(const QString &profileId)
{
    return QStringLiteral("korvu.native.catalog.") + profileId;
}

QString encode(const Catalog &catalog, const QDateTime &savedAt)
{
    json::Object cache;
    const QString stamp = savedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000");
    cache["savedAt"] = json::toJsonString(stamp);
    cache["version"] = cacheVersion;
    cache["liveCategories"] = encodeList(catalog.liveCategories);
    cache["movieCategories"] = encodeList(catalog.movieCategories);
    cache["seriesCategories"] = encodeList(catalog.seriesCategories);
    cache["liveChannels"] = encodeList(catalog.liveChannels);
    cache["movies"] = encodeList(catalog.movies);
    cache["series"] = encodeList(catalog.series);
    return QString::fromStdString(json::serialize(cache));
}

std::optional<Catalog> decodeUsable(const QString &text, const QDateTime &now)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    json::Value value;
    try {
        value = json::parse(text.toStdString());
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (!value.is_object())
        return std::nullopt;
    const json::Object &cache = value.get_object();
    const auto *version = cache.if_contains("version");
    if (!version || !version->is_number() || version->to_number<double>() != cacheVersion)
        return std::nullopt;
    const auto *savedAtValue = cache.if_contains("savedAt");
    if (!savedAtValue || savedAtValue->is_null())
        return std::nullopt;
    const auto savedAt = parseSavedAt(json::textForm(*savedAtValue));
    if (!savedAt || savedAt->msecsTo(now) > maximumAgeMs)
        return std::nullopt;

    Catalog catalog;
    catalog.movies = decodeList<VodMovie>(cache, "movies");
    catalog.series = decodeList<SeriesShow>(cache, "series");
    if (catalog.movies.isEmpty() && catalog.series.isEmpty())
        return std::nullopt;
    catalog.liveCategories = decodeList<XtreamCategory>(cache, "liveCategories");
    catalog.movieCategories = decodeList<XtreamCategory>(cache, "movieCategories");
    catalog.seriesCategories = decodeList<XtreamCategory>(cache, "seriesCategories");
    catalog.liveChannels = decodeList<LiveChannel>(cache, "liveChannels");
    return catalog;
}

} // namespace korvu::catalog
