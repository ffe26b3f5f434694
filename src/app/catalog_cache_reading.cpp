#include "app/catalog_cache_reading.h"

#include "domain/json_list_reader.h"
#include "domain/json_object_pieces.h"
#include "platform/ordered_work.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace korvu::catalog {

namespace {

// The lists that follow the first (the live categories), in the order the
// cache text has them: where the pieces may be cut.
constexpr std::array<std::string_view, 5> listsAfterTheFirst { "movieCategories", "seriesCategories", "liveChannels",
    "movies", "series" };

// Threads that read pieces at most: past this many the merge on the calling
// thread and the memory bus, not the parse, set the pace.
constexpr int mostReaders = 16;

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

// Reads the cache text, or a piece of it, as it streams past.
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

template<typename Record> void join(QList<Record> &into, std::span<Catalog> runs, QList<Record> Catalog::*list)
{
    qsizetype size = into.size();
    for (const Catalog &run : runs)
        size += (run.*list).size();
    if (size == into.size())
        return;
    into.reserve(size);
    for (Catalog &run : runs)
        into.append(std::move(run.*list));
}

// The runs of a list after what the pieces before them gave. The list is
// made once in its full size: grown run by run, it was copied and its fresh
// memory faulted in again at every growth, which took longer than reading
// the runs.
void join(Catalog &into, std::vector<Catalog> &runs)
{
    join(into.liveCategories, std::span(runs), &Catalog::liveCategories);
    join(into.movieCategories, std::span(runs), &Catalog::movieCategories);
    join(into.seriesCategories, std::span(runs), &Catalog::seriesCategories);
    join(into.liveChannels, std::span(runs), &Catalog::liveChannels);
    join(into.movies, std::span(runs), &Catalog::movies);
    join(into.series, std::span(runs), &Catalog::series);
    runs.clear();
}

} // namespace

std::optional<CacheContent> readInOnePass(std::string_view text, const PasswordMask &mask)
{
    CacheReader reader(mask);
    boost::system::error_code error;
    const auto root = json::readLists(text, reader, error);
    if (error || root != boost::json::kind::object)
        return std::nullopt;
    return reader.take();
}

std::optional<CacheContent> readInPieces(std::string_view text, const PasswordMask &mask, std::size_t pieceBytes)
{
    const json::ObjectPieces pieces(text, listsAfterTheFirst, pieceBytes);
    const std::size_t readers = usableProcessors(mostReaders);
    // Pieces are taken as soon as they are read, so a few ahead keep every
    // reader busy.
    OrderedWork<std::optional<CacheContent>> work(
        pieces.size(), readers, 2 * readers, [&pieces, &mask](std::size_t index, std::size_t) {
            CacheReader reader(mask);
            return pieces.read(index, reader) ? std::optional(reader.take()) : std::nullopt;
        });
    std::optional<CacheContent> whole;
    // The runs read of the list being read, joined once it is complete.
    std::vector<Catalog> runs;
    std::optional<std::size_t> runsList;
    for (std::size_t index = 0; std::optional<std::optional<CacheContent>> piece = work.next(); ++index) {
        if (!*piece)
            return std::nullopt;
        if (!whole) {
            whole = std::move(*piece);
            continue;
        }
        if (pieces.list(index) != runsList) {
            join(whole->lists, runs);
            runsList = pieces.list(index);
        }
        runs.push_back(std::move((*piece)->lists));
    }
    if (whole)
        join(whole->lists, runs);
    return whole;
}

} // namespace korvu::catalog
