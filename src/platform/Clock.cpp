#include "platform/Clock.h"

#include <chrono>

namespace zorvane {

std::int64_t Clock::nowSeconds() const {
    const std::int64_t ms = nowMillis();
    // Floor, so that times before the epoch still step once a second.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

static std::int64_t machineMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::nowMillis() const {
    return machineMillis() + m_offsetMillis.load();
}

void SystemClock::adjustTo(std::int64_t unixSeconds) {
    m_offsetMillis.store(unixSeconds * 1000 - machineMillis());
}

} // namespace zorvane
