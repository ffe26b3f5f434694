/*
 * Chooses the charset of a text reply and turns its body into checked UTF-8 bytes. ofReply decides
 * from the Content-Type, looking at the body only for an XML type without a charset parameter, and
 * its result is what toUtf8 takes to validate or convert the body. Both UTF-8 validation and
 * Latin-1 conversion lean on nextNonAscii to skip 7-bit runs quickly, so a plain ASCII body is
 * scanned once and returned as it came. Nothing is remembered between calls; an invalid byte
 * leaves through fail as a DecodingError.
 */
#include "platform/text_charset.h"

#include <QList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace korvu::charset {

namespace {

// IANA registered names and aliases, lower case. Latin-1 needs no list: it is
// also what every unknown charset falls back to.
// "utf8" is not registered, but common enough on panels to be meant as UTF-8.
constexpr std::array<std::string_view, 3> utf8Names { "utf-8", "csutf8", "utf8" };
constexpr std::array<std::string_view, 10> asciiNames { "us-ascii", "iso-ir-6", "ansi_x3.4-1968", "ansi_x3.4-1986",
    "iso_646.irv:1991", "iso646-us", "us", "ibm367", "cp367", "csascii" };

// Compares exactly, so callers must pass a name already in lower case and trimmed.
template<std::size_t N> bool isOneOf(const std::array<std::string_view, N> &list, std::string_view name)
{
    for (auto entry : list) {
        if (entry == name)
            return true;
    }
    return false;
}

std::string lowerTrimmed(QByteArrayView text)
{
    const QByteArray trimmed = text.trimmed().toByteArray().toLower();
    return trimmed.toStdString();
}

std::string unquoted(std::string value)
{
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

[[noreturn]] void fail(const char *charsetName, unsigned char byte, qsizetype offset)
{
    char text[96];
    std::snprintf(
        text, sizeof text, "Invalid %s byte 0x%02X at offset %lld", charsetName, byte, static_cast<long long>(offset));
    throw DecodingError(text);
}

// Index of the first byte at or after `from` that is not 7-bit, or `size`.
qsizetype nextNonAscii(const unsigned char *bytes, qsizetype from, qsizetype size)
{
    // One set top bit marks a byte of 0x80 or more. Only its presence is tested, not its place, so
    // the machine's byte order does not matter.
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    qsizetype i = from;
    // Replies are mostly ASCII: four words a step, one branch for 32 bytes.
    while (i + 32 <= size) {
        std::uint64_t words[4];
        // Copied rather than read through a cast pointer, because the address may not be aligned
        // for 64-bit reads.
        std::memcpy(words, bytes + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & highBits)
            break;
        i += 32;
    }
    // Narrows down the block that stopped the loop above, or covers what is left of it. With 45
    // bytes and the first high byte at 42, the first loop stops at 32, this one at 40, and the
    // byte loop below finds 42.
    while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if (word & highBits)
            break;
        i += 8;
    }
    while (i < size && bytes[i] < 0x80)
        ++i;
    return i;
}

// RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF.
void validateUtf8(const QByteArray &body)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(body.constData());
    const qsizetype size = body.size();
    qsizetype i = nextNonAscii(bytes, 0, size);
    while (i < size) {
        const unsigned char lead = bytes[i];
        int length = 0;
        std::uint32_t codePoint = 0;
        // The smallest code point that needs this many bytes. C0 AF decodes to 0x2F, which is
        // below 0x80, and is therefore refused as overlong.
        std::uint32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, codePoint = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, codePoint = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, codePoint = lead & 0x07, minimum = 0x10000;
        } else {
            // Reached by a continuation byte with no lead before it (0x80 to 0xBF) and by 0xF8 and
            // above.
            fail("UTF-8", lead, i);
        }
        for (int k = 1; k < length; ++k) {
            // The bound is tested first, so a sequence cut off by the end of the body fails
            // without reading past it. The error names the lead byte and its offset even when a
            // later byte is the wrong one.
            if (i + k >= size || (bytes[i + k] & 0xC0) != 0x80)
                fail("UTF-8", lead, i);
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Checked after assembly because the bit patterns alone let these through: ED A0 80 is
        // well formed but gives 0xD800, a surrogate.
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            fail("UTF-8", lead, i);
        i = nextNonAscii(bytes, i + length, size);
    }
}

