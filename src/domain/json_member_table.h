#pragma once

#include "domain/json_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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
    // At most 64 names, none empty.
    explicit MemberTable(std::span<const std::string_view> names);

    // The slot that keeps member `key`, or -1 when it is not wanted. Inline:
    // it runs for every member of every element.
    int slotOf(std::string_view key) const;
    // Keeps in `slot` the value made of `args`, in place: a value moved in
    // cost as much again as making it.
    template<typename... Args> void set(int slot, Args &&...args)
    {
        m_borrowed &= ~bitOf(slot);
        m_values[static_cast<std::size_t>(slot)].emplace(std::forward<Args>(args)...);
    }
    // Keeps in `slot` a text without copying it: `text` must stay valid
    // until clear (a text of the document being read, unescaped). Copying
    // every text into a value took a fifth of reading a catalogue.
    void setBorrowedText(int slot, std::string_view text)
    {
        m_borrowed |= bitOf(slot);
        m_values[static_cast<std::size_t>(slot)].reset();
        m_texts[static_cast<std::size_t>(slot)] = text;
    }
    // The kept value of member `key`, or nullptr when none was kept. A
    // borrowed text becomes a value when it is asked for this way.
    const Value *find(std::string_view key) const;
    // The text of member `key` when it was kept borrowed.
    std::optional<std::string_view> borrowedText(std::string_view key) const;
    // Forgets every kept value, before the storage they used is released.
    void clear();

private:
    // Every member of every element is looked up, most of them twice (when
    // its key streams past and when the record reads it): the names are
    // grouped by length, as bits of their slots, so that a key is compared
    // only with the names as long as it. The last group holds every name at
    // least that long.
    static constexpr std::size_t lengthGroups = 32;
    static std::size_t lengthGroupOf(std::string_view name) { return std::min(name.size(), lengthGroups - 1); }

    static std::uint64_t bitOf(int slot) { return std::uint64_t(1) << slot; }

    std::span<const std::string_view> m_names;
    std::array<std::uint64_t, lengthGroups> m_slotsByLength {};
    // Made from a borrowed text by find, which is const to its callers.
    mutable std::vector<std::optional<Value>> m_values;
    std::vector<std::string_view> m_texts;
    // The slots whose member is a borrowed text (in m_texts).
    std::uint64_t m_borrowed = 0;
};

inline int MemberTable::slotOf(std::string_view key) const
{
    for (std::uint64_t slots = m_slotsByLength[lengthGroupOf(key)]; slots != 0; slots &= slots - 1) {
        const int slot = std::countr_zero(slots);
        const std::string_view name = m_names[std::size_t(slot)];
        // A record reads its members by the same literals as it names them,
        // which the linker merges, so most lookups end at the address. Names
        // of a length mostly differ in their last letter ("stream_icon",
        // "category_id"): comparing it first spares most calls to memcmp.
        if (name.size() == key.size() && (name.data() == key.data() || (name.back() == key.back() && name == key)))
            return slot;
    }
    return -1;
}

} // namespace korvu::json
