#pragma once

// The source of "now" for everything that depends on time. The program never changes the
// machine's clock: when the game server's time differs, the system clock keeps an offset and
// applies it to every reading. Tests use ManualClock and set the time they need.
//
// Readings are Unix seconds (milliseconds where named). Any thread may read a clock.

#include <atomic>
#include <cstdint>

namespace zorvane {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMillis() const = 0;
    std::int64_t nowSeconds() const;

    // Make this clock read `unixSeconds` from now on (the server time of a clock check).
    virtual void adjustTo(std::int64_t unixSeconds) = 0;
};

// The machine's clock plus the offset of the last adjustment.
class SystemClock final : public Clock {
public:
    std::int64_t nowMillis() const override;
    void adjustTo(std::int64_t unixSeconds) override;
    std::int64_t offsetMillis() const { return m_offsetMillis.load(); }

private:
    std::atomic<std::int64_t> m_offsetMillis{0};
};

// A clock that stands still until told otherwise.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t unixSeconds = 0) : m_millis(unixSeconds * 1000) {}
    std::int64_t nowMillis() const override { return m_millis.load(); }
    void adjustTo(std::int64_t unixSeconds) override { m_millis.store(unixSeconds * 1000); }
    void advance(std::int64_t seconds) { m_millis.fetch_add(seconds * 1000); }

private:
    std::atomic<std::int64_t> m_millis;
};

} // namespace zorvane
