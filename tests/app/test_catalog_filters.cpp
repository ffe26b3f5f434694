// Browsing rules: separators, categories, search, sort modes, the
// recommended order and the texts of the browse screens.
#include "app/catalog_filters.h"

#include <QTest>
#include <algorithm>
#include <functional>

using namespace korvu;
using namespace korvu::browse;

namespace {
LiveChannel channel(qint64 id, const QString &name, const QString &category = {})
{
    LiveChannel c;
    c.id = id;
    c.name = name;
    c.categoryId = category;
    return c;
}

VodMovie movie(qint64 id, const QString &name, const QString &rating = {}, const QString &category = {})
{
    VodMovie m;
    m.id = id;
    m.name = name;
    m.rating = rating;
    m.categoryId = category;
    return m;
}

template<typename Item> QList<qint64> idsOf(const QList<Item> &items)
{
    QList<qint64> ids;
    for (const Item &item : items)
        ids.append(item.id);
    return ids;
}

// Seven movies over two categories with distinct ids, names and ratings.
QList<VodMovie> sampleMovies()
{
    // Listed in no order of id, name or rating, so a sort that did nothing would show. Ratings mix
    // point, comma, N/A and empty text. Category 1 holds 3, 9, 1 and 4; category 2 holds 5, 12 and
    // 7.
    return { movie(3, "bravo night", "6", "1"), movie(9, "Alpha Night", "7,5", "1"), movie(5, "charlie", "N/A", "2"),
        movie(12, "Delta Force", "9", "2"), movie(1, "echo night", "8.1", "1"), movie(7, "Foxtrot", "", "2"),
        movie(4, "golf", "5", "1") };
}
} // namespace

class CatalogFiltersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playableChannels_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("playable");
        QTest::newRow("dashes around a word") << qint64(1) << "----- SPORT -----" << false;
        QTest::newRow("equals around a word") << qint64(1) << "=== NEWS ===" << false;
        QTest::newRow("underscores, no blanks") << qint64(1) << "___KIDS___" << false;
        QTest::newRow("heading with outer blanks") << qint64(1) << "  -- IT --  " << false;
        QTest::newRow("leading dash only") << qint64(1) << "- News" << true;
        QTest::newRow("ordinary name") << qint64(1) << "Rai 1 HD" << true;
        QTest::newRow("hyphen inside") << qint64(1) << "Canale-5" << true;
        // The name alone would pass here: an id of zero or below is enough to rule the channel
        // out.
        QTest::newRow("stream id 0") << qint64(0) << "Rai 1" << false;
        QTest::newRow("negative stream id") << qint64(-3) << "Rai 1" << false;
    }
    void playableChannels()
    {
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(bool, playable);
        QCOMPARE(isPlayableLiveChannel(channel(id, name)), playable);
        const ChannelCatalog catalog({ channel(id, name) });
        QCOMPARE(catalog.filtered({}, {}).size(), playable ? 1 : 0);
        QCOMPARE(catalog.playable().size(), playable ? 1 : 0);
    }

    void liveCategoryAndSearch()
    {
        const QList<XtreamCategory> categories { { "10", "Sport" }, { "20", "News" } };
        const ChannelCatalog catalog({ channel(1, "Sky Sport", "10"), channel(2, "----- NEWS -----", "20"),
            channel(3, "Rai News", "20"), channel(4, "Sport Italia", "10") });
        QCOMPARE(validLiveCategoryId("20", categories), QStringLiteral("20"));
        QCOMPARE(validLiveCategoryId("99", categories), QString());
        QCOMPARE(idsOf(catalog.filtered(validLiveCategoryId("20", categories), {})), (QList<qint64> { 3 }));
        // An unknown category counts as all categories.
        QCOMPARE(idsOf(catalog.filtered(validLiveCategoryId("99", categories), {})), (QList<qint64> { 1, 3, 4 }));
        QCOMPARE(idsOf(catalog.filtered({}, searchKey(" SPORT "))), (QList<qint64> { 1, 4 }));
    }

    void searchIgnoresBlanksAndCase()
    {
        const MovieCatalog catalog({ movie(1, "STAR WARS"), movie(2, "Lone star"), movie(3, "Stellar"),
            movie(4, "ÉTOILE FILANTE"), movie(5, "Superstars") });
        QCOMPARE(searchKey("  Star \t"), QStringLiteral("star"));
        // The key matches inside words: "Superstars" is found, while "Stellar" lacks the run of
        // letters. Ignoring case, the titles sort as Lone star, STAR WARS, Superstars, hence 2, 1,
        // 5.
        QCOMPARE(idsOf(catalog.filtered({}, searchKey("  Star "), "az", {})), (QList<qint64> { 2, 1, 5 }));
        // Lower-casing is Unicode, not ASCII only.
        QCOMPARE(idsOf(catalog.filtered({}, searchKey("étoile"), "default", {})), (QList<qint64> { 4 }));
        QCOMPARE(catalog.filtered({}, searchKey("zzz"), "default", {}).size(), 0);
    }

    void movieCategories()
    {
        const MovieCatalog catalog(sampleMovies());
        QCOMPARE(idsOf(catalog.filtered("2", {}, "default", {})), (QList<qint64> { 12, 7, 5 }));
        // Unlike live channels, an unknown movie category shows nothing.
        QCOMPARE(catalog.filtered("99", {}, "default", {}).size(), 0);
    }

    void sortModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<qint64>>("order");
        QTest::newRow("default") << "default"
                                 << "Più recenti" << QList<qint64> { 12, 9, 7, 5, 4, 3, 1 };
        QTest::newRow("unknown sorts as default") << "size"
                                                  << "Più recenti" << QList<qint64> { 12, 9, 7, 5, 4, 3, 1 };
        // By character code the capitals would come first, giving Alpha, Delta, Foxtrot and then
        // the rest: 9, 12, 7, 3, 5, 1, 4.
        QTest::newRow("az ignores case") << "az"
                                         << "Titolo A-Z" << QList<qint64> { 9, 3, 5, 12, 1, 7, 4 };
        // Ties at rating 0 ("N/A" and "") may come in either order.
        QTest::newRow("rating") << "rating"
                                << "Punteggio" << QList<qint64> { 12, 1, 9, 3, 4 };
        QTest::newRow("recommended without seeds") << "recommended"
                                                   << "Consigliati per te" << QList<qint64> { 12, 9, 7, 5, 4, 3, 1 };
    }
    void sortModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, label);
        QFETCH(QList<qint64>, order);
        QCOMPARE(catalogSortLabel(mode), label);
        const QList<qint64> ids = idsOf(MovieCatalog(sampleMovies()).filtered({}, {}, mode, {}));
        // Only as many ids as the row lists are compared: the rating row names five of the seven
        // and leaves the two tied titles open.
        QCOMPARE(ids.mid(0, order.size()), order);
    }

    // Newest first, the rows of a repeated id in list order.
    void newestOrder_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("rising ids") << QList<qint64> { 1, 2, 3, 4 } << QStringList { "3", "2", "1", "0" };
        // Reversing rising ids is not enough: the rows would come out as 3, 2, 1, 0, swapping the
        // two rows of id 2, where row 1 must stay before row 2.
        QTest::newRow("a repeated id in rising ids")
            << QList<qint64> { 1, 2, 2, 3 } << QStringList { "3", "1", "2", "0" };
        QTest::newRow("mixed ids") << QList<qint64> { 2, 7, 1, 7 } << QStringList { "1", "3", "0", "2" };
    }
    void newestOrder()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(QStringList, rows);
        QList<VodMovie> movies;
        for (const qint64 id : ids)
            movies.append(movie(id, QString::number(movies.size())));
        QStringList shown;
        for (const VodMovie &shownMovie : MovieCatalog(movies).filtered({}, {}, "default", {}))
            shown.append(shownMovie.name);
        QCOMPARE(shown, rows);
    }

    void recommendedPutsFavouritesLast()
    {
        const MovieCatalog catalog(sampleMovies());
        const QSet<qint64> favorites { 9, 4, 1000 };
        const QList<qint64> ids = idsOf(catalog.filtered({}, {}, "recommended", favorites));
        QCOMPARE(ids.size(), 7);
        // The size check above has already ended the test if the count is not seven, so stepping
        // by five stays in range. A set is compared because the order of the two favourites is
        // left open.
        QCOMPARE(QSet<qint64>(ids.cbegin() + 5, ids.cend()), (QSet<qint64> { 9, 4 }));
        // Same category as both seeds and "night" shared with "Alpha Night":
        // "echo night" (1) and "bravo night" (3) lead.
        QCOMPARE(QSet<qint64>(ids.cbegin(), ids.cbegin() + 2), (QSet<qint64> { 1, 3 }));
        // Seeds come from the filtered list only: with the favourites filtered
        // out, the order is the default one.
        QCOMPARE(idsOf(catalog.filtered("2", {}, "recommended", favorites)), (QList<qint64> { 12, 7, 5 }));
    }

    void recommendationScore_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<double>("score");
        // One seed, same category, "space" and "odyssey" shared: 0.75 + 6 + 4.
        QTest::newRow("name words") << QString() << 10.75;
        // "drama" comes from the genre of both; "space" in name and genre counts once.
        QTest::newRow("genre words") << "Drama, Space" << 12.75;
    }
    void recommendationScore()
    {
        QFETCH(QString, genre);
        QFETCH(double, score);
        MovieCatalog catalog(
            { movie(1, "Space Odyssey Returns", "9", "5"), movie(2, "A Space Odyssey: the end", "7,5", "5") });
        if (!genre.isEmpty())
            catalog.setGenres({ { 1, QStringLiteral("drama") }, { 2, genre } });
        // The title and the seeds are given as row numbers, the favourites as ids: row 1 is the
        // movie with id 2, and seed row 0 is the movie with id 1.
        QCOMPARE(catalog.recommendationScore(1, { 0 }, { 1 }), score);
        // Without a seed, rating and genre stop counting: both rows expect 2.0, equal to the
        // title's id, in line with the newest-first order of a recommended list without seeds.
        QCOMPARE(catalog.recommendationScore(1, {}, { 1 }), 2.0);
        // The favourite scores itself as a seed and loses 1000.
        QVERIFY(catalog.recommendationScore(0, { 0 }, { 1 }) < 0);
    }

    void capAppliesAfterSorting_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("key");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        // 800 titles in catalogue order 1..400, then 800..401: the newest come last.
        QTest::newRow("all") << QString() << QString() << listLimit << qint64(800) << qint64(451);
        // Odd ids from 799 down to 101 are (799 - 101) / 2 + 1 = 350 titles, the same count as 800
        // down to 451 in the row above.
        QTest::newRow("odd category") << "odd" << QString() << listLimit << qint64(799) << qint64(101);
        // The key is matched as a run of characters: among even ids it finds 70 to 78, five
        // titles, and 700 to 798, fifty, which makes 55. Title 7 itself is odd. The count is below
        // the cap, so nothing is cut off.
        QTest::newRow("category and key") << "even"
                                          << "title 7" << qsizetype(55) << qint64(798) << qint64(70);
        QTest::newRow("no match") << "even"
                                  << "nothing" << qsizetype(0) << qint64(0) << qint64(0);
    }
    void capAppliesAfterSorting()
    {
        QFETCH(QString, category);
        QFETCH(QString, key);
        QFETCH(qsizetype, count);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QList<VodMovie> many;
        const auto add = [&many](qint64 id) {
            many.append(movie(id, QStringLiteral("Title %1").arg(id), {}, id % 2 ? "odd" : "even"));
        };
        for (qint64 id = 1; id <= 400; ++id)
            add(id);
        // With this half falling after a rising one, the list as a whole is in neither order. A
        // cap applied before the sort would keep ids 1 to 350 in the row without filters and lose
        // the newest titles.
        for (qint64 id = 800; id > 400; --id)
            add(id);
        const QList<qint64> ids = idsOf(MovieCatalog(many).filtered(category, key, "default", {}));
        QCOMPARE(ids.size(), count);
        // value() gives 0 when the index is outside the list, so the row without matches compares
        // 0 for both ends instead of reading past an empty list.
        QCOMPARE(ids.value(0), first);
        QCOMPARE(ids.value(ids.size() - 1), last);
        QVERIFY(std::is_sorted(ids.cbegin(), ids.cend(), std::greater<>()));
    }

    // A large catalogue is indexed in runs of rows side by side; its
    // categories and words are still one set: a title late in the list
    // shares those of the first title, and filters by them.
    void runsOfRowsShareCategoriesAndWords()
    {
        QList<VodMovie> many;
        // The number is joined to "Title" so that titles share no word but word0 to word6; written
        // apart, "title" would add its points to every pair. Ratings are empty and add nothing,
        // which leaves scores made of category and word alone.
        for (qint64 id = 1; id <= 20000; ++id)
            many.append(movie(id, QStringLiteral("Title%1 word%2").arg(id).arg(id % 7), {}, QString::number(id % 5)));
        const MovieCatalog catalog(many);
        const auto rowOf = [](qint64 id) { return qsizetype(id - 1); };
        // Seeded by the first title (category 1, "word1"): 6 for the category, 2 for the word.
        QCOMPARE(catalog.recommendationScore(rowOf(19986), { 0 }, {}), 8.0);
        // 19993 leaves 3 when divided by 5 and 1 when divided by 7: another category but the same
        // word, so 2 points. 19999 leaves 4 and 0, shares neither and scores 0.
        QCOMPARE(catalog.recommendationScore(rowOf(19993), { 0 }, {}), 2.0);
        QCOMPARE(catalog.recommendationScore(rowOf(19999), { 0 }, {}), 0.0);
        const QList<qint64> ids = idsOf(catalog.filtered("3", "word2", "default", {}));
        QCOMPARE(ids.size(), listLimit);
        // Category 3 and word2 mean remainders of 3 by 5 and 2 by 7, together 23 by 35. The newest
        // such id is 35 * 570 + 23 = 19973, and there are 571 in all, so the cap applies. all_of
        // is true for an empty list, which is why the size is checked first.
        QVERIFY(std::all_of(ids.cbegin(), ids.cend(), [](qint64 id) { return id % 35 == 23; }));
        QCOMPARE(ids.first(), qint64(19973));
    }

    void userListRecordsKeepCatalogueOrder()
    {
        const MovieCatalog catalog(sampleMovies());
        QCOMPARE(idsOf(catalog.recordsIn({ 4, 12, 3, 1000 })), (QList<qint64> { 3, 12, 4 }));
        QVERIFY(catalog.recordsIn({}).isEmpty());
    }

    // Ids out of order, one repeated: a user's list finds each id's last record.
    void userListRecordsOfAnUnsortedCatalogue()
    {
        const MovieCatalog catalog(
            { movie(30, "Primo 30"), movie(10, "Dieci"), movie(30, "Ultimo 30"), movie(20, "Venti") });
        // Unlike recordsIn, the result follows the order of the ids asked for; 5 and 31 belong to
        // no title and leave no gap.
        const QList<VodMovie> records = catalog.recordsFor({ 30, 5, 20, 10, 31 });
        QStringList names;
        for (const VodMovie &record : records)
            names.append(record.name);
        QCOMPARE(names, (QStringList { "Ultimo 30", "Venti", "Dieci" }));
        // The last record of 30 also sets its place: row 2, between Dieci and Venti. Its first row
        // would have put 30 in front.
        QCOMPARE(idsOf(catalog.recordsIn({ 20, 30, 10 })), (QList<qint64> { 10, 30, 20 }));
    }

    void ratings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "7,5" << 7.5;
        QTest::newRow("point") << "7.5" << 7.5;
        QTest::newRow("blanks") << " 8 " << 8.0;
        QTest::newRow("N/A") << "N/A" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // Qt's conversion accepts "nan", but a value that compares false with every number would
        // break sorting by rating, so it counts as 0.
        QTest::newRow("nan") << "nan" << 0.0;
    }
    void ratings()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(catalogRating(text), value);
    }

    // Plain decimals are read without Qt's conversion: each must give the
    // very double the conversion gives, and the other forms still reach it.
    void ratingsReadAsQtReadsThem()
    {
        // The samples stand on both sides of the 15 decimal digits a double is sure to hold. In
        // "1,000.5" the comma becomes a second point, so the conversion fails and 0 is expected,
        // as for "7..5". "nan" has no place here: Qt reads it, while catalogRating must give 0.
        const QStringList texts { "0.1", "9.99", "6,3", "10", "007.50", "123456789012345", "12345678.9012345",
            "1234567890123456", "7.123456789012345678", " 4.4\t", "+7", "-2.5", "1e1", ".5", "5.", "1,000.5", "7..5",
            "8.0 /10" };
        for (const QString &text : texts) {
            QString normalized = text;
            normalized.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double qtValue = normalized.trimmed().toDouble(&ok);
            QCOMPARE(catalogRating(text), ok ? qtValue : 0.0);
        }
    }

    void lowerCasingMatchesQt()
    {
        // The sample "@[`{" holds the ASCII neighbours of A to Z and a to z: a range check off by
        // one would turn the at sign into a backquote or the square bracket into a brace. Later
        // samples leave ASCII, down to a character made of two UTF-16 units.
        const QStringList texts { "", "star wars", "STAR Wars 2: IL RITORNO", "@[`{", "ÉTOILE", "Città DI DIO",
            "İSTANBUL", "ΟΔΟΣ", "STRAßE", "ＦＵＬＬ", "😀 SMILE" };
        for (const QString &text : texts)
            QCOMPARE(lowerCased(text), text.toLower());
    }

    void words()
    {
        QCOMPARE(catalogWords("Il Signore degli Anelli: il RITORNO del re"),
            (QSet<QString> { "signore", "degli", "anelli", "ritorno", "del" }));
        // The underscore splits words just as the hyphen does, though \w in a regular expression
        // counts it as part of a word; "di" is then too short to stay.
        QCOMPARE(catalogWords("Città-di_Dio 2002"), (QSet<QString> { "città", "dio", "2002" }));
    }

    void texts()
    {
        const QList<XtreamCategory> categories { { "1", "Azione" } };
        QCOMPARE(categoryName(categories, {}), QStringLiteral("Tutte le categorie"));
        QCOMPARE(categoryName(categories, "1"), QStringLiteral("Azione"));
        QCOMPARE(categoryName(categories, "42"), QStringLiteral("Categoria 42"));

        VodMovie film = movie(1, "Film", " 7.5 ", "1");
        film.containerExtension = QStringLiteral("mkv");
        QCOMPARE(movieBrowseMeta(film, categories), QStringLiteral("7.5 · Azione · MKV"));
        film.rating.clear();
        film.categoryId.clear();
        // An empty rating goes together with its separator, while an empty category still shows as
        // the text for all categories.
        QCOMPARE(movieBrowseMeta(film, categories), QStringLiteral("Tutte le categorie · MKV"));

        SeriesShow show;
        show.rating = QStringLiteral("8");
        show.year = QStringLiteral(" 2019 ");
        show.categoryId = QStringLiteral("42");
        QCOMPARE(seriesBrowseMeta(show, categories), QStringLiteral("8 · 2019 · Categoria 42"));
    }
};

QTEST_GUILESS_MAIN(CatalogFiltersTest)
#include "test_catalog_filters.moc"
