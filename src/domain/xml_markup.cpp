#include "domain/xml_markup.h"

#include <algorithm>

namespace korvu::xml_markup {

namespace {

bool isNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

std::optional<std::size_t> pastToken(std::string_view text, std::size_t from, std::string_view token)
{
    const std::size_t found = text.find(token, from);
    if (found == std::string_view::npos)
        return std::nullopt;
    return found + token.size();
}

// Index of the '>' that ends a tag starting at `from`, skipping quoted values
// (most of a tag's bytes, found by memchr).
std::optional<std::size_t> tagEnd(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const std::size_t closing = text.find(c, i + 1);
            if (closing == std::string_view::npos)
                return std::nullopt;
            i = closing;
        } else if (c == '>') {
            return i;
        }
    }
    return std::nullopt;
}

// Index just past a run of nested "<![ ... ]]>" sections starting at `at`.
std::optional<std::size_t> pastIgnoredSection(std::string_view text, std::size_t at)
{
    std::size_t depth = 0;
    for (std::size_t i = at + 3; i < text.size();) {
        if (text.substr(i).starts_with("<![")) {
            i += 3;
            ++depth;
        } else if (text.substr(i).starts_with("]]>")) {
            i += 3;
            if (depth == 0)
                return i;
            --depth;
        } else {
            ++i;
        }
    }
    return std::nullopt;
}

// Index of the '>' that ends a declaration such as a document type starting
// at `at`. It must be found where the XML parser finds it, since the root
// element is looked for after it: the internal subset may hold comments,
// processing instructions and quoted texts with any '>' or '<' in them, and
// nested "<!...>" groups. Nothing when the parser would reject it.
std::optional<std::size_t> declarationEnd(std::string_view text, std::size_t at)
{
    std::size_t depth = 0;
    std::size_t i = at + 2;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        std::optional<std::size_t> next;
        if (rest.starts_with("<!") && !rest.substr(2).starts_with("-")) {
            if (rest.substr(2).starts_with("[")) {
                next = pastIgnoredSection(text, i);
            } else {
                next = i + 2;
                ++depth;
            }
        } else if (rest.starts_with("\"") || rest.starts_with("'")) {
            next = pastToken(text, i + 1, rest.substr(0, 1));
        } else if (rest.starts_with("<?")) {
            next = pastToken(text, i + 2, "?>");
        } else if (rest.starts_with("<!--")) {
            next = pastToken(text, i + 4, "-->");
        } else if (rest.starts_with("<")) {
            return std::nullopt;
        } else if (rest.starts_with(">")) {
            if (depth == 0)
                return i;
            --depth;
            next = i + 1;
        } else {
            next = i + 1;
        }
        if (!next)
            return std::nullopt;
        i = *next;
    }
    return std::nullopt;
}

} // namespace

std::optional<Markup> markupAt(std::string_view text, std::size_t at)
{
    const std::string_view rest = text.substr(at);
    std::optional<std::size_t> end;
    Markup markup;
    if (rest.starts_with("<!--")) {
        end = pastToken(text, at + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
        end = pastToken(text, at + 9, "]]>");
    } else if (rest.starts_with("<?")) {
        end = pastToken(text, at + 2, "?>");
    } else if (rest.starts_with("<!")) {
        if (const auto bracket = declarationEnd(text, at))
            end = *bracket + 1;
    } else if (rest.starts_with("</")) {
        markup.kind = TagKind::End;
        end = pastToken(text, at + 2, ">");
    } else if (const auto bracket = tagEnd(text, at + 1)) {
        end = *bracket + 1;
        markup.kind = text[*bracket - 1] == '/' ? TagKind::Empty : TagKind::Start;
    }
    if (!end)
        return std::nullopt;
    markup.end = *end;
    return markup;
}

std::string_view tagName(std::string_view text, std::size_t at)
{
    const std::size_t nameEnd = std::find_if(text.begin() + at + 1, text.end(), isNameEnd) - text.begin();
    return text.substr(at + 1, nameEnd - at - 1);
}

bool hasElementFrom(std::string_view text, std::size_t from)
{
    for (std::size_t at = text.find('<', from); at != std::string_view::npos; at = text.find('<', at)) {
        const auto markup = markupAt(text, at);
        if (!markup || markup->kind != TagKind::Other)
            return true;
        at = markup->end;
    }
    return false;
}

} // namespace korvu::xml_markup
