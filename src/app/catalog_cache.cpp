#include "app/catalog_cache.h"

#include "app/catalog_password_mask.h"
#include "domain/json_list_reader.h"
#include "domain/json_writer.h"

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

// What the cache text holds.
struct CacheContent
{
    bool rightVersion = false;
    std::optional<QString> savedAt;
    Catalog lists;
};

// Reads the cache text as it streams past, without building its tree (which
// took about twice the text and as long again as the parse): the records of
// each list, and the version and savedAt members. As in a parsed tree, a
// repeated name counts once, with its last value, and a list member whose
// value is no array, or an element that is no object, gives nothing.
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
            m_content.rightVersion = false;
        else if (key == "savedAt")
            m_content.savedAt.reset();
        else
            m_list = startList(key);
        return m_list != List::none;
    }

    void rootScalar(std::string_view key, const json::Value &value) override
    {
        if (key == "version")
            m_content.rightVersion = value.is_number() && value.to_number<double>() == cacheVersion;
        else if (key == "savedAt" && !value.is_null())
            m_content.savedAt = json::textForm(value);
    }

    void element(const json::Members &members) override
    {
        Catalog &lists = m_content.lists;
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

    CacheContent take() { return std::move(m_content); }

private:
    enum class List { none, liveCategories, movieCategories, seriesCategories, liveChannels, movies, series };

    // The list named `key`, emptied of what an earlier member of that name gave.
    List startList(std::string_view key)
    {
        Catalog &lists = m_content.lists;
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
    CacheContent m_content;
    List m_list = List::none;
};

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
    const PasswordMask mask(password);
    CacheReader reader(mask);
    boost::system::error_code error;
    const auto root = json::readLists(std::string_view(utf8.constData(), std::size_t(utf8.size())), reader, error);
    CacheContent content = reader.take();
    if (error || root != boost::json::kind::object || !content.rightVersion || !content.savedAt)
        return std::nullopt;
    const auto savedAt = parseSavedAt(*content.savedAt);
    if (!savedAt || savedAt->msecsTo(now) > maximumAgeMs)
        return std::nullopt;
    if (content.lists.movies.isEmpty() && content.lists.series.isEmpty())
        return std::nullopt;
    return std::move(content.lists);
}

} // namespace korvu::catalog
