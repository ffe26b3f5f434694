#pragma once

#include "domain/catalog_records.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

// The browsing rules: which channels are real, how the category, the search
// text and the sort mode turn the catalogue into the lists the screens show,
// and the small texts that describe a category or a title.
namespace korvu::browse {

// Every filtered list is cut to this many entries after sorting: enough to
// browse, and a bound on what a screen lays out.
inline constexpr qsizetype listLimit = 350;

enum class SortMode { newest, byName, byRating, recommended };

// Any unknown mode sorts like "default" (newest first).
SortMode sortMode(const QString &mode);
// The sort selector's label of a mode.
QString catalogSortLabel(const QString &mode);

// False for entries that providers use as headings between real channels
// (names made of dashes around a word, "===== X =====") and for stream ids <= 0.
bool isPlayableLiveChannel(const LiveChannel &channel);

// The live category id when it names a known category, else "" (all).
QString validLiveCategoryId(const QString &id, const QList<XtreamCategory> &categories);

// The text as QString::toLower gives it. Names in plain ASCII, nearly all of
// a catalogue, skip Qt's Unicode tables, which took most of the time of
// indexing 150,000 titles; others go through them.
QString lowerCased(const QString &text);

// The search text as names are matched against it: trimmed and lower-cased.
QString searchKey(const QString &query);

// The distinct lower-cased words of a text longer than two characters; a
// word is a run of ASCII letters, digits and Latin-1 letters from à to ÿ.
QSet<QString> catalogWords(const QString &text);

// A provider rating as a number ("7,5" and "7.5" alike); 0 when unreadable.
double catalogRating(const QString &text);

// "Tutte le categorie" for "", the category's name, or "Categoria " + id.
QString categoryName(const QList<XtreamCategory> &categories, const QString &id);

QString movieBrowseMeta(const VodMovie &movie, const QList<XtreamCategory> &categories);
QString seriesBrowseMeta(const SeriesShow &series, const QList<XtreamCategory> &categories);

// The row of every id of a list (the last row when an id repeats), so that
// the user's lists find their records without a pass over the catalogue.
// The ids are kept sorted beside their rows rather than hashed: a catalogue
// nearly always comes in id order, so building costs one pass instead of
// 150,000 hash insertions, and a user's list of a few hundred ids is looked
// up by halving as fast.
template<typename Item> class RowsById
{
public:
    RowsById() = default;
    explicit RowsById(const QList<Item> &items)
    {
        m_entries.reserve(items.size());
        for (qsizetype row = 0; row < items.size(); ++row)
            m_entries.append({ items.at(row).id, row });
        // Stable: the rows of a repeated id stay in list order, the last one last.
        if (!std::is_sorted(m_entries.cbegin(), m_entries.cend(), byId))
            std::stable_sort(m_entries.begin(), m_entries.end(), byId);
    }

    // The records of `items` (the list this was made from) for `ids`, in the
    // order of `ids`; ids without a record are dropped.
    QList<Item> recordsFor(const QList<Item> &items, const QList<qint64> &ids) const
    {
        QList<Item> records;
        for (const qint64 id : ids) {
            if (const auto row = rowOf(id))
                records.append(items.at(*row));
        }
        return records;
    }

    // The records of `items` for `ids`, in the list's order.
    QList<Item> recordsInListOrder(const QList<Item> &items, const QSet<qint64> &ids) const
    {
        std::vector<qsizetype> rows;
        rows.reserve(ids.size());
        for (const qint64 id : ids) {
            if (const auto row = rowOf(id))
                rows.push_back(*row);
        }
        std::sort(rows.begin(), rows.end());
        QList<Item> records;
        records.reserve(qsizetype(rows.size()));
        for (const qsizetype row : rows)
            records.append(items.at(row));
        return records;
    }

private:
    struct Entry
    {
        qint64 id;
        qsizetype row;
    };
    static bool byId(const Entry &a, const Entry &b) { return a.id < b.id; }

    std::optional<qsizetype> rowOf(qint64 id) const
    {
        const auto after = std::upper_bound(m_entries.cbegin(), m_entries.cend(), id,
            [](qint64 wanted, const Entry &entry) { return wanted < entry.id; });
        if (after == m_entries.cbegin() || std::prev(after)->id != id)
            return std::nullopt;
        return std::prev(after)->row;
    }

    // Implicitly shared, as the catalogues' other members.
    QList<Entry> m_entries;
};

// The live channels with what filtering needs prepared once per catalogue:
// lower-cased names and the playable flag.
class ChannelCatalog
{
public:
    ChannelCatalog() = default;
    explicit ChannelCatalog(QList<LiveChannel> channels);

