/*
 * Indexes the wanted names once by length, then serves a slot as a built value or a borrowed view
 * until clear empties the table for reuse.
 */
#include "domain/json_member_table.h"

#include <cassert>

namespace korvu::json {

MemberTable::MemberTable(std::span<const std::string_view> names)
    : m_names(names)
    , m_values(names.size())
    , m_texts(names.size())
{
    assert(names.size() <= 64);
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        // slotOf calls back() on a name of the key's length, which an empty name would not allow.
        assert(!names[slot].empty());
        m_slotsByLength[lengthGroupOf(names[slot])] |= std::uint64_t(1) << slot;
    }
}

const Value *MemberTable::find(std::string_view key) const
{
    const int slot = slotOf(key);
    if (slot < 0)
        return nullptr;
    auto &value = m_values[static_cast<std::size_t>(slot)];
    // Built on the first request only; the borrowed bit stays set, so borrowedText still answers
    // afterwards.
    if (!value && (m_borrowed & bitOf(slot)))
        value.emplace(boost::json::string_view(m_texts[static_cast<std::size_t>(slot)]));
    return value ? &*value : nullptr;
}

std::optional<std::string_view> MemberTable::borrowedText(std::string_view key) const
{
    const int slot = slotOf(key);
    if (slot < 0 || !(m_borrowed & bitOf(slot)))
        return std::nullopt;
    return m_texts[static_cast<std::size_t>(slot)];
}

void MemberTable::clear()
{
    for (auto &value : m_values)
        value.reset();
    // Old views stay in m_texts, but without their bits neither lookup reaches them.
    m_borrowed = 0;
}

} // namespace korvu::json
