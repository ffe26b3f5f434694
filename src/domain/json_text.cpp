/*
 * Turns JSON values into text and reads texts and integers back out of an object's members. Two
 * recursive walks share formatReal: one builds the display form behind textForm, the other the
 * JSON behind serialize, so a real looks the same in both. Member lookups go through Members,
 * which hides whether a parsed object or a member table lies underneath. textOf and integerOf
 * build on it and treat a null member like an absent one, while integerOf falls back on textForm
 * and parseInteger for values its quicker branches do not settle.
 */
#include "domain/json_text.h"

#include "domain/json_member_table.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace korvu::json {

QString formatReal(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // `ec` needs no check.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // Only bare digits get the suffix: 42.0 comes as "42" and becomes "42.0", while 100000.0 comes
    // as "1e+05", already reads as a real and stays so.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return QString::fromStdString(text);
}

namespace {

// Strings go in without quotes or escapes at any depth, so the result is for reading and cannot be
// parsed back: {"a":["x",2.0]} becomes "{a: [x, 2.0]}".
void appendTextForm(QString &out, const Value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        out += QStringLiteral("null");
        break;
    case boost::json::kind::bool_:
        out += value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    case boost::json::kind::int64:
        out += QString::number(value.get_int64());
        break;
    case boost::json::kind::uint64:
        out += QString::number(value.get_uint64());
        break;
    case boost::json::kind::double_:
        out += formatReal(value.get_double());
        break;
    case boost::json::kind::string:
        out += toQString(value.get_string());
        break;
    case boost::json::kind::array: {
        out += QLatin1Char('[');
        bool first = true;
        for (const auto &element : value.get_array()) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            appendTextForm(out, element);
        }
        out += QLatin1Char(']');
        break;
    }
    case boost::json::kind::object: {
        out += QLatin1Char('{');
        bool first = true;
        for (const auto &member : value.get_object()) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            out += toQString(member.key());
            out += QStringLiteral(": ");
            appendTextForm(out, member.value());
        }
        out += QLatin1Char('}');
        break;
    }
    }
}

// Arrays and objects are walked here rather than handed to Boost.JSON whole, because a real nested
// in them would then miss formatReal. Keys and the remaining scalars still use Boost's serializer
// for their quoting and escaping.
void serializeInto(std::string &out, const Value &value)
{
    switch (value.kind()) {
    case boost::json::kind::double_:
        out += formatReal(value.get_double()).toStdString();
        break;
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto &element : value.get_array()) {
            if (!first)
                out += ',';
            first = false;
            serializeInto(out, element);
        }
        out += ']';
        break;
    }
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto &member : value.get_object()) {
            if (!first)
                out += ',';
            first = false;
            out += boost::json::serialize(boost::json::string_view(member.key()));
            out += ':';
            serializeInto(out, member.value());
        }
        out += '}';
        break;
    }
    default:
        out += boost::json::serialize(value);
    }
}

} // namespace

QString textForm(const Value &value)
{
    if (value.is_string())
        return toQString(value.get_string());
    QString out;
    appendTextForm(out, value);
    return out;
}

// Each constructor sets exactly one of the two pointers, so without an object there is a table.
// Both are borrowed and must outlive this.
const Value *Members::find(std::string_view key) const
{
    return m_object ? m_object->if_contains(key) : m_table->find(key);
}

std::optional<std::string_view> Members::borrowedText(std::string_view key) const
{
    return m_table ? m_table->borrowedText(key) : std::nullopt;
}

std::optional<QString> textOf(const Members &members, std::string_view key)
{
    // Borrowed text is tried first, which spares the lookup of a value; the QString made from it
    // is a copy.
    if (const auto text = members.borrowedText(key))
        return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    const auto *found = members.find(key);
    if (!found || found->is_null())
        return std::nullopt;
    return textForm(*found);
}

std::optional<QString> firstTextOf(const Members &members, std::initializer_list<std::string_view> keys)
{
    for (auto key : keys) {
        // This tests presence, not content: an empty string in an earlier key ends the search and
        // is returned.
        if (auto text = textOf(members, key))
            return text;
    }
    return std::nullopt;
}

std::optional<qint64> parseInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qsizetype start = 0;
    if (trimmed.front() == QLatin1Char('+') || trimmed.front() == QLatin1Char('-'))
        start = 1;
    // A sign alone would pass the digit loop below without a single check.
    if (start == trimmed.size())
        return std::nullopt;
    for (qsizetype i = start; i < trimmed.size(); ++i) {
        if (trimmed.at(i) < QLatin1Char('0') || trimmed.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    // With only digits left after the sign, what can still fail is the range:
    // "9223372036854775808" is one too many and gives nothing.
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

namespace {

// Digits alone, as panels send most numbers in quotes ("7"), read without the
// text conversion of parseInteger, whose result they always match; up to 18
// digits no value overflows.
std::optional<qint64> plainDigits(const boost::json::string &text)
{
    // The largest 18-digit number, 999999999999999999, is below the qint64 limit of about 9.22e18;
    // some 19-digit numbers are not.
    constexpr std::size_t maxDigits = 18;
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    qint64 number = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        // For "42" the number goes 0, 4, 42.
        number = number * 10 + (digit - '0');
    }
    return number;
}

} // namespace

std::optional<qint64> integerOf(const Members &members, std::string_view key)
{
    const auto *found = members.find(key);
    if (!found || found->is_null())
        return std::nullopt;
    if (found->is_int64())
        return found->get_int64();
    if (found->is_string()) {
        if (const auto number = plainDigits(found->get_string()))
            return number;
    }
    // Strings that plainDigits declined, such as "-7" or " 7 ", get the full rules here. An
    // unsigned value takes the same way so that one beyond qint64 gives nothing instead of
    // wrapping. Reals fall through, even integral ones like 42.0.
    if (found->is_string() || found->is_uint64())
        return parseInteger(textForm(*found));
    return std::nullopt;
}

QString toQString(boost::json::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

boost::json::string toJsonString(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

std::string serialize(const Value &value)
{
    std::string out;
    serializeInto(out, value);
    return out;
}

Value parse(std::string_view text)
{
    // Passing an error code keeps Boost.JSON from throwing its own exception, so that callers get
    // the message in a plain runtime_error.
    boost::system::error_code error;
    Value value = boost::json::parse(boost::json::string_view(text.data(), text.size()), error);
    if (error)
        throw std::runtime_error(error.message());
    return value;
}

} // namespace korvu::json
