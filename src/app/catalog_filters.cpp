#include "app/catalog_filters.h"

#include "platform/ordered_work.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <utility>

namespace korvu::browse {

namespace {
// Accepts a-z, 0-9 and the range U+00E0 to U+00FF. Upper-case letters end a word, so the text must
// be lower-cased first.
bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || (u >= 0x00E0 && u <= 0x00FF);
}

// Calls `take` with every word (longer than two characters) of an already
// lower-cased text, in text order, repeats included.
template<typename Take> void forEachWord(QStringView lower, Take take)
{
    qsizetype start = -1;
    // Runs one step past the end so that a word touching the end is closed too. In "il re leone"
    // the first two words are too short, and "leone" runs from 6 to 11 and is taken.
    for (qsizetype i = 0; i <= lower.size(); ++i) {
        const bool inWord = i < lower.size() && isWordCharacter(lower.at(i));
        if (inWord && start < 0)
            start = i;
        if (!inWord && start >= 0) {
            if (i - start > 2)
                take(lower.mid(start, i - start));
            start = -1;
        }
    }
}

QString joinNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(QStringLiteral(" · "));
}

// "7.5", "8" or "6,3": digits with at most one decimal separator between
// them, the form of nearly every provider rating. Up to 15 digits the digits
// make an exact double and so do the powers of ten, and one division then
// rounds correctly, as the full conversion does. Other texts give nullopt.
std::optional<double> plainDecimal(QStringView text)
{
    constexpr int maximumDigits = 15;
    static constexpr std::array<double, maximumDigits + 1> powersOfTen { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    quint64 digitsValue = 0;
    int digits = 0;
    // -1 means no separator yet; from the separator on it counts the digits behind it. "6,3" ends
    // with the value 63 and one decimal, so 63 / 10 gives 6.3.
    int decimals = -1;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            if (++digits > maximumDigits)
                return std::nullopt;
            digitsValue = digitsValue * 10 + (u - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if ((u == u'.' || u == u',') && decimals < 0 && digits > 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a text without digits and one that ends in its separator, such as "7.";
    // catalogRating then tries the full conversion.
    if (digits == 0 || decimals == 0)
        return std::nullopt;
    return static_cast<double>(digitsValue) / powersOfTen[std::max(decimals, 0)];
}

// Rows of a title catalogue prepared as one job, and the threads that
// prepare them at most: enough jobs to share out, few enough that handing
// them over costs little.
constexpr qsizetype rowsPerRun = 4096;
constexpr int mostPreparers = 8;

// The number of `key` in `numbers`, and whether it is new: a new key gets
// the next one.
template<typename Key> std::pair<int, bool> numbered(QHash<Key, int> &numbers, const Key &key)
{
    const auto found = numbers.constFind(key);
    if (found != numbers.cend())
        return { *found, false };
    return { *numbers.insert(key, int(numbers.size())), true };
}

// The first `limit` rows in the order of `before`, the rest dropped: the
// capped lists never need the full order.
template<typename Before> QList<qsizetype> firstRows(QList<qsizetype> rows, Before before)
{
    // Clamped because a short list has fewer rows than the limit. The partial sort is not stable,
    // so rows that compare equal come in no fixed order.
    const auto middle = rows.begin() + std::min(listLimit, rows.size());
    std::partial_sort(rows.begin(), middle, rows.end(), before);
    rows.resize(middle - rows.begin());
    return rows;
}
} // namespace

// Any other text, the empty one included, means newest, so an unknown stored mode still gives a
// list.
SortMode sortMode(const QString &mode)
{
    if (mode == u"az")
        return SortMode::byName;
    if (mode == u"rating")
        return SortMode::byRating;
    if (mode == u"recommended")
        return SortMode::recommended;
    return SortMode::newest;
}

QString catalogSortLabel(const QString &mode)
{
    // Goes through sortMode, so the label names the order that filtered really uses, also for an
    // unknown mode.
    switch (sortMode(mode)) {
    case SortMode::byName:
        return QStringLiteral("Titolo A-Z");
    case SortMode::byRating:
        return QStringLiteral("Punteggio");
    case SortMode::recommended:
        return QStringLiteral("Consigliati per te");
    case SortMode::newest:
        break;
    }
    return QStringLiteral("Più recenti");
}

bool isPlayableLiveChannel(const LiveChannel &channel)
{
    static const QRegularExpression dashedHeading(QStringLiteral("^[-\\s]+[^-\\s].*[-\\s]+$"));
    static const QRegularExpression ruledHeading(QStringLiteral("^[-_=]{3,}.*[-_=]{3,}$"));
    if (channel.id <= 0)
        return false;
    const QString name = channel.name.trimmed();
    // Either heading starts with one of these, past the trimmed blanks: the
    // two matches took most of the time of indexing 30,000 channels.
    if (name.isEmpty() || !QStringView(u"-_=").contains(name.front()))
        return true;
    return !dashedHeading.match(name).hasMatch() && !ruledHeading.match(name).hasMatch();
}

// An id that is not in the list becomes empty, which ChannelCatalog::filtered takes as no category
// filter.
QString validLiveCategoryId(const QString &id, const QList<XtreamCategory> &categories)
{
    if (id.isEmpty())
        return {};
    const bool known = std::any_of(
        categories.cbegin(), categories.cend(), [&](const XtreamCategory &category) { return category.id == id; });
    return known ? id : QString();
}

// Names that are pure ASCII are lowered by hand, and one without capitals is returned as it is,
// sharing its data. The first character from 0x80 on hands the whole text to Qt's toLower.
QString lowerCased(const QString &text)
{
    const auto *const begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = begin + text.size();
    bool upper = false;
    for (const char16_t *c = begin; c != end; ++c) {
        if (*c >= 0x80)
            return text.toLower();
        upper = upper || (*c >= u'A' && *c <= u'Z');
    }
    if (!upper)
        return text;
    QString lower(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(lower.data());
    for (const char16_t *c = begin; c != end; ++c)
        *out++ = *c >= u'A' && *c <= u'Z' ? char16_t(*c + (u'a' - u'A')) : *c;
    return lower;
}

QString searchKey(const QString &query)
{
    return lowerCased(query.trimmed());
}

QSet<QString> catalogWords(const QString &text)
{
    QSet<QString> words;
    forEachWord(lowerCased(text), [&](QStringView word) { words.insert(word.toString()); });
    return words;
}

// Reads a rating with a comma or a point, and gives 0 for what is no number. "1,234.5" has two
// separators, becomes "1.234.5", fails to convert and counts as 0.
double catalogRating(const QString &text)
{
    if (const std::optional<double> plain = plainDecimal(QStringView(text).trimmed()))
        return *plain;
    QString normalized = text;
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalized.trimmed().toDouble(&ok);
    // "nan" and "inf" read as numbers but would break every ordering.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString categoryName(const QList<XtreamCategory> &categories, const QString &id)
{
    if (id.isEmpty())
        return QStringLiteral("Tutte le categorie");
    for (const XtreamCategory &category : categories) {
        if (category.id == id)
            return category.name;
    }
    // An id without a known category still gets a readable name: "12" gives "Categoria 12".
    return QStringLiteral("Categoria ") + id;
}

// Empty parts leave no separator behind: without a rating the line is "Azione · MP4", with one it
// is "7.5 · Azione · MP4".
QString movieBrowseMeta(const VodMovie &movie, const QList<XtreamCategory> &categories)
{
    return joinNonEmpty(
        { movie.rating.trimmed(), categoryName(categories, movie.categoryId), movie.containerExtension.toUpper() });
}

QString seriesBrowseMeta(const SeriesShow &series, const QList<XtreamCategory> &categories)
{
    return joinNonEmpty(
        { series.rating.trimmed(), series.year.trimmed(), categoryName(categories, series.categoryId) });
}

// The row index is built from m_channels, not from the parameter, which has been moved from by
// then; m_channels must therefore stay declared before m_rowsById. Names and playable flags get
// one entry per channel, headings included, so that row numbers agree.
ChannelCatalog::ChannelCatalog(QList<LiveChannel> channels)
    : m_channels(std::move(channels))
    , m_rowsById(m_channels)
{
    m_lowerNames.reserve(m_channels.size());
    m_playable.reserve(m_channels.size());
    for (const LiveChannel &channel : std::as_const(m_channels)) {
        m_lowerNames.append(lowerCased(channel.name));
        m_playable.append(isPlayableLiveChannel(channel));
        if (m_playable.back())
            m_playableChannels.append(channel);
    }
}

// Keeps the catalogue's own order and stops as soon as listLimit channels are found. An empty
// category or key lets every playable channel through that test.
QList<LiveChannel> ChannelCatalog::filtered(const QString &validCategoryId, const QString &key) const
{
    QList<LiveChannel> result;
    for (qsizetype row = 0; row < m_channels.size() && result.size() < listLimit; ++row) {
        const LiveChannel &channel = m_channels.at(row);
        if (!m_playable.at(row) || (!validCategoryId.isEmpty() && channel.categoryId != validCategoryId))
            continue;
        if (key.isEmpty() || m_lowerNames.at(row).contains(key))
            result.append(channel);
    }
    return result;
}

// How much each category and each word is worth to a candidate: the number
// of seeds that have it. Summing these over a candidate's words gives the
// same total as comparing the candidate with every seed in turn, at the cost
// of one pass over the seeds per sort instead of one per comparison.
template<typename Item> struct TitleCatalog<Item>::SeedWeights
{
    // The two lists are indexed by category number and word number. With two seeds in category 4,
    // categories[4] is 2.
    bool empty = true;
    std::vector<int> categories;
    std::vector<int> words;
};

// A run of rows made ready to add: what depends on each title alone, and the
// run's own numbering of its categories and words, in the order they first
// come in it, so that adding the run renumbers each distinct one once
// instead of looking up every row's.
template<typename Item> struct TitleCatalog<Item>::PreparedRows
{
    QStringList lowerNames;
    QList<double> ratings;
    // The run's distinct category ids and words (views of the lower-cased
    // names), in the order they first come.
    QStringList categoryIds;
    std::vector<QStringView> words;
    // Every row's category and distinct name words in the run's numbering,
    // the words row after row: row r has nameWords[wordEnds[r - 1] .. wordEnds[r]).
    QList<int> categories;
    QList<int> nameWords;
    QList<qsizetype> wordEnds;
};

template<typename Item>
TitleCatalog<Item>::TitleCatalog(QList<Item> items)
    : m_items(std::move(items))
    , m_rowsById(m_items)
{
    m_lowerNames.reserve(m_items.size());
    m_ratings.reserve(m_items.size());
    m_categories.reserve(m_items.size());
    m_wordStart.reserve(m_items.size() + 1);
    m_wordStart.append(0);
    // Runs of rows are prepared side by side and added in order here: the
    // category and word ids are numbered in row order.
    const auto runs = std::size_t((m_items.size() + rowsPerRun - 1) / rowsPerRun);
    const std::size_t preparers = usableProcessors(mostPreparers);
    const auto firstOf = [](std::size_t run) { return qsizetype(run) * rowsPerRun; };
    OrderedWork<PreparedRows> work(runs, preparers, 2 * preparers, [this, &firstOf](std::size_t run, std::size_t) {
        const qsizetype first = firstOf(run);
        return prepareRows(first, std::min(rowsPerRun, m_items.size() - first));
    });
    while (std::optional<PreparedRows> rows = work.next())
        addRows(*rows);
    std::vector<qint64> ids;
    ids.reserve(m_items.size());
    for (const Item &item : std::as_const(m_items))
        ids.push_back(item.id);
    m_newestRows.resize(m_items.size());
    // A catalogue in rising id order, as nearly every one comes, is newest
    // last: its order is the rows backwards, without a sort.
    if (std::adjacent_find(ids.cbegin(), ids.cend(), std::greater_equal<>()) == ids.cend()) {
        std::iota(m_newestRows.rbegin(), m_newestRows.rend(), qsizetype(0));
        return;
    }
    std::iota(m_newestRows.begin(), m_newestRows.end(), qsizetype(0));
    std::stable_sort(
        m_newestRows.begin(), m_newestRows.end(), [&ids](qsizetype a, qsizetype b) { return ids[a] > ids[b]; });
}

template<typename Item>
typename TitleCatalog<Item>::PreparedRows TitleCatalog<Item>::prepareRows(qsizetype first, qsizetype count) const
{
    PreparedRows rows;
    rows.lowerNames.reserve(count);
    rows.ratings.reserve(count);
    rows.categories.reserve(count);
    rows.wordEnds.reserve(count);
    QHash<QString, int> categoryNumbers;
    QHash<QStringView, int> wordNumbers;
    const auto numberOf = [](auto &numbers, auto &distinct, const auto &key) {
        const auto [number, isNew] = numbered(numbers, key);
        if (isNew)
            distinct.push_back(key);
        return number;
    };
    for (qsizetype row = first; row < first + count; ++row) {
        const Item &item = m_items.at(row);
        // The views stay valid as the list grows: it moves the texts, not their characters.
        const QString &lower = rows.lowerNames.emplaceBack(lowerCased(item.name));
        rows.ratings.append(catalogRating(item.rating));
        rows.categories.append(numberOf(categoryNumbers, rows.categoryIds, item.categoryId));
        const qsizetype nameStart = rows.nameWords.size();
        forEachWord(lower, [&](QStringView word) {
            const int number = numberOf(wordNumbers, rows.words, word);
            if (std::find(rows.nameWords.cbegin() + nameStart, rows.nameWords.cend(), number) == rows.nameWords.cend())
                rows.nameWords.append(number);
        });
        rows.wordEnds.append(rows.nameWords.size());
    }
    return rows;
}

template<typename Item> void TitleCatalog<Item>::addRows(PreparedRows &rows)
{
    std::vector<int> categoryIds;
    categoryIds.reserve(std::size_t(rows.categoryIds.size()));
    for (const QString &id : std::as_const(rows.categoryIds))
        categoryIds.push_back(numbered(m_categoryIds, id).first);
    std::vector<int> wordIds;
    wordIds.reserve(rows.words.size());
    for (const QStringView word : rows.words)
        wordIds.push_back(internedWord(word, WordSource::keptName));
    for (const int category : std::as_const(rows.categories))
        m_categories.append(categoryIds[std::size_t(category)]);
    const qsizetype wordBase = m_nameWords.size();
    for (const int word : std::as_const(rows.nameWords))
        m_nameWords.append(wordIds[std::size_t(word)]);
    for (const qsizetype end : std::as_const(rows.wordEnds))
        m_wordStart.append(wordBase + end);
    m_lowerNames.append(std::move(rows.lowerNames));
    m_ratings.append(std::move(rows.ratings));
}

template<typename Item> int TitleCatalog<Item>::internedWord(QStringView word, WordSource source)
{
    auto found = m_vocabulary.constFind(word);
    if (found == m_vocabulary.cend()) {
        // The key views the text it came from: a name the catalogue keeps,
        // or else a copy kept for it.
        const QStringView key = source == WordSource::keptName ? word : m_ownedWords.emplaceBack(word.toString());
        found = m_vocabulary.insert(key, int(m_vocabulary.size()));
    }
    return *found;
}

template<typename Item> std::vector<int> TitleCatalog<Item>::wordsOf(const QString &lower, WordSource source)
{
    std::vector<int> ids;
    forEachWord(lower, [&](QStringView word) {
        const int id = internedWord(word, source);
        if (std::find(ids.cbegin(), ids.cend(), id) == ids.cend())
            ids.push_back(id);
    });
    return ids;
}

template<typename Item> void TitleCatalog<Item>::setGenres(const QHash<qint64, QString> &genres)
{
    // Replaces all earlier genres. The vocabulary only grows, so the word numbers already stored
    // for names stay valid.
    m_genreWords.clear();
    for (auto it = genres.cbegin(); it != genres.cend(); ++it) {
        std::vector<int> words = wordsOf(lowerCased(it.value()), WordSource::passingText);
        // A genre text without a usable word gets no entry, which forEachTitleWord treats like a
        // title without a genre.
        if (!words.empty())
            m_genreWords.insert(it.key(), std::move(words));
    }
}

template<typename Item>
template<typename Visit>
void TitleCatalog<Item>::forEachTitleWord(qsizetype row, Visit visit) const
{
    const auto nameBegin = m_nameWords.cbegin() + m_wordStart[row];
    const auto nameEnd = m_nameWords.cbegin() + m_wordStart[row + 1];
    std::for_each(nameBegin, nameEnd, visit);
    if (m_genreWords.isEmpty())
        return;
    const auto genre = m_genreWords.constFind(m_items.at(row).id);
    if (genre == m_genreWords.cend())
        return;
    // Name and genre form one set of words: a word in both counts once.
    for (const int word : *genre) {
        if (std::find(nameBegin, nameEnd, word) == nameEnd)
            visit(word);
    }
}

// Counts, for each category and word, the seeds that have it. Each title gives a word once, so no
// seed adds more than 1 to a word.
template<typename Item>
typename TitleCatalog<Item>::SeedWeights TitleCatalog<Item>::seedWeights(const QList<qsizetype> &seedRows) const
{
    SeedWeights weights;
    weights.empty = seedRows.isEmpty();
    weights.categories.assign(m_categoryIds.size(), 0);
    weights.words.assign(m_vocabulary.size(), 0);
    for (const qsizetype seed : seedRows) {
        ++weights.categories[m_categories[seed]];
        forEachTitleWord(seed, [&weights](int word) { ++weights.words[word]; });
    }
    return weights;
}

// With a rating of 7.5, one seed in the same category and two words each shared with one seed, the
// score is 0.75 + 6 + 4 = 10.75.
template<typename Item> double TitleCatalog<Item>::score(qsizetype row, const SeedWeights &weights, bool favorite) const
{
    const Item &item = m_items.at(row);
    if (weights.empty)
        return static_cast<double>(item.id);
    int sharedWords = 0;
    forEachTitleWord(row, [&](int word) { sharedWords += weights.words[word]; });
    const int bonus = 6 * weights.categories[m_categories[row]] + 2 * sharedWords;
    double total = m_ratings[row] * 0.1 + bonus;
    // Moves titles that are favourites already far down the list: 10.75 becomes -989.25.
    if (favorite)
        total -= 1000;
    return total;
}

// Takes row numbers as seeds, not ids, and counts them anew on every call. For many rows,
// sortedRows counts once and reuses the result.
template<typename Item>
double TitleCatalog<Item>::recommendationScore(
    qsizetype row, const QList<qsizetype> &seedRows, const QSet<qint64> &favorites) const
{
    return score(row, seedWeights(seedRows), favorites.contains(m_items.at(row).id));
}

// A negative category means any, and an empty key matches every name. The rows come in catalogue
// order and are not capped, as the sort needs all of them.
template<typename Item> QList<qsizetype> TitleCatalog<Item>::matchingRows(int category, const QString &key) const
{
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if ((category < 0 || m_categories[row] == category) && (key.isEmpty() || m_lowerNames.at(row).contains(key)))
            rows.append(row);
    }
    return rows;
}

// Walks the ready order and stops at the limit, so no sort is needed.
template<typename Item> QList<qsizetype> TitleCatalog<Item>::newestRowsOf(int category) const
{
    QList<qsizetype> rows;
    for (auto row = m_newestRows.cbegin(); row != m_newestRows.cend() && rows.size() < listLimit; ++row) {
        if (category < 0 || m_categories[*row] == category)
            rows.append(*row);
    }
    return rows;
}

template<typename Item>
QList<qsizetype> TitleCatalog<Item>::sortedRows(
    QList<qsizetype> rows, SortMode mode, const QSet<qint64> &favorites) const
{
    const auto newestFirst = [this](qsizetype a, qsizetype b) { return m_items.at(a).id > m_items.at(b).id; };
    switch (mode) {
    case SortMode::byName:
        return firstRows(
            std::move(rows), [this](qsizetype a, qsizetype b) { return m_lowerNames.at(a) < m_lowerNames.at(b); });
    case SortMode::byRating:
        return firstRows(std::move(rows), [this](qsizetype a, qsizetype b) { return m_ratings[a] > m_ratings[b]; });
    case SortMode::recommended: {
        // Only favourites among the given rows become seeds, so a category or a search also
        // narrows what the recommendations are based on.
        QList<qsizetype> seeds;
        std::vector<bool> favorite(m_items.size());
        for (const qsizetype row : std::as_const(rows)) {
            if (favorites.contains(m_items.at(row).id)) {
                seeds.append(row);
                favorite[row] = true;
            }
        }
        // Without seeds every score is the id: the newest order, without scoring.
        if (seeds.isEmpty())
            return firstRows(std::move(rows), newestFirst);
        // Each score once per sort, not once per comparison.
        const SeedWeights weights = seedWeights(seeds);
        // Sized for the whole catalogue because it is indexed by row number; rows outside the
        // selection are not read.
        std::vector<double> scores(m_items.size());
        for (const qsizetype row : std::as_const(rows))
            scores[row] = score(row, weights, favorite[row]);
        return firstRows(std::move(rows), [&scores](qsizetype a, qsizetype b) { return scores[a] > scores[b]; });
    }
    case SortMode::newest:
        break;
    }
    return firstRows(std::move(rows), newestFirst);
}

template<typename Item>
QList<Item> TitleCatalog<Item>::filtered(
    const QString &categoryId, const QString &key, const QString &sort, const QSet<qint64> &favorites) const
{
    int category = -1;
    if (!categoryId.isEmpty()) {
        const auto found = m_categoryIds.constFind(categoryId);
        // An id that no title has gives an empty list rather than the whole catalogue.
        if (found == m_categoryIds.cend())
            return {};
        category = *found;
    }
    // Without favourites, the recommended order is the newest one too. A
    // search reads every name anyway, and in catalogue order that pass is
    // several times faster than in the order of the ids.
    const SortMode mode = sortMode(sort);
    const bool newest = mode == SortMode::newest || (mode == SortMode::recommended && favorites.isEmpty());
    // The ready newest order serves only when there is no search text. Otherwise the matching rows
    // are collected first and then sorted and capped.
    const QList<qsizetype> rows
        = newest && key.isEmpty() ? newestRowsOf(category) : sortedRows(matchingRows(category, key), mode, favorites);
    QList<Item> result;
    result.reserve(rows.size());
    for (const qsizetype row : rows)
        result.append(m_items.at(row));
    return result;
}

// The template's members are defined in this source file, so other sources can link only against
// the types listed here. A further item type needs its own line, and an id, name, rating and
// categoryId.
template class TitleCatalog<VodMovie>;
template class TitleCatalog<SeriesShow>;

} // namespace korvu::browse
