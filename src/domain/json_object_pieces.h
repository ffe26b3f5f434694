#pragma once

#include "domain/json_list_reader.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A large JSON object cut into pieces that read as objects of their own, so
// that they can be read side by side: the members before its lists, then
// runs of each list's elements, each run read as the one member
// `{"name":[run]}`. The cuts are found by a few bytes, not by parsing: a
// list starts at `],"name":[` and elements meet at `},{"` followed by the
// first letter of a key. Neither can start inside a text, where a quote
// would close it and the letter after it would be no JSON, but both can sit
// deeper than the lists; a piece cut there reads as no object. When every
// piece reads as an object whose members its place allows (the first no
// member named as a list, each other exactly its list), the pieces joined
// back are the text, and the text reads as the pieces read: the members of
// the first, then every list's elements in order.
namespace korvu::json {

class ObjectPieces
{
public:
    // `text` is an object written without spaces whose last members are the
    // arrays named `lists`, in this order, after a member that is an array
    // too; the text's lists are cut after at least `pieceBytes` of elements.
    // `lists` must outlive this.
    ObjectPieces(std::string_view text, std::span<const std::string_view> lists, std::size_t pieceBytes);

    // None when the text lacks one of the lists, or has them out of order.
    std::size_t size() const { return m_pieces.size(); }

    // The list that piece `index` is a run of; nothing for the first piece,
    // the members before the lists.
    std::optional<std::size_t> list(std::size_t index) const { return m_pieces.at(index).list; }

    // Reads piece `index` into `reader`: whether it read as an object with
    // the members its place allows. Pieces may be read side by side, each
    // into a reader of its own.
    bool read(std::size_t index, ListReader &reader) const;

private:
    struct Piece
    {
        // The first `parts` views make the piece, one after the other.
        std::array<std::string_view, 4> text;
        std::size_t parts;
        // The list the piece is a run of; nothing for the members before the lists.
        std::optional<std::size_t> list;
    };

    void cutLists(std::string_view text, std::size_t pieceBytes);
    // Cuts the elements of list `list`, whose key is `key` (`"name":[`); the
    // last list's elements run to the end of the text, its closing included.
    void cutRuns(std::string_view key, std::string_view elements, std::size_t list, bool last, std::size_t pieceBytes);

    std::span<const std::string_view> m_lists;
    std::vector<Piece> m_pieces;
};

} // namespace korvu::json
