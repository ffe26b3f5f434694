#include "app/catalog_cache.h"

#include "app/catalog_password_mask.h"
#include "domain/json_list_reader.h"
#include "domain/json_writer.h"
#include "platform/worker_task.h"

#include <QRegularExpression>
#include <algorithm>
#include <span>
#include <vector>

namespace korvu::catalog {

namespace {

constexpr qint64 maximumAgeMs = 24LL * 60 * 60 * 1000;

// About what a record takes in the cache text, to size the buffer once.
constexpr std::size_t bytesPerRecord = 160;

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

// Records a line of the cache text holds at most. The lines are read side by
// side, so a cached start takes about as long as its longest line: with
// 150,000 movies in one line it took twice a bare parse of the whole text.
constexpr qsizetype recordsPerLine = 10000;

// A smaller text is read on the calling thread alone: handing its lines to
// other threads would cost more than it saves.
constexpr qsizetype sideBySideBytes = 1 << 20;

template<typename Record, typename Prepare>
void writeList(json::Utf8Writer &out, std::string_view key, std::span<const Record> records, const Prepare &prepare)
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

template<typename Record> void writeList(json::Utf8Writer &out, std::string_view key, const QList<Record> &records)
{
    writeList(out, key, std::span(records.constData(), std::size_t(records.size())), unchanged<Record>);
}

// `records` as lines of their own, each an object with a piece of the list.
template<typename Record, typename Prepare>
void writeLines(json::Utf8Writer &out, std::string_view key, const QList<Record> &records, const Prepare &prepare)
{
    for (qsizetype first = 0; first < records.size(); first += recordsPerLine) {
        const qsizetype count = std::min(recordsPerLine, records.size() - first);
        out.endLine();
        out.beginObject();
        writeList(out, key, std::span(records.constData() + first, std::size_t(count)), prepare);
        out.endObject();
    }
}

// The names any record of the cache reads, so that one reader keeps what the
// elements of each of the six lists need.
std::span<const std::string_view> cacheMemberNames()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const auto list : { std::span<const std::string_view>(XtreamCategory::memberNames),
                 std::span<const std::string_view>(LiveChannel::memberNames),
                 std::span<const std::string_view>(VodMovie::memberNames),
                 std::span<const std::string_view>(SeriesShow::memberNames) }) {
            for (const std::string_view name : list) {
                if (std::find(all.cbegin(), all.cend(), name) == all.cend())
                    all.push_back(name);
            }
        }
        return all;
    }();
    return names;
}

// What one line of the cache text holds.
struct CacheLine
{
    // Whether the line is a JSON object; any other line spoils the text.
    bool isObject = false;
    bool rightVersion = false;
    std::optional<QString> savedAt;
    Catalog lists;
};

// Reads a line of the cache text as it streams past, without building its
// tree (which took about twice the text): the records of each list, and the
// version and savedAt members. As in a parsed tree, a repeated name counts
// once, with its last value, and a list member whose value is no array, or
// an element that is no object, gives nothing.
class CacheReader final : public json::ListReader
{
public:
    explicit CacheReader(const PasswordMask &mask)
        : m_mask(mask)
    {
    }

    std::span<const std::string_view> elementMembers() const override { return cacheMemberNames(); }

    bool rootArrayStarts() override { return false; }

    bool memberStarts(std::string_view key) override
    {
        m_list = List::none;
        if (key == "version")
            m_line.rightVersion = false;
        else if (key == "savedAt")
            m_line.savedAt.reset();
        else
            m_list = startList(key);
        return m_list != List::none;
    }

    void rootScalar(std::string_view key, const json::Value &value) override
    {
        if (key == "version")
            m_line.rightVersion = value.is_number() && value.to_number<double>() == cacheVersion;
        else if (key == "savedAt" && !value.is_null())
            m_line.savedAt = json::textForm(value);
    }

    void element(const json::Members &members) override
    {
        Catalog &lists = m_line.lists;
        switch (m_list) {
        case List::liveCategories:
            lists.liveCategories.append(XtreamCategory::fromJson(members));
            break;
        case List::movieCategories:
            lists.movieCategories.append(XtreamCategory::fromJson(members));
            break;
        case List::seriesCategories:
            lists.seriesCategories.append(XtreamCategory::fromJson(members));
            break;
        case List::liveChannels:
            lists.liveChannels.append(withSources(
                LiveChannel::fromJson(members), [this](const QString &source) { return m_mask.unmasked(source); }));
            break;
        case List::movies:
            lists.movies.append(VodMovie::fromJson(members));
            break;
        case List::series:
            lists.series.append(SeriesShow::fromJson(members));
            break;
        case List::none:
            break;
        }
    }

