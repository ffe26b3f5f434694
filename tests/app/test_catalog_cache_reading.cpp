// The catalogue cache read in pieces side by side against the one streaming
// pass: the same content whenever the pieces read, and the one pass's result
// from decodeUsable either way.
#include "app/catalog_cache.h"
#include "app/catalog_cache_reading.h"

#include <QTest>
#include <limits>

using namespace korvu;

namespace {

const QDateTime savedTime(QDate(2026, 12, 14), QTime(20, 0));
// The fixture's live URLs carry this very text as a path segment, so the two must change together
// or the mask would have nothing to act on.
const QString password = QStringLiteral("demo-pass");

// Every pair of elements is a cut, so every piece boundary the reader may
// choose is tried; and the size at which no text is cut.
constexpr std::size_t everyCut = 1;
constexpr std::size_t noCut = std::numeric_limits<std::size_t>::max();

// None of these names holds a JSON mark. The truncated row cuts at the first "Due", so that name
// must stay and appear nowhere earlier in the text.
const QStringList plainNames { QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre") };

catalog::Catalog fixture(const QStringList &movieNames)
{
    catalog::Catalog catalog;
    catalog.liveCategories
        = { { QStringLiteral("1"), QStringLiteral("News") }, { QStringLiteral("2"), QStringLiteral("Sport") } };
    catalog.movieCategories = { { QStringLiteral("10"), QStringLiteral("Film") } };
    catalog.seriesCategories = { { QStringLiteral("20"), QStringLiteral("Serie") } };
    for (qint64 id = 1; id <= 3; ++id) {
        LiveChannel channel;
        channel.id = id;
        channel.name = QStringLiteral("Canale %1").arg(id);
        channel.directSource = QStringLiteral("http://h/live/demo/demo-pass/%1.ts").arg(id);
        catalog.liveChannels.append(channel);
    }
    for (qsizetype index = 0; index < movieNames.size(); ++index) {
        VodMovie movie;
        // Numbered by position: the second name gets 102, the id whose opening bytes some rows
        // below replace, so those rows need at least two names.
        movie.id = 101 + index;
        movie.name = movieNames.at(index);
        movie.categoryId = QStringLiteral("10");
        catalog.movies.append(movie);
    }
    for (qint64 id = 201; id <= 202; ++id) {
        SeriesShow show;
        show.id = id;
        show.name = QStringLiteral("Serie %1").arg(id);
        catalog.series.append(show);
    }
    return catalog;
}

QByteArray written(const catalog::Catalog &catalog)
{
    return catalog::encode(catalog, savedTime, password);
}

// `text` with its first `before` replaced; a fixture that lacks it would
// test nothing.
QByteArray replaced(QByteArray text, const QByteArray &before, const QByteArray &after)
{
    const qsizetype at = text.indexOf(before);
    if (at < 0)
        qFatal("the fixture text lacks %s", before.constData());
    return text.replace(at, before.size(), after);
}

} // namespace

class CatalogCacheReadingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void piecesReadAsTheOnePass_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("inPieces");
        const QByteArray plain = written(fixture(plainNames));
        QTest::newRow("written cache") << plain << true;
        // Quotes inside a name are escaped in JSON, but a},{ needs no escape: with the closing
        // quote of its string it leaves the bytes },{" just as between two elements. A cut there
        // would split a name, yet the row expects the pieces to read.
        QTest::newRow("cut look-alikes in texts")
            << written(fixture({ QStringLiteral(R"(],"movies":[)"), QStringLiteral(R"(},{"x)"), QStringLiteral("a},{"),
                   QStringLiteral(R"("},{"stream_id":9)"), QStringLiteral("]}") }))
            << true;
        catalog::Catalog sparse = fixture({});
        sparse.liveChannels.clear();
        sparse.seriesCategories.clear();
        QTest::newRow("empty lists") << written(sparse) << true;
        // Reading in pieces does not turn another version away: it must still give a value here,
        // and that value must match the one pass.
        QTest::newRow("another version") << replaced(plain, R"("version":5)", R"("version":4)") << true;
        // The },{ between the two inner objects is no boundary between movies. A cut there would
        // start a piece inside movie 102, so the reader has to give nothing rather than a wrong
        // list.
        QTest::newRow("elements nested in an element")
            << replaced(plain, R"({"stream_id":102,)", R"({"stream_id":102,"extra":[{"a":1},{"b":2}],)") << false;
        QTest::newRow("a list look-alike in an element")
            << replaced(plain, R"({"stream_id":102,)", R"({"stream_id":102,"x":[1],"series":[{"series_id":9}],)")
            << false;
        QTest::newRow("a list repeated at the end")
            << replaced(plain, R"(}]})", R"(}],"movies":[{"stream_id":500,"name":"Ultimo"}]})") << false;
        QTest::newRow("a list before its place")
            << replaced(plain, R"("version":5,)", R"("version":5,"series":[{"series_id":300}],)") << false;
        QTest::newRow("a list missing") << replaced(
            plain, R"("seriesCategories":[{"category_id":"20","category_name":"Serie"}],)", "")
                                        << false;
        QTest::newRow("truncated") << plain.left(plain.indexOf("Due")) << false;
        QTest::newRow("text after the object") << plain + "x" << false;
    }
    void piecesReadAsTheOnePass()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, inPieces);
        const catalog::PasswordMask mask(password);
        const std::string_view view(text.constData(), std::size_t(text.size()));
        const auto pieces = catalog::readInPieces(view, mask, everyCut);
        // An empty result is the reader's refusal, not an error: the rows marked false demand it,
        // so a reader that accepted such a text would fail here.
        QCOMPARE(pieces.has_value(), inPieces);
        if (pieces)
            QVERIFY(pieces == catalog::readInOnePass(view, mask));
        // Compared for refused texts as well: the cut size must not show in what decodeUsable
        // returns. Equality is all that is asked, not that the text proves usable.
        QVERIFY(catalog::decodeUsable(text, savedTime, password, everyCut)
            == catalog::decodeUsable(text, savedTime, password, noCut));
    }
};

QTEST_GUILESS_MAIN(CatalogCacheReadingTest)
#include "test_catalog_cache_reading.moc"
