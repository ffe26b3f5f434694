#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

namespace korvu {

// Which profile the shell's state belongs to. Work scoped to a profile (the
// catalogue and its top-up, guide pages, channel guides, details, previews)
// takes a ticket when it starts and checks it after every wait; any change of
// the saved or active profiles advances the generation, and a result whose
// ticket is stale is dropped, never applied nor stored.
//
// A ticket may be copied into work on another thread and checked there, and
// it outlives its owner: once the owner is gone every ticket reads as stale.
class ProfileGeneration
{
public:
    class Ticket
    {
    public:
        bool isCurrent() const { return m_counter->load(std::memory_order_acquire) == m_value; }

    private:
        friend class ProfileGeneration;
        Ticket(std::shared_ptr<const std::atomic<quint64>> counter, quint64 value)
            : m_counter(std::move(counter))
            , m_value(value)
        {
        }
        std::shared_ptr<const std::atomic<quint64>> m_counter;
        quint64 m_value;
    };

    ProfileGeneration() = default;
    ~ProfileGeneration() { advance(); }
    ProfileGeneration(const ProfileGeneration &) = delete;
    ProfileGeneration &operator=(const ProfileGeneration &) = delete;

    Ticket ticket() const { return Ticket(m_counter, m_counter->load(std::memory_order_acquire)); }
    // Makes every ticket taken so far stale.
    void advance() { m_counter->fetch_add(1, std::memory_order_acq_rel); }

private:
    std::shared_ptr<std::atomic<quint64>> m_counter = std::make_shared<std::atomic<quint64>>(0);
};

} // namespace korvu
