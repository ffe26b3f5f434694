#pragma once

#include <QString>
#include <boost/json.hpp>
#include <optional>
#include <string_view>

// Reading rules shared by every record read from provider or cache JSON:
// members are looked up by name, any scalar becomes text, and numbers keep the
// difference between integers and reals ('42' versus '42.0').
namespace korvu::json {

using Object = boost::json::object;
using Value = boost::json::value;

// Text form of a JSON value: strings unchanged, integers as digits, reals as the
// shortest round-trip digits with ".0" when integral, booleans as true/false,
// lists as "[a, b]" and objects as "{k: v}".
QString textForm(const Value &value);

// Shortest round-trip text of a real, with ".0" appended when it is integral.
QString formatReal(double value);

class MemberTable;

// The members of one object as the reading rules below look them up: a parsed
// object, or the members a streaming reader kept of an object it did not build.
class Members
{
public:
    // Implicit, so that every reader taking Members also takes a parsed object.
    Members(const Object &object)
        : m_object(&object)
    {
    }
    Members(const MemberTable &table)
        : m_table(&table)
    {
    }
    // The value of member `key`, or nullptr when it is absent.
    const Value *find(std::string_view key) const;
    // The text of member `key` when a streaming reader kept it without a
    // copy; nothing otherwise (find still has it).
    std::optional<std::string_view> borrowedText(std::string_view key) const;

private:
    const Object *m_object = nullptr;
    const MemberTable *m_table = nullptr;
};

// The text of member `key`, or nothing when it is absent or null.
std::optional<QString> textOf(const Members &members, std::string_view key);

// The text of the first of `keys` that is present (not absent, not null).
std::optional<QString> firstTextOf(const Members &members, std::initializer_list<std::string_view> keys);

// A text parsed as a whole decimal integer: blanks around it and a leading sign
// are accepted; anything else ("12.5", "abc", "") gives nothing.
std::optional<qint64> parseInteger(const QString &text);

// The integer of member `key`, or nothing when missing or not an integer.
std::optional<qint64> integerOf(const Members &members, std::string_view key);

QString toQString(boost::json::string_view text);
boost::json::string toJsonString(const QString &text);

// Collects the (name, text) and (name, integer) members a record's
// writeMembers hands out into an object.
class ObjectMembers
{
public:
    explicit ObjectMembers(Object &object)
        : m_object(object)
    {
    }
    void operator()(std::string_view key, const QString &text) { m_object[key] = toJsonString(text); }
    void operator()(std::string_view key, qint64 number) { m_object[key] = number; }

private:
    Object &m_object;
};

template<typename Record> Object objectOf(const Record &record)
{
    Object object;
    record.writeMembers(ObjectMembers(object));
    return object;
}

// Serialises a value compactly; reals follow formatReal so that 42.0 stays "42.0".
std::string serialize(const Value &value);

// Parses JSON text; throws std::runtime_error with the parser's message on failure.
Value parse(std::string_view text);

} // namespace korvu::json
