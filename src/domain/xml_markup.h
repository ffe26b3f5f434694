#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The markup of an XML text found the way an XML parser finds it, without
// parsing the document: enough to tell where each child element of the root
// starts and ends.
namespace korvu::xml_markup {

enum class TagKind { Start, End, Empty, Other };

struct Markup
{
    TagKind kind = TagKind::Other;
    std::size_t end = 0; // just past the closing '>'
};

// The markup that starts with the '<' at `at`; nothing when it does not end.
std::optional<Markup> markupAt(std::string_view text, std::size_t at);

// The name of the element whose start tag begins at `at`.
std::string_view tagName(std::string_view text, std::size_t at);

// Whether an element tag (or text that does not scan) comes at or after `from`.
bool hasElementFrom(std::string_view text, std::size_t from);

} // namespace korvu::xml_markup
