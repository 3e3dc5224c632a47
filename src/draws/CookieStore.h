#pragma once

// The process-wide cookie store of the HTTP client: every response's Set-Cookie lines are kept
// per host, and a request without cookies of its own sends the host's stored cookies back.
// Thread-safe.

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace zorvane {

class CookieStore {
public:
    // Keeps the cookies of each "Set-Cookie:" line of `rawHeaders` for `host`.
    void storeFrom(const std::string& host, std::string_view rawHeaders);

    // "name=value; name2=value2" for `host`, "" when it has none.
    std::string cookiesFor(const std::string& host) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::map<std::string, std::string>> m_byHost;
};

} // namespace zorvane
