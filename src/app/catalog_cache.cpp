#include "app/catalog_cache.h"

#include "app/catalog_cache_reading.h"
#include "domain/json_writer.h"

#include <QRegularExpression>

namespace korvu::catalog {

namespace {

constexpr qint64 maximumAgeMs = 24LL * 60 * 60 * 1000;

// About what a record takes in the cache text, to size the buffer once.
constexpr std::size_t bytesPerRecord = 160;

// Passes the record through by reference, so lists without credentials are written without copying
// each record.
template<typename Record> const Record &unchanged(const Record &record)
{
    return record;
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

std::optional<Catalog> decodeUsable(
    const QByteArray &utf8, const QDateTime &now, const QString &password, std::size_t pieceBytes)
{
    if (QByteArrayView(utf8).trimmed().isEmpty())
        return std::nullopt;
    const PasswordMask mask(password);
    const std::string_view text(utf8.constData(), std::size_t(utf8.size()));
    std::optional<CacheContent> content;
    if (text.size() / 2 >= pieceBytes)
        content = readInPieces(text, mask, pieceBytes);
    if (!content)
        content = readInOnePass(text, mask);
    if (!content || !content->rightVersion || !content->savedAt)
        return std::nullopt;
    const auto savedAt = parseSavedAt(*content->savedAt);
    if (!savedAt || savedAt->msecsTo(now) > maximumAgeMs)
        return std::nullopt;
    if (content->lists.movies.isEmpty() && content->lists.series.isEmpty())
        return std::nullopt;
    return std::move(content->lists);
}

} // namespace korvu::catalog