// Cannot fail, since every byte value is a Latin-1 character; 0x80 to 0x9F become the control
// characters U+0080 to U+009F.
QByteArray latin1ToUtf8(QByteArray body)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(body.constData());
    const qsizetype size = body.size();
    qsizetype i = nextNonAscii(bytes, 0, size);
    if (i == size)
        return body;
    QByteArray out;
    // An estimate that one byte in eight will double; append still grows the buffer when there are
    // more.
    out.reserve(size + size / 8);
    out.append(body.constData(), i);
    for (; i < size; ++i) {
        const unsigned char byte = bytes[i];
        if (byte < 0x80) {
            out.append(char(byte));
        } else {
            // Two bytes hold every value from 0x80 to 0xFF: 0xE9 becomes 0xC3 0xA9.
            out.append(char(0xC0 | (byte >> 6)));
            out.append(char(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF");

Charset byName(const std::string &name)
{
    if (isOneOf(utf8Names, name))
        return Charset::Utf8;
    if (isOneOf(asciiNames, name))
        return Charset::Ascii;
    return Charset::Latin1; // Latin-1 itself, or a charset we do not decode
}

bool isXmlType(const std::string &mimeType)
{
    // The length check asks for something before the suffix, so a bare "+xml" is not an XML type.
    return mimeType == "text/xml" || mimeType == "application/xml"
        || (mimeType.size() > 4 && mimeType.ends_with("+xml"));
}

// What an XML document says of its own encoding: a byte-order mark, else the
// encoding of its declaration, else UTF-8 (the XML default).
Charset ofXmlDocument(QByteArrayView body)
{
    if (body.startsWith(utf8ByteOrderMark))
        return Charset::Utf8;
    if (!body.startsWith("<?xml"))
        return Charset::Utf8;
    const qsizetype end = body.indexOf("?>");
    // Cut at the end of the declaration, so that the word "encoding" later in the document is not
    // taken for it.
    const QByteArrayView declaration = body.first(end < 0 ? body.size() : end);
    const qsizetype key = declaration.indexOf("encoding");
    if (key < 0)
        return Charset::Utf8;
    // Skips the 8 letters of "encoding"; blanks are allowed on both sides of the equals sign.
    QByteArrayView rest = declaration.sliced(key + 8).trimmed();
    if (!rest.startsWith('='))
        return Charset::Utf8;
    rest = rest.sliced(1).trimmed();
    if (rest.isEmpty() || (rest.front() != '"' && rest.front() != '\''))
        return Charset::Utf8;
    // XML accepts either quote, but the closing one must match. For encoding='ISO-8859-1' the name
    // passed on is iso-8859-1, which gives Latin-1.
    const char quote = rest.front();
    const qsizetype close = rest.indexOf(quote, 1);
    if (close < 0)
        return Charset::Utf8;
    return byName(lowerTrimmed(rest.sliced(1, close - 1)));
}

} // namespace

Charset ofReply(QByteArrayView contentType, QByteArrayView body)
{
    // Splitting an empty header still yields one empty part, so front() is valid.
    const QList<QByteArray> parts = contentType.toByteArray().split(';');
    const std::string mimeType = lowerTrimmed(parts.front());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray &parameter = parts.at(i);
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || lowerTrimmed(QByteArrayView(parameter).first(equals)) != "charset")
            continue;
        // The first charset parameter settles the matter before the media type is considered:
        // Charset="UTF-8" gives utf-8, while application/json with an unlisted name is read as
        // Latin-1.
        return byName(unquoted(lowerTrimmed(QByteArrayView(parameter).sliced(equals + 1))));
    }
    if (mimeType == "application/json")
        return Charset::Utf8;
    if (isXmlType(mimeType))
        return ofXmlDocument(body);
    return Charset::Latin1;
}

QByteArray toUtf8(QByteArray body, Charset charset)
{
    switch (charset) {
    case Charset::Utf8:
        // Removed before validation, so an offset in an error counts from the byte after the mark.
        if (body.startsWith(utf8ByteOrderMark))
            body.remove(0, utf8ByteOrderMark.size());
        validateUtf8(body);
        return body;
    case Charset::Ascii: {
        const auto *bytes = reinterpret_cast<const unsigned char *>(body.constData());
        const qsizetype bad = nextNonAscii(bytes, 0, body.size());
        if (bad < body.size())
            fail("US-ASCII", bytes[bad], bad);
        return body;
    }
    case Charset::Latin1:
        return latin1ToUtf8(std::move(body));
    }
    return body;
}

} // namespace korvu::charset
