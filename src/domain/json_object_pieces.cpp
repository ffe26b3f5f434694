#include "domain/json_object_pieces.h"

#include <algorithm>
#include <string>

namespace korvu::json {

namespace {

constexpr std::string_view objectStart = "{";
constexpr std::string_view objectEnd = "}";
constexpr std::string_view listAndObjectEnd = "]}";
constexpr std::string_view elementsMeet = "},{\"";

// Whether `c` may follow the closing quote of a text: then `},{"` before it
// may be the end of a text rather than two elements meeting.
bool mayFollowText(char c)
{
    return std::string_view(",:]} \t\n\r").find(c) != std::string_view::npos;
}

// Where the first pair of elements at or after `from` meets (the position of
// its `}`), or npos.
std::size_t nextCut(std::string_view elements, std::size_t from)
{
    for (std::size_t at = elements.find(elementsMeet, from); at != std::string_view::npos;
         at = elements.find(elementsMeet, at + 1)) {
        const std::size_t keyStart = at + elementsMeet.size();
        if (keyStart < elements.size() && !mayFollowText(elements[keyStart]))
            return at;
    }
    return std::string_view::npos;
}

// Hands a piece's reading on to the reader and notes whether its members are
// those its place allows.
class PlacedReader final : public ListReader
{
public:
    PlacedReader(ListReader &reader, std::span<const std::string_view> lists, bool isRun)
        : m_reader(reader)
        , m_lists(lists)
        , m_isRun(isRun)
    {
    }

    std::span<const std::string_view> elementMembers() const override { return m_reader.elementMembers(); }

    // A root array is no object, which the root's kind tells.
    bool rootArrayStarts() override { return false; }

    bool memberStarts(std::string_view key) override
    {
        ++m_members;
        m_namesAList = m_namesAList || std::find(m_lists.begin(), m_lists.end(), key) != m_lists.end();
        return m_reader.memberStarts(key);
    }

    void element(const Members &members) override { m_reader.element(members); }

    void rootScalar(std::string_view key, const Value &value) override { m_reader.rootScalar(key, value); }

    // A run holds its list's member alone (its name is the one the cut
    // found); the first piece holds no member of a list's name.
    bool fits() const { return m_isRun ? m_members == 1 : !m_namesAList; }

private:
    ListReader &m_reader;
    const std::span<const std::string_view> m_lists;
    const bool m_isRun;
    std::size_t m_members = 0;
    bool m_namesAList = false;
};

} // namespace

ObjectPieces::ObjectPieces(std::string_view text, std::span<const std::string_view> lists, std::size_t pieceBytes)
    : m_lists(lists)
{
    cutLists(text, std::max<std::size_t>(pieceBytes, 1));
}

bool ObjectPieces::read(std::size_t index, ListReader &reader) const
{
    const Piece &piece = m_pieces.at(index);
    PlacedReader placed(reader, m_lists, piece.list.has_value());
    boost::system::error_code error;
    const auto root = readLists(std::span(piece.text.data(), piece.parts), placed, error);
    return !error && root == boost::json::kind::object && placed.fits();
}

void ObjectPieces::cutLists(std::string_view text, std::size_t pieceBytes)
{
    // Where each list's `],"name":[` starts.
    std::vector<std::size_t> starts;
    std::size_t from = 0;
    for (const std::string_view name : m_lists) {
        const std::string marker = "],\"" + std::string(name) + "\":[";
        const std::size_t at = text.find(marker, from);
        if (at == std::string_view::npos)
            return;
        starts.push_back(at);
        from = at + marker.size();
    }
    if (starts.empty())
        return;
    m_pieces.push_back({ { text.substr(0, starts.front() + 1), objectEnd }, 2, std::nullopt });
    for (std::size_t list = 0; list < m_lists.size(); ++list) {
        const std::size_t keyStart = starts[list] + 2;
        // The key's quotes, colon and bracket: `"name":[`.
        const std::size_t elementsStart = keyStart + m_lists[list].size() + 4;
        const bool last = list + 1 == m_lists.size();
        const std::size_t end = last ? text.size() : starts[list + 1];
        cutRuns(text.substr(keyStart, elementsStart - keyStart), text.substr(elementsStart, end - elementsStart), list,
            last, pieceBytes);
    }
}

void ObjectPieces::cutRuns(
    std::string_view key, std::string_view elements, std::size_t list, bool last, std::size_t pieceBytes)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut
            = elements.size() - start > pieceBytes ? nextCut(elements, start + pieceBytes) : std::string_view::npos;
        if (cut == std::string_view::npos)
            break;
        m_pieces.push_back(
            { { objectStart, key, elements.substr(start, cut + 1 - start), listAndObjectEnd }, 4, list });
        start = cut + 2;
    }
    const std::string_view rest = elements.substr(start);
    if (last)
        m_pieces.push_back({ { objectStart, key, rest }, 3, list });
    else
        m_pieces.push_back({ { objectStart, key, rest, listAndObjectEnd }, 4, list });
}

} // namespace korvu::json
