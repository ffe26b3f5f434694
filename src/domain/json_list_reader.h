#pragma once

#include "domain/json_text.h"

#include <span>
#include <string_view>

// Reads the lists of a JSON document in one pass without building the tree:
// of each object element of a wanted list only the members the reader names
// are kept, in a small recycled buffer, and handed over before the next
// element starts. A large list reply then costs its records and a few
// kilobytes, not a tree several times the size of the text.
namespace korvu::json {

class ListReader
{
public:
    virtual ~ListReader() = default;
    // The names of the element members the reader looks up; the others are
    // skipped unread, whatever their value.
    virtual std::span<const std::string_view> elementMembers() const = 0;
    // The root is an array: whether its object elements are wanted.
    virtual bool rootArrayStarts() = 0;
    // A member of the root object starts: whether the elements of its value
    // are wanted, should it be an array. A repeated name replaces the earlier
    // member, as in a parsed tree, so the reader drops what that one gave.
    virtual bool memberStarts(std::string_view key) = 0;
    // The wanted members of one object element, valid during the call.
    virtual void element(const Members &members) = 0;
    // A member of the root object whose value is a scalar (a text, number,
    // boolean or null), valid during the call; a repeated name comes again,
    // after memberStarts.
    virtual void rootScalar(std::string_view key, const Value &value)
    {
        (void)key;
        (void)value;
    }
};

// Reads `text` (the same grammar and limits as boost::json::parse) into
// `reader`. Returns the kind of the root value; `error` is set when the text
// is not JSON, and then the reader may have seen part of it.
boost::json::kind readLists(std::string_view text, ListReader &reader, boost::system::error_code &error);

// Reads the text made of `pieces`, one after the other, as readLists reads
// one text: a part of a large document can so be read with a few bytes
// before and after it without copying it.
boost::json::kind readLists(
    std::span<const std::string_view> pieces, ListReader &reader, boost::system::error_code &error);

} // namespace korvu::json