    CacheLine take(bool isObject)
    {
        m_line.isObject = isObject;
        return std::move(m_line);
    }

private:
    enum class List { none, liveCategories, movieCategories, seriesCategories, liveChannels, movies, series };

    // The list named `key`, emptied of what an earlier member of that name gave.
    List startList(std::string_view key)
    {
        Catalog &lists = m_line.lists;
        const auto restart = [](auto &records, List list) {
            records.clear();
            return list;
        };
        if (key == "liveCategories")
            return restart(lists.liveCategories, List::liveCategories);
        if (key == "movieCategories")
            return restart(lists.movieCategories, List::movieCategories);
        if (key == "seriesCategories")
            return restart(lists.seriesCategories, List::seriesCategories);
        if (key == "liveChannels")
            return restart(lists.liveChannels, List::liveChannels);
        if (key == "movies")
            return restart(lists.movies, List::movies);
        if (key == "series")
            return restart(lists.series, List::series);
        return List::none;
    }

    const PasswordMask &m_mask;
    CacheLine m_line;
    List m_list = List::none;
};

CacheLine readLine(QByteArrayView text, const PasswordMask &mask)
{
    CacheReader reader(mask);
    boost::system::error_code error;
    const auto root = json::readLists(std::string_view(text.data(), std::size_t(text.size())), reader, error);
    return reader.take(!error && root == boost::json::kind::object);
}

QList<QByteArrayView> linesOf(const QByteArray &text)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype end; (end = text.indexOf('\n', start)) >= 0; start = end + 1)
        lines.append(QByteArrayView(text).sliced(start, end - start));
    lines.append(QByteArrayView(text).sliced(start));
    return lines;
}

template<typename Record> void join(QList<Record> &into, QList<Record> &more)
{
    if (into.isEmpty())
        into = std::move(more);
    else
        into.append(std::move(more));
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

QByteArray encode(const Catalog &catalog, const QDateTime &savedAt, const QString &password)
{
    const PasswordMask mask(password);
    const auto maskSources = [&mask](const LiveChannel &channel) {
        return withSources(channel, [&mask](const QString &source) { return mask.masked(source); });
    };
    const auto records = catalog.liveCategories.size() + catalog.movieCategories.size()
        + catalog.seriesCategories.size() + catalog.liveChannels.size() + catalog.movies.size() + catalog.series.size();
    json::Utf8Writer out(static_cast<std::size_t>(records) * bytesPerRecord);
    out.beginObject();
    out("savedAt", savedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000"));
    out("version", qint64(cacheVersion));
    writeList(out, "liveCategories", catalog.liveCategories);
    writeList(out, "movieCategories", catalog.movieCategories);
    writeList(out, "seriesCategories", catalog.seriesCategories);
    out.endObject();
    writeLines(out, "liveChannels", catalog.liveChannels, maskSources);
    writeLines(out, "movies", catalog.movies, unchanged<VodMovie>);
    writeLines(out, "series", catalog.series, unchanged<SeriesShow>);
    return out.take();
}

std::optional<Catalog> decodeUsable(const QByteArray &utf8, const QDateTime &now, const QString &password)
{
    if (QByteArrayView(utf8).trimmed().isEmpty())
        return std::nullopt;
    const PasswordMask mask(password);
    const auto read = [&mask](QByteArrayView line) { return readLine(line, mask); };
    QList<CacheLine> lines;
    if (utf8.size() < sideBySideBytes) {
        for (const QByteArrayView line : linesOf(utf8))
            lines.append(read(line));
    } else {
        lines = worker::mapped(linesOf(utf8), read);
    }
    if (std::any_of(lines.cbegin(), lines.cend(), [](const CacheLine &line) { return !line.isObject; }))
        return std::nullopt;
    const CacheLine &header = lines.first();
    if (!header.rightVersion || !header.savedAt)
        return std::nullopt;
    const auto savedAt = parseSavedAt(*header.savedAt);
    if (!savedAt || savedAt->msecsTo(now) > maximumAgeMs)
        return std::nullopt;
    Catalog catalog;
    for (CacheLine &line : lines) {
        join(catalog.liveCategories, line.lists.liveCategories);
        join(catalog.movieCategories, line.lists.movieCategories);
        join(catalog.seriesCategories, line.lists.seriesCategories);
        join(catalog.liveChannels, line.lists.liveChannels);
        join(catalog.movies, line.lists.movies);
        join(catalog.series, line.lists.series);
    }
    if (catalog.movies.isEmpty() && catalog.series.isEmpty())
        return std::nullopt;
    return catalog;
}

} // namespace korvu::catalog
