#pragma once

#include "app/catalog_cache.h"
#include "app/catalog_password_mask.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Reading the catalogue cache text without building its tree (which took
// about twice the text and as long again as the parse): the records of each
// list, and the version and savedAt members. As in a parsed tree, a repeated
// name counts once, with its last value, and a list member whose value is no
// array, or an element that is no object, gives nothing. Masked passwords in
// channel sources become the mask's password again.
namespace korvu::catalog {

struct CacheContent
{
    bool rightVersion = false;
    std::optional<QString> savedAt;
    Catalog lists;
    bool operator==(const CacheContent &) const = default;
};

// The content of a text that is a JSON object, read in one streaming pass;
// nothing for any other text.
std::optional<CacheContent> readInOnePass(std::string_view text, const PasswordMask &mask);

// The same content read in pieces of about `pieceBytes` side by side (a
// piece per list at least), or nothing when the text does not cut into
// pieces that all read as their place in it allows (see json::ObjectPieces);
// the text may be JSON all the same.
std::optional<CacheContent> readInPieces(std::string_view text, const PasswordMask &mask, std::size_t pieceBytes);

} // namespace korvu::catalog