    const QList<LiveChannel> &channels() const { return m_channels; }
    // Every playable channel, catalogue order, uncapped.
    const QList<LiveChannel> &playable() const { return m_playableChannels; }
    // Playable channels of the category ("" for all) whose name contains the
    // search key, catalogue order, at most `listLimit`. The category id must
    // already be a valid one (see validLiveCategoryId).
    QList<LiveChannel> filtered(const QString &validCategoryId, const QString &key) const;
    // The channels of `ids`, in their order (see RowsById).
    QList<LiveChannel> recordsFor(const QList<qint64> &ids) const { return m_rowsById.recordsFor(m_channels, ids); }

private:
    QList<LiveChannel> m_channels;
    RowsById<LiveChannel> m_rowsById;
    QStringList m_lowerNames;
    QList<bool> m_playable;
    // Made once: the guide and the channel switch ask for it often.
    QList<LiveChannel> m_playableChannels;
};

// Movies or series with what filtering and sorting need prepared once per
// catalogue, so that a search never lower-cases, parses or splits a name
// again: lower-cased names, ratings, interned category ids and name words.
template<typename Item> class TitleCatalog
{
public:
    TitleCatalog() = default;
    explicit TitleCatalog(QList<Item> items);

    const QList<Item> &items() const { return m_items; }
    // The titles of `ids`, in their order (see RowsById).
    QList<Item> recordsFor(const QList<qint64> &ids) const { return m_rowsById.recordsFor(m_items, ids); }
    // The titles of `ids`, in catalogue order.
    QList<Item> recordsIn(const QSet<qint64> &ids) const { return m_rowsById.recordsInListOrder(m_items, ids); }

    // The genre texts known from title details (id to genre); they add words
    // to the recommendation score.
    void setGenres(const QHash<qint64, QString> &genres);

    // The titles of the category ("" for all; an unknown id gives none) whose
    // name contains the search key, sorted by `sort`, at most `listLimit`.
    // `favorites` are the ids that seed the recommended order.
    QList<Item> filtered(
        const QString &categoryId, const QString &key, const QString &sort, const QSet<qint64> &favorites) const;

    // Recommendation score of the title at `row` against the seed titles at
    // `seedRows`: rating × 0.1, plus 6 for every seed of the same category and
    // 2 for every word shared with a seed, minus 1000 for a favourite. Without
    // seeds the score is the id, so the order is the newest first.
    double recommendationScore(qsizetype row, const QList<qsizetype> &seedRows, const QSet<qint64> &favorites) const;

private:
    struct SeedWeights;
    SeedWeights seedWeights(const QList<qsizetype> &seedRows) const;
    double score(qsizetype row, const SeedWeights &weights, bool favorite) const;
    // A run of rows prepared apart from the others, added in row order.
    struct PreparedRows;
    PreparedRows prepareRows(qsizetype first, qsizetype count) const;
    // Appends the prepared rows, their categories and words interned.
    void addRows(PreparedRows &rows);
    // Whether a text whose words are interned outlives the vocabulary.
    enum class WordSource { keptName, passingText };
    // The id of a word of an already lower-cased text, a new one for a new word.
    int internedWord(QStringView word, WordSource source);
    // Interned ids of the distinct words of an already lower-cased text.
    std::vector<int> wordsOf(const QString &lower, WordSource source);
    // Calls `visit` with every word id of a title: its name's, then its genre's.
    template<typename Visit> void forEachTitleWord(qsizetype row, Visit visit) const;
    // Rows of the category (-1 for all) whose lower-cased name contains the key.
    QList<qsizetype> matchingRows(int category, const QString &key) const;
    // The first `listLimit` rows of the category (-1 for all), newest
    // first, found by walking the newest order: the default list needs no
    // pass over the whole catalogue.
    QList<qsizetype> newestRowsOf(int category) const;
    QList<qsizetype> sortedRows(QList<qsizetype> rows, SortMode mode, const QSet<qint64> &favorites) const;

    // Implicitly shared Qt containers only: a copy costs a few reference
    // counts, so a search can take the catalogue to a worker thread while the
    // shell keeps its own (see ChannelCatalog too).
    QList<Item> m_items;
    RowsById<Item> m_rowsById;
    QStringList m_lowerNames;
    QList<double> m_ratings;
    // Every row, the highest id first (the default order).
    QList<qsizetype> m_newestRows;
    QList<int> m_categories;
    QHash<QString, int> m_categoryIds;
    // The words of every name, row after row: row r owns
    // m_nameWords[m_wordStart[r] .. m_wordStart[r + 1]).
    QList<int> m_nameWords;
    QList<qsizetype> m_wordStart;
    // Words view the lower-cased names (shared, never changed) or the copies
    // kept beside them, so that interning a word costs no allocation.
    QHash<QStringView, int> m_vocabulary;
    QStringList m_ownedWords;
    QHash<qint64, std::vector<int>> m_genreWords;
};

using MovieCatalog = TitleCatalog<VodMovie>;
using SeriesCatalog = TitleCatalog<SeriesShow>;

extern template class TitleCatalog<VodMovie>;
extern template class TitleCatalog<SeriesShow>;

} // namespace korvu::browse
