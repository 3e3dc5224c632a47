#pragma once

// What a long-running routine checks to stop early: a stop request from its owner, or a
// deadline that has passed. Cheap to copy; checking reads an atomic flag and, when a deadline
// is set, the steady clock.

#include <chrono>
#include <optional>
#include <stop_token>

namespace zorvane {

class CancelToken {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    CancelToken() = default;
    explicit CancelToken(std::stop_token stop, std::optional<Deadline> deadline = std::nullopt)
        : m_stop(std::move(stop)), m_deadline(deadline) {}

    bool stopRequested() const {
        if (m_stop.stop_requested())
            return true;
        return m_deadline && std::chrono::steady_clock::now() >= *m_deadline;
    }

private:
    std::stop_token m_stop;
    std::optional<Deadline> m_deadline;
};

} // namespace zorvane
