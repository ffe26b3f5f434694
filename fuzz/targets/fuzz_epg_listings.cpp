// The provider's JSON guide listings (get_short_epg and the simple data
// tables): dates as numbers or texts, titles and descriptions plain or
// Base64. Programmes always have a title and valid dates; a text read as
// Base64 has the length its digits carry and reads the same encoded again.

#include "domain/epg_programme.h"
#include "domain/json_text.h"
#include "fuzz_support.h"

using namespace korvu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::bytesOf(data, size);

    // Any bytes as a text the Base64 rule is asked about: what it decodes,
    // encoded again, decodes to the same text, and has the length the
    // input's Base64 digits carry.
    const QString raw = QString::fromUtf8(text);
    const QString decoded = EpgProgramme::decodeMaybeBase64(raw);
    if (!raw.trimmed().isEmpty() && decoded != raw) {
        const QByteArray utf8 = decoded.toUtf8();
        fuzz::require(EpgProgramme::decodeMaybeBase64(QString::fromLatin1(utf8.toBase64())) == decoded,
            "a decoded text decodes the same from its own Base64 form");
        const qsizetype digits = raw.size() - (raw.endsWith(QLatin1String("==")) ? 2 : raw.endsWith(u'=') ? 1 : 0);
        fuzz::require(utf8.size() == digits * 6 / 8, "a decoded text has the length of its Base64 digits");
    }
    EpgProgramme::parseXmlTvDate(raw);

    json::Value answer;
    try {
        answer = json::parse(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const std::runtime_error &) {
        return 0;
    }
    try {
        EpgProgramme::parseXtreamDate(answer);
    } catch (const std::out_of_range &) {
    }
    QList<EpgProgramme> programmes;
    try {
        programmes = parseEpgListings(answer);
    } catch (const std::out_of_range &) {
        // A date number beyond what a date-time holds fails the listing, as documented.
        return 0;
    }
    for (const EpgProgramme &programme : programmes) {
        fuzz::require(!programme.title.isEmpty(), "listed programmes have a title");
        fuzz::require(!programme.start || programme.start->isValid(), "a start is a valid date-time");
        fuzz::require(!programme.end || programme.end->isValid(), "an end is a valid date-time");
    }
    return 0;
}
