#include "domain/xml_pieces.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace korvu::xml_pieces {

namespace {

enum class TagKind { Start, End, Empty, Other };

struct Markup
{
    TagKind kind = TagKind::Other;
    std::size_t end = 0; // just past the closing '>'
};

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

// The markup that starts with the '<' at `at`; nothing when it does not end.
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

// The name of the element whose start tag begins at `at`.
std::string_view tagName(std::string_view text, std::size_t at)
{
    const std::size_t nameEnd = std::find_if(text.begin() + at + 1, text.end(), isNameEnd) - text.begin();
    return text.substr(at + 1, nameEnd - at - 1);
}

// Whether an element tag (or text that does not scan) comes at or after `from`.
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

} // namespace

Cutter::Cutter(QByteArrayView bytes, qsizetype pieceBytes, const std::vector<QByteArrayView> &wantedNames)
    : m_text(bytes.data(), static_cast<std::size_t>(bytes.size()))
    , m_pieceBytes(pieceBytes)
{
    if (bytes.size() <= pieceBytes)
        return;
    for (std::size_t at = m_text.find('<'); at != std::string_view::npos; at = m_text.find('<', at)) {
        const auto markup = markupAt(m_text, at);
        if (!markup || markup->kind == TagKind::End || markup->kind == TagKind::Empty)
            return;
        if (markup->kind == TagKind::Start) {
            const std::string_view rootName = tagName(m_text, at);
            if (std::find(wantedNames.cbegin(), wantedNames.cend(), QByteArrayView(rootName)) != wantedNames.cend())
                return;
            m_contentStart = m_pieceStart = m_at = markup->end;
            m_state = State::Cutting;
            return;
        }
        at = markup->end;
    }
}

std::optional<QByteArrayView> Cutter::next()
{
    while (m_state == State::Cutting) {
        const std::size_t at = m_text.find('<', m_at);
        const auto markup = at == std::string_view::npos ? std::nullopt : markupAt(m_text, at);
        if (!markup) {
            m_state = State::Whole;
            break;
        }
        m_depth += markup->kind == TagKind::Start ? 1 : markup->kind == TagKind::End ? -1 : 0;
        if (m_depth == 0)
            return endContent(at);
        m_at = markup->end;
        if (m_depth == 1 && static_cast<qsizetype>(m_at - m_pieceStart) >= m_pieceBytes) {
            const std::string_view piece = m_text.substr(m_pieceStart, m_at - m_pieceStart);
            m_pieceStart = m_at;
            return QByteArrayView(piece.data(), qsizetype(piece.size()));
        }
    }
    return std::nullopt;
}

// The root's end tag starts at `contentEnd`: the last piece, if any content is left.
std::optional<QByteArrayView> Cutter::endContent(std::size_t contentEnd)
{
    // Elements after the root (which the parser takes too) would be read
    // after the pieces, out of document order: such a document is not cut.
    const auto rootEnd = markupAt(m_text, contentEnd);
    if (!rootEnd || hasElementFrom(m_text, rootEnd->end)) {
        m_state = State::Whole;
        return std::nullopt;
    }
    m_state = State::Cut;
    m_contentEnd = contentEnd;
    if (contentEnd == m_pieceStart)
        return std::nullopt;
    const std::string_view piece = m_text.substr(m_pieceStart, contentEnd - m_pieceStart);
    return QByteArrayView(piece.data(), qsizetype(piece.size()));
}

QByteArray Cutter::outline() const
{
    const QByteArrayView text(m_text.data(), qsizetype(m_text.size()));
    if (m_state != State::Cut)
        return text.toByteArray();
    return text.first(qsizetype(m_contentStart)).toByteArray() + text.sliced(qsizetype(m_contentEnd)).toByteArray();
}

std::size_t Cutter::mostPieces() const
{
    // Every piece but the last holds at least pieceBytes.
    return m_text.size() / std::size_t(std::max<qsizetype>(m_pieceBytes, 1)) + 1;
}

} // namespace korvu::xml_pieces
