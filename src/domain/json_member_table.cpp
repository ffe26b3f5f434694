/*
 * Sorts the wanted names by length into bit masks, which slotOf scans to find the slot of a kept
 * value.
 */
#include "domain/json_member_table.h"

#include <cassert>

namespace korvu::json {

MemberTable::MemberTable(std::span<const std::string_view> names)
    : m_names(names)
    , m_values(names.size())
{
    assert(names.size() <= 64);
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        assert(!names[slot].empty());
        // With names "id" and "name", group 2 gets bit 0 and group 4 gets bit 1.
        m_slotsByLength[lengthGroupOf(names[slot])] |= std::uint64_t(1) << slot;
    }
}

const Value *MemberTable::find(std::string_view key) const
{
    const int slot = slotOf(key);
    // A kept JSON null is still found.
    if (slot < 0 || !m_values[static_cast<std::size_t>(slot)])
        return nullptr;
    return &*m_values[static_cast<std::size_t>(slot)];
}

void MemberTable::clear()
{
    for (auto &value : m_values)
        value.reset();
}

} // namespace korvu::json
