// The catalogue cache text from the preferences file (written by any older
// version, or damaged): a usable cache, written again and read back, is the
// same catalogue, with the profile's password masked and restored. Read in
// pieces side by side, a text gives what the one streaming pass gives, or
// nothing; a written cache always reads in pieces.

#include "app/catalog_cache.h"
#include "app/catalog_cache_reading.h"
#include "fuzz_support.h"

using namespace korvu;

namespace {

// A cut at every pair of elements: every piece boundary the reader may choose.
constexpr std::size_t everyCut = 1;

std::string_view viewOf(const QByteArray &text)
{
    return { text.constData(), std::size_t(text.size()) };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::bytesOf(data, size);
    const QDateTime now(QDate(2024, 5, 20), QTime(12, 0), Qt::LocalTime);
    const QString password = QStringLiteral("demo/pass");
    const catalog::PasswordMask mask(password);
    if (const auto pieces = catalog::readInPieces(viewOf(text), mask, everyCut))
        fuzz::require(pieces == catalog::readInOnePass(viewOf(text), mask), "pieces read as the one pass");
    const auto catalog = catalog::decodeUsable(text, now, password);
    if (!catalog)
        return 0;
    const QByteArray written = catalog::encode(*catalog, now, password);
    fuzz::require(
        catalog::readInPieces(viewOf(written), mask, everyCut).has_value(), "a written cache reads in pieces");
    const auto again = catalog::decodeUsable(written, now, password);
    fuzz::require(again.has_value(), "a written cache is usable");
    fuzz::require(again->liveCategories == catalog->liveCategories, "live categories read back");
    fuzz::require(again->movieCategories == catalog->movieCategories, "movie categories read back");
    fuzz::require(again->seriesCategories == catalog->seriesCategories, "series categories read back");
    // One known normalisation: a channel whose mode is "xtream" without a day
    // count is written with tv_archive 1 and duration 0, which reads back as
    // the 7-day default (every rule treats both alike).
    QList<LiveChannel> expected = catalog->liveChannels;
    for (LiveChannel &channel : expected) {
        if (channel.catchup == QLatin1String("xtream") && channel.catchupDays == 0)
            channel.catchupDays = 7;
    }
    fuzz::require(again->liveChannels == expected, "channels read back");
    fuzz::require(again->movies == catalog->movies, "movies read back");
    fuzz::require(again->series == catalog->series, "series read back");
    return 0;
}
