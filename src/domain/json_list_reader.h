#pragma once

#include "domain/json_text.h"

#include <string_view>

// Reads the lists of a JSON document in one pass without building the whole
// tree: each object element of a list the reader asks for is built on its own
// in a small recycled buffer and handed over, then dropped. A large list reply
// then costs its records and a few kilobytes, not a tree several times the
// size of the text that fresh memory has to hold first.
namespace korvu::json {

// What a reader wants of one member of the root object.
enum class Take { Nothing, Elements, Value };

class ListReader
{
public:
    virtual ~ListReader() = default;
    // The root is an array: whether its object elements are wanted.
    virtual bool rootArrayStarts() = 0;
    // A member of the root object starts. A repeated name replaces the earlier
    // member, as in a parsed tree, so the reader drops what that one gave.
    // Elements are only handed over when the member's value is an array.
    virtual Take memberStarts(std::string_view key) = 0;
    // One object element of the wanted list, valid during the call.
    virtual void element(const Object &object) = 0;
    // The whole value of a member whose start returned Take::Value.
    virtual void memberValue(const Value &value) = 0;
};

// Reads `text` (the same grammar and limits as boost::json::parse) into
// `reader`. Returns the kind of the root value; `error` is set when the text
// is not JSON, and then the reader may have seen part of it.
boost::json::kind readLists(std::string_view text, ListReader &reader, boost::system::error_code &error);

} // namespace korvu::json
