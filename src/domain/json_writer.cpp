/*
 * Appends JSON text to one growing string, with m_afterValue as the only state that decides on
 * commas. Finishing a value or closing a container sets it; the next key, value or opening bracket
 * writes the comma and clears it. Nesting is not tracked, so callers must pair brackets and follow
 * each key with one value.
 */
#include "domain/json_writer.h"

#include <charconv>

namespace korvu::json {

namespace {

// The escape of an ASCII character inside a JSON string, or nullptr when it
// is written as it is.
const char *shortEscape(char16_t unit)
{
    switch (unit) {
    case u'"':
        return "\\\"";
    case u'\\':
        return "\\\\";
    case u'\b':
        return "\\b";
    case u'\f':
        return "\\f";
    case u'\n':
        return "\\n";
    case u'\r':
        return "\\r";
    case u'\t':
        return "\\t";
    default:
        return nullptr;
    }
}

// Takes code points from 0x80 up; ASCII is handled by the caller. U+00E9 takes the first branch
// and gives the bytes C3 A9, the last of which is added after the branches.
void appendCodePoint(std::string &out, char32_t point)
{
    if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
    }
    out += char(0x80 | (point & 0x3F));
}

} // namespace

Utf8Writer::Utf8Writer(std::size_t expectedBytes)
{
    m_out.reserve(expectedBytes);
}

void Utf8Writer::separate()
{
    if (m_afterValue)
        m_out += ',';
    // Cleared so that the value after a key, or the first item after an opening bracket, gets no
    // comma: [1,2] has one only before the 2.
    m_afterValue = false;
}

void Utf8Writer::open(char bracket)
{
    separate();
    m_out += bracket;
}

void Utf8Writer::close(char bracket)
{
    m_out += bracket;
    m_afterValue = true;
}

void Utf8Writer::key(std::string_view name)
{
    separate();
    appendQuoted(name);
    m_out += ':';
}

void Utf8Writer::appendQuoted(std::string_view ascii)
{
    m_out += '"';
    m_out += ascii;
    m_out += '"';
}

void Utf8Writer::value(const QString &text)
{
    separate();
    m_out += '"';
    const char16_t *unit = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = unit + text.size();
    while (unit != end) {
        const char16_t current = *unit++;
        if (current >= 0x20 && current < 0x80 && current != u'"' && current != u'\\') {
            m_out += char(current);
        } else if (current < 0x80) {
            if (const char *escape = shortEscape(current)) {
                m_out += escape;
            } else {
                static constexpr char hex[] = "0123456789abcdef";
                m_out += "\\u00";
                m_out += hex[current >> 4];
                m_out += hex[current & 0xF];
            }
        } else if (QChar::isHighSurrogate(current) && unit != end && QChar::isLowSurrogate(*unit)) {
            // Takes the low surrogate as well, so the loop goes on after the pair.
            appendCodePoint(m_out, QChar::surrogateToUcs4(current, *unit++));
        } else if (QChar::isSurrogate(current)) {
            // A lone surrogate has no UTF-8 form; written as QString::toUtf8 does.
            m_out += '?';
        } else {
            appendCodePoint(m_out, current);
        }
    }
    m_out += '"';
    m_afterValue = true;
}

void Utf8Writer::value(qint64 number)
{
    separate();
    // The longest qint64 takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    char digits[24];
    m_out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    m_afterValue = true;
}

QByteArray Utf8Writer::take()
{
    QByteArray bytes(m_out.data(), qsizetype(m_out.size()));
    m_out.clear();
    m_out.shrink_to_fit();
    // Without this, a document written next would start with a comma.
    m_afterValue = false;
    return bytes;
}

} // namespace korvu::json
