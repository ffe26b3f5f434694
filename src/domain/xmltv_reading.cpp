/*
 * Turns the nodes and attributes of a parsed XMLTV tree into trimmed UTF-8 texts, instants and
 * whole EpgProgramme values. A text comes back as a view, into the tree or into the caller's
 * scratch string, so it must be used before either changes. A date goes through plain arithmetic
 * on its bytes first, and through QString only when that gives no answer. EpgProgramme::fromXml
 * joins the two, copying views into QString and turning instants into QDateTime.
 */
#include "domain/xmltv_reading.h"

#include "domain/date_text.h"
#include "domain/epg_programme.h"

#include <algorithm>

namespace korvu::xmltv_reading {

namespace {

constexpr qint64 msecsPerDay = 86400000;

bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAscii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

// Blanks cut off as QString::trimmed does. ASCII blanks are cut here; a text
// that begins or ends with another character goes through QString, which
// knows the other Unicode blanks, and is written to `scratch`.
std::string_view trimmed(std::string_view text, std::string &scratch)
{
    const auto first = std::find_if_not(text.begin(), text.end(), isAsciiBlank);
    // The backward search stops at `first`, so for empty or all-blank text both ends meet and the
    // check below sees it.
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isAsciiBlank).base();
    if (first == last)
        return std::string_view();
    if (isAscii(*first) && isAscii(*(last - 1)))
        return std::string_view(&*first, std::size_t(last - first));
    // `text` may be a view into `scratch` itself, as in elementText; the new string is complete
    // before the assignment replaces those bytes.
    scratch = QString::fromUtf8(&*first, last - first).trimmed().toStdString();
    return scratch;
}

bool isText(const pugi::xml_node &node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Checks neither bounds nor characters: callers first make sure that the range holds ASCII digits.
qint64 digitsAt(std::string_view text, std::size_t from, std::size_t count)
{
    qint64 value = 0;
    for (std::size_t i = from; i < from + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// Days from 1970-01-01 to the first of a month of the proleptic Gregorian
// calendar (month 1 to 12).
qint64 daysToMonth(qint64 year, qint64 month)
{
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of the counted year, where it shifts no month's start.
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the days in 400 years, 719468 the days from 1 March of year 0 to 1970-01-01. For
    // January 1970 the year becomes 1969: era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080,
    // and 584388 + 135080 - 719468 is 0.
    return era * 146097 + dayOfEra - 719468;
}

// How many digits the date's digit form has: 14 (YYYYMMDDhhmmss) when it
// starts with at least 14 digits, 12 (YYYYMMDDhhmm, seconds left out as XMLTV
// allows) when it starts with exactly 12, else 0.
template<typename Text, typename IsDigit> std::size_t digitFormLength(const Text &text, IsDigit isDigit)
{
    std::size_t count = 0;
    // Counting stops at 14, so a longer run of digits still reads as the 14-digit form, while 13
    // digits give 0 and the text is tried as an ISO date.
    while (count < std::size_t(text.size()) && count < 14 && isDigit(text[count]))
        ++count;
    return count == 14 || count == 12 ? count : 0;
}

// The digit form of `digits` digits in UTC. Fields out of their usual range
// roll over like date_text::fromFields; the months and the year 0, which do
// not roll over linearly, are left to it (nothing here).
std::optional<qint64> digitFormMsecs(std::string_view text, std::size_t digits)
{
    const qint64 year = digitsAt(text, 0, 4);
    const qint64 month = digitsAt(text, 4, 2);
    if (year == 0 || month < 1 || month > 12)
        return std::nullopt;
    qint64 minutes = digitsAt(text, 8, 2) * 60 + digitsAt(text, 10, 2);
    const qint64 seconds = digits == 14 ? digitsAt(text, 12, 2) : 0;
    std::size_t at = digits;
    while (at < text.size() && isAsciiBlank(text[at]))
        ++at;
    if (at < text.size() && !isAscii(text[at]))
        return std::nullopt; // perhaps another blank: leave it to the full reading
    if (at + 5 <= text.size() && (text[at] == '+' || text[at] == '-')
        && std::all_of(text.begin() + at + 1, text.begin() + at + 5, isAsciiDigit)) {
        const qint64 offset = digitsAt(text, at + 1, 2) * 60 + digitsAt(text, at + 3, 2);
        // The offset is how far the written time is ahead of UTC, so a plus is subtracted.
        // "20240101003000 +0100" gives 30 - 60 = -30 minutes, which the sum below turns into 23:30
        // UTC on 31 December 2023.
        minutes += text[at] == '+' ? -offset : offset;
    }
    const qint64 days = daysToMonth(year, month) + digitsAt(text, 6, 2) - 1;
    return days * msecsPerDay + (minutes * 60 + seconds) * 1000;
}

qint64 digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    qint64 value = 0;
    for (qsizetype i = from; i < from + count; ++i)
        value = value * 10 + (text.at(i).unicode() - u'0');
    return value;
}

// The full reading through QString, for the rare texts the fast one leaves
// (a trimmed text).
std::optional<Instant> readDateText(const QString &text)
{
    // ASCII digits only: QChar::isDigit would also accept the digits of other scripts, which
    // digitsAt cannot turn into values.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype digits = qsizetype(digitFormLength(text, isDigit));
    if (digits == 0) {
        const auto iso = date_text::parseIsoDateTime(text);
        if (!iso)
            return std::nullopt;
        return Instant { iso->toMSecsSinceEpoch(), iso->timeSpec() == Qt::UTC };
    }
    qint64 minute = digitsAt(text, 10, 2);
    const qint64 second = digits == 14 ? digitsAt(text, 12, 2) : 0;
    qsizetype at = digits;
    // QChar::isSpace also knows blanks outside ASCII, such as the no-break space, so an offset
    // written after one is still applied here.
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    if (at + 5 <= text.size() && (text.at(at) == u'+' || text.at(at) == u'-')
        && std::all_of(text.cbegin() + at + 1, text.cbegin() + at + 5, isDigit)) {
        const qint64 offset = digitsAt(text, at + 1, 2) * 60 + digitsAt(text, at + 3, 2);
        minute += text.at(at) == u'+' ? -offset : offset;
    }
    const QDateTime utc = date_text::fromFields(digitsAt(text, 0, 4), digitsAt(text, 4, 2), digitsAt(text, 6, 2),
        digitsAt(text, 8, 2), minute, second, 0, Qt::UTC);
    if (!utc.isValid())
        return std::nullopt;
    return Instant { utc.toMSecsSinceEpoch(), false };
}

} // namespace

pugi::xml_node nextWithin(pugi::xml_node node, const pugi::xml_node &top)
{
    if (node.first_child())
        return node.first_child();
    // Climbs out of finished subtrees until an ancestor has a next sibling. Stopping at `top`
    // keeps the walk from going on to the siblings of `top`.
    while (node && node != top && !node.next_sibling())
        node = node.parent();
    if (!node || node == top)
        return pugi::xml_node();
    return node.next_sibling();
}

std::string_view elementText(const pugi::xml_node &element, std::string &scratch)
{
    pugi::xml_node node = element.first_child();
    if (node && !node.next_sibling() && !node.first_child())
        return isText(node) ? trimmed(node.value(), scratch) : std::string_view();
    std::string text;
    for (; node; node = nextWithin(node, element)) {
        if (isText(node))
            text += node.value();
    }
    // The returned view needs storage that outlives this call, so the joined text moves to the
    // caller's string before it is trimmed.
    scratch = std::move(text);
    return trimmed(scratch, scratch);
}

std::string_view firstNonBlankChildText(const pugi::xml_node &element, const char *name, std::string &scratch)
{
    for (pugi::xml_node child = element.child(name); child; child = child.next_sibling(name)) {
        if (const std::string_view text = elementText(child, scratch); !text.empty())
            return text;
    }
    return std::string_view();
}

QDateTime Instant::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(msecs, utc ? Qt::UTC : Qt::LocalTime);
}

std::optional<Instant> readDate(std::string_view text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), isAsciiBlank);
    const std::string_view rest = text.substr(first - text.begin());
    if (const std::size_t digits = digitFormLength(rest, isAsciiDigit)) {
        // A year 0, a month such as 00 or 13, or a non-ASCII character after the digits gives no
        // value here and falls through to the QString reading.
        if (const auto msecs = digitFormMsecs(rest, digits))
            return Instant { *msecs, false };
    }
    const QString full = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    if (full.isEmpty())
        return std::nullopt;
    return readDateText(full);
}

} // namespace korvu::xmltv_reading

namespace korvu {

std::optional<QDateTime> EpgProgramme::parseXmlTvDate(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const auto instant = xmltv_reading::readDate(text->toStdString());
    return instant ? std::optional(instant->toDateTime()) : std::nullopt;
}

EpgProgramme EpgProgramme::fromXml(const pugi::xml_node &element)
{
    const auto dateOf = [&element](const char *name) -> std::optional<QDateTime> {
        const pugi::xml_attribute attribute = element.attribute(name);
        const auto instant = attribute ? xmltv_reading::readDate(attribute.value()) : std::nullopt;
        return instant ? std::optional(instant->toDateTime()) : std::nullopt;
    };
    const auto textOf = [&element](const char *name) {
        // The view may point into this local string, so the QString copy has to be made before the
        // lambda returns.
        std::string scratch;
        const std::string_view text = xmltv_reading::firstNonBlankChildText(element, name, scratch);
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    };
    EpgProgramme programme;
    programme.title = textOf("title");
    programme.description = textOf("desc");
    programme.start = dateOf("start");
    programme.end = dateOf("stop");
    return programme;
}

} // namespace korvu
