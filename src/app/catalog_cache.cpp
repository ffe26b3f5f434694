/*
 * Writes a catalogue as one JSON text and reads it back while it is still usable. encode goes
 * through the six lists in turn and masks the password in channel sources on the way out.
 * decodeUsable parses the text into a tree, checks version and age before it builds any record,
 * and puts the password back. Both directions need the same password and the same member names.
 */
#include "app/catalog_cache.h"

#include "app/catalog_password_mask.h"
#include "domain/json_writer.h"
#include "platform/huge_block_resource.h"

#include <QRegularExpression>
#include <boost/json/monotonic_resource.hpp>

namespace korvu::catalog {

namespace {

constexpr qint64 maximumAgeMs = 24LL * 60 * 60 * 1000;

// The tree takes about twice its text or more (64-128 MiB for the 38 MB text
// of a catalogue of 205,000 records). Boost rounds the first block up to a
// power of two, so that one block usually holds the whole tree.
constexpr std::size_t treeBytesPerTextByte = 2;

// About what a record takes in the cache text, to size the buffer once.
constexpr std::size_t bytesPerRecord = 160;

// Passes the record through by reference, so lists without credentials are written without copying
// each record.
template<typename Record> const Record &unchanged(const Record &record)
{
    return record;
}

// The channel with `change` applied to the two sources that carry credentials.
template<typename Change> LiveChannel withSources(LiveChannel channel, const Change &change)
{
    channel.directSource = change(channel.directSource);
    channel.catchupSource = change(channel.catchupSource);
    return channel;
}

// The loop writes the braces and writeMembers only what stands between them. A changed channel
// returned by `prepare` is a temporary that lives until its members are written.
template<typename Record, typename Prepare>
void writeList(json::Utf8Writer &out, std::string_view key, const QList<Record> &records, const Prepare &prepare)
{
    out.key(key);
    out.beginArray();
    for (const Record &record : records) {
        out.beginObject();
        prepare(record).writeMembers(out);
        out.endObject();
    }
    out.endArray();
}

// A missing member or one that is not an array gives an empty list, and elements that are not
// objects are skipped, so one odd list does not reject the whole cache.
template<typename Record, typename Finish>
QList<Record> decodeList(const json::Object &cache, std::string_view key, const Finish &finish)
{
    QList<Record> records;
    const auto *member = cache.if_contains(key);
    if (!member || !member->is_array())
        return records;
    records.reserve(static_cast<qsizetype>(member->get_array().size()));
    for (const auto &element : member->get_array()) {
        if (element.is_object())
            records.append(finish(Record::fromJson(element.get_object())));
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
    // Ten date characters come first, so index 10 is the separator, which the pattern also allows
    // to be a space.
    base[10] = QLatin1Char('T');
    // The pattern checks digits, not ranges: month 13 passes it and is refused here.
    QDateTime time = QDateTime::fromString(base, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    const QString fraction = match.captured(2);
    // Padded and cut to milliseconds: "7" becomes "700", and "123456" becomes "123".
    if (!fraction.isEmpty())
        time = time.addMSecs((fraction + QStringLiteral("00")).left(3).toInt());
    return time;
}

} // namespace

QString cacheKey(const QString &profileId)
{
    return QStringLiteral("korvu.native.catalog.") + profileId;
}

QByteArray encode(const Catalog &catalog, const QDateTime &savedAt, const QString &password)
{
    const PasswordMask mask(password);
    // Works on a copy of each channel, so the catalogue in memory keeps its real sources.
    const auto maskSources = [&mask](const LiveChannel &channel) {
        return withSources(channel, [&mask](const QString &source) { return mask.masked(source); });
    };
    const auto records = catalog.liveCategories.size() + catalog.movieCategories.size()
        + catalog.seriesCategories.size() + catalog.liveChannels.size() + catalog.movies.size() + catalog.series.size();
    // An estimate of the final size: 205,000 records reserve 32.8 million bytes.
    json::Utf8Writer out(static_cast<std::size_t>(records) * bytesPerRecord);
    out.beginObject();
    // The three fixed zeros fill up the microsecond digits; parseSavedAt reads just the first
    // three digits, so nothing is lost.
    out("savedAt", savedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000"));
    out("version", qint64(cacheVersion));
    writeList(out, "liveCategories", catalog.liveCategories, unchanged<XtreamCategory>);
    writeList(out, "movieCategories", catalog.movieCategories, unchanged<XtreamCategory>);
    writeList(out, "seriesCategories", catalog.seriesCategories, unchanged<XtreamCategory>);
    writeList(out, "liveChannels", catalog.liveChannels, maskSources);
    writeList(out, "movies", catalog.movies, unchanged<VodMovie>);
    writeList(out, "series", catalog.series, unchanged<SeriesShow>);
    out.endObject();
    return out.take();
}

std::optional<Catalog> decodeUsable(const QByteArray &utf8, const QDateTime &now, const QString &password)
{
    if (QByteArrayView(utf8).trimmed().isEmpty())
        return std::nullopt;
    // The whole tree is freed at once when the records are built.
    HugeBlockResource blocks;
    // Declared after `blocks` and before `value`, so the tree goes first, then the resource, then
    // the blocks it draws from.
    boost::json::monotonic_resource resource(std::size_t(utf8.size()) * treeBytesPerTextByte, &blocks);
    boost::system::error_code error;
    const json::Value value = boost::json::parse(
        boost::json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), error, &resource);
    if (error || !value.is_object())
        return std::nullopt;
    const json::Object &cache = value.get_object();
    const auto *version = cache.if_contains("version");
    // Compared as a double, so 5 and 5.0 both match the version.
    if (!version || !version->is_number() || version->to_number<double>() != cacheVersion)
        return std::nullopt;
    const auto *savedAtValue = cache.if_contains("savedAt");
    if (!savedAtValue || savedAtValue->is_null())
        return std::nullopt;
    const auto savedAt = parseSavedAt(json::textForm(*savedAtValue));
    // A text exactly 24 hours old still passes. A later savedAt gives a negative age, which is
    // below the limit.
    if (!savedAt || savedAt->msecsTo(now) > maximumAgeMs)
        return std::nullopt;

    const PasswordMask mask(password);
    const auto unmaskSources = [&mask](LiveChannel channel) {
        return withSources(std::move(channel), [&mask](const QString &source) { return mask.unmasked(source); });
    };
    const auto keep = [](auto record) { return record; };
    Catalog catalog;
    // Movies and series are decoded first because they decide whether the cache counts: with both
    // empty, the other lists are not built.
    catalog.movies = decodeList<VodMovie>(cache, "movies", keep);
    catalog.series = decodeList<SeriesShow>(cache, "series", keep);
    if (catalog.movies.isEmpty() && catalog.series.isEmpty())
        return std::nullopt;
    catalog.liveCategories = decodeList<XtreamCategory>(cache, "liveCategories", keep);
    catalog.movieCategories = decodeList<XtreamCategory>(cache, "movieCategories", keep);
    catalog.seriesCategories = decodeList<XtreamCategory>(cache, "seriesCategories", keep);
    catalog.liveChannels = decodeList<LiveChannel>(cache, "liveChannels", unmaskSources);
    return catalog;
}

} // namespace korvu::catalog
