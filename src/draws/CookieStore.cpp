/*
 * Parses the Set-Cookie lines of raw response headers into a per-host map of name to value, and
 * joins a host's stored pairs back into one request header value; both calls take the same mutex,
 * so storing and reading may run on different threads.
 */
#include "draws/CookieStore.h"

#include "platform/SplitText.h"
#include "platform/TextBlanks.h"

#include <strings.h>

namespace zorvane {
namespace {

// Cookie lines keep a trailing line end, which is cut with the blanks.
std::string_view trim(std::string_view s) {
    return trimText(s, " \t\r");
}

} // namespace

void CookieStore::storeFrom(const std::string& host, std::string_view rawHeaders) {
    constexpr std::string_view kPrefix = "set-cookie:";
    std::lock_guard lock(m_mutex);
    for (const std::string_view line : SplitText(rawHeaders, '\n')) {
        // The prefix is matched without regard to case, and a line with nothing after the prefix
        // is skipped; everything after the first ';' is dropped below.
        if (line.size() <= kPrefix.size() ||
            strncasecmp(line.data(), kPrefix.data(), kPrefix.size()) != 0)
            continue;
        // name=value; attributes... (the attributes do not travel back with a request)
        std::string_view cookie = trim(line.substr(kPrefix.size()));
        cookie = cookie.substr(0, cookie.find(';'));
        const std::size_t eq = cookie.find('=');
        // A pair without '=' or with an empty name is ignored, and a name seen again replaces its
        // earlier value for that host.
        if (eq == std::string_view::npos || eq == 0)
            continue;
        m_byHost[host][std::string(trim(cookie.substr(0, eq)))] =
            std::string(trim(cookie.substr(eq + 1)));
    }
}

std::string CookieStore::cookiesFor(const std::string& host) const {
    std::lock_guard lock(m_mutex);
    std::string text;
    const auto it = m_byHost.find(host);
    if (it == m_byHost.end())
        return text;
    // Pairs come out in name order, as std::map keeps them: a=1 and b=2 give "a=1; b=2".
    for (const auto& [name, value] : it->second)
        text += (text.empty() ? "" : "; ") + name + "=" + value;
    return text;
}

} // namespace zorvane
