#include "domain/json_member_table.h"

#include <algorithm>

namespace korvu::json {

MemberTable::MemberTable(std::span<const std::string_view> names)
    : m_names(names)
    , m_values(names.size())
{
}

int MemberTable::slotOf(std::string_view key) const
{
    const auto found = std::find(m_names.begin(), m_names.end(), key);
    return found == m_names.end() ? -1 : static_cast<int>(found - m_names.begin());
}

void MemberTable::set(int slot, Value &&value)
{
    m_values[static_cast<std::size_t>(slot)].emplace(std::move(value));
}

const Value *MemberTable::find(std::string_view key) const
{
    const int slot = slotOf(key);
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
