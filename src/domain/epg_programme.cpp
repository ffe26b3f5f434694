/*
 * Turns guide JSON into programmes. parseEpgListings finds the listing array and passes its
 * objects to programmeFrom, which decodes title and description and reads both dates. One
 * LocalDates serves all dates of a call and is handed down by reference. Text that is no date
 * leaves the date unset, but a number outside the allowed range throws std::out_of_range, which
 * nothing here catches, so a single such date ends the whole parse.
 */
#include "domain/epg_programme.h"

#include "domain/date_text.h"
#include "domain/local_dates.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace korvu {

namespace {

// Numbers above this are milliseconds since the epoch, smaller ones seconds:
// seconds only pass it in the year 2603, milliseconds already did in 1970.
constexpr qint64 millisecondsThreshold = 20'000'000'000;
// The largest instant a date-time may hold, as in common date libraries.
constexpr qint64 maxEpochMilliseconds = 8'640'000'000'000'000;

// Whatever json::parseInteger reads is taken as an epoch count before ISO is tried. 1700000000 is
// below the threshold and is multiplied by 1000, while 1700000000000 is kept as milliseconds.
// Negative numbers count as seconds.
std::optional<QDateTime> parseXtreamDateText(const QString &text, LocalDates &localDates)
{
    if (text.isEmpty())
        return std::nullopt;
    if (const auto number = json::parseInteger(text)) {
        const qint64 n = *number;
        // Must come before the multiplication: with this lower limit, and the threshold as the
        // upper one, n * 1000 cannot overflow.
        if (n < -maxEpochMilliseconds / 1000)
            throw std::out_of_range("guide date out of range");
        const qint64 milliseconds = n > millisecondsThreshold ? n : n * 1000;
        if (milliseconds > maxEpochMilliseconds)
            throw std::out_of_range("guide date out of range");
        return localDates.at(milliseconds);
    }
    const auto iso = date_text::parseIsoDateTime(text);
    return iso ? std::optional(localDates.of(*iso)) : std::nullopt;
}

// -1 for a character outside both Base64 alphabets; "+" and "-", "/" and "_"
// decode alike so either alphabet (or a mix) is accepted.
int base64Digit(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+' || c == u'-')
        return 62;
    if (c == u'/' || c == u'_')
        return 63;
    return -1;
}

// Wants full groups of four and at most two "=" at the end; one anywhere else, or a blank, fails
// in base64Digit. "SGk=" holds three digits, or 18 bits, which give the two bytes of "Hi"; the two
// bits left over are ignored. Empty text gives empty bytes.
std::optional<QByteArray> decodeStrictBase64(const QString &text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    while (padding < 2 && padding < text.size() && text.at(text.size() - 1 - padding) == u'=')
        ++padding;
    QByteArray bytes;
    bytes.reserve(text.size() / 4 * 3);
    quint32 buffer = 0;
    int bits = 0;
    for (qsizetype i = 0; i < text.size() - padding; ++i) {
        const int digit = base64Digit(text.at(i).unicode());
        if (digit < 0)
            return std::nullopt;
        // At most 12 bits are pending here, so what the shift pushes out of the top has already
        // been written.
        buffer = (buffer << 6) | static_cast<quint32>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.append(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

// C0 and C1 controls and DEL, except tab, line feed and carriage return.
bool hasControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t unit = c.unicode();
        const bool c0 = unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r';
        return c0 || (unit >= 0x7F && unit <= 0x9F);
    });
}

// Stateless makes a sequence cut off at the end an error instead of waiting for more input, and
// ConvertInitialBom keeps a leading byte order mark as a character.
std::optional<QString> decodeStrictUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // decode returns a lazy object, and assigning it to a QString runs the conversion. With auto,
    // hasError would be asked before anything was decoded.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// One text is chosen before parsing, so when it turns out to be no date the remaining keys are not
// tried.
std::optional<QDateTime> dateOf(
    const json::Object &object, std::initializer_list<std::string_view> keys, LocalDates &localDates)
{
    const auto text = json::firstTextOf(object, keys);
    return text ? parseXtreamDateText(*text, localDates) : std::nullopt;
}

EpgProgramme programmeFrom(const json::Object &object, LocalDates &localDates)
{
    EpgProgramme programme;
    programme.title
        = EpgProgramme::decodeMaybeBase64(json::firstTextOf(object, { "title", "title_raw" }).value_or(QString()));
    programme.description = EpgProgramme::decodeMaybeBase64(
        json::firstTextOf(object, { "description", "description_raw" }).value_or(QString()));
    programme.start = dateOf(object, { "start", "start_timestamp" }, localDates);
    programme.end = dateOf(object, { "end", "stop", "stop_timestamp", "end_timestamp" }, localDates);
    return programme;
}

} // namespace

// Takes numbers and strings alike through their text form. Throws for a number out of range.
std::optional<QDateTime> EpgProgramme::parseXtreamDate(const json::Value &value)
{
    if (value.is_null())
        return std::nullopt;
    LocalDates localDates;
    return parseXtreamDateText(json::textForm(value), localDates);
}

// Returns the text unchanged, outer blanks included, unless every check passes. "SGVsbG8=" becomes
// "Hello". "News" is valid Base64 but gives the bytes 35 EC 2C, which are not UTF-8, so it stays.
// Blank text becomes empty, which lets parseEpgListings drop a blank title.
QString EpgProgramme::decodeMaybeBase64(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QString();
    const auto bytes = decodeStrictBase64(text);
    if (!bytes)
        return text;
    const std::optional<QString> decoded = decodeStrictUtf8(*bytes);
    // A plain word that happens to be valid Base64 ("Film") decodes to control
    // characters, which no real title or description holds.
    if (!decoded || hasControlCharacters(*decoded))
        return text;
    return *decoded;
}

// Unlike parseEpgListings, this also returns a programme without a title.
EpgProgramme EpgProgramme::fromJson(const json::Object &object)
{
    LocalDates localDates;
    return programmeFrom(object, localDates);
}

// The first key with a value other than null is final: if "epg_listings" holds an object, the
// result is empty even when "data" holds an array.
QList<EpgProgramme> parseEpgListings(const json::Value &answer)
{
    static constexpr std::array<std::string_view, 7> listKeys
        = { "epg_listings", "epg_list", "epg", "programmes", "programs", "listings", "data" };
    QList<EpgProgramme> programmes;
    if (!answer.is_object())
        return programmes;
    const json::Value *listing = nullptr;
    for (auto key : listKeys) {
        const auto *value = answer.get_object().if_contains(key);
        if (value && !value->is_null()) {
            listing = value;
            break;
        }
    }
    if (!listing || !listing->is_array())
        return programmes;
    LocalDates localDates;
    for (const auto &element : listing->get_array()) {
        if (!element.is_object())
            continue;
        EpgProgramme programme = programmeFrom(element.get_object(), localDates);
        // A programme without dates is still listed; Catchup::canReplayProgramme refuses it later.
        if (!programme.title.isEmpty())
            programmes.append(std::move(programme));
    }
    return programmes;
}

} // namespace korvu
