#pragma once

#include "domain/json_text.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace korvu::json {

// The members of one object that a reader asked for by name, kept while the
// object streams past so that it never has to be built whole. A name seen
// again replaces the earlier value, as it does in a parsed object.
class MemberTable
{
public:
    explicit MemberTable(std::span<const std::string_view> names);

    // The slot that keeps member `key`, or -1 when it is not wanted.
    int slotOf(std::string_view key) const;
    // Keeps `value` in `slot`, with the storage it was made with.
    void set(int slot, Value &&value);
    // The kept value of member `key`, or nullptr when none was kept.
    const Value *find(std::string_view key) const;
    // Forgets every kept value, before the storage they used is released.
    void clear();

private:
    std::span<const std::string_view> m_names;
    std::vector<std::optional<Value>> m_values;
};

} // namespace korvu::json
