#include "draws/HttpUrl.h"

#include "platform/TextBlanks.h"
#include "platform/TextNumber.h"

#include <algorithm>
#include <cctype>

namespace zorvane {
namespace {

// Where the host starts: after the scheme when there is one.
std::size_t hostStart(std::string_view url) {
    // Lowering only the first eight characters is enough to match either scheme in any letter
    // case.
    const std::string lowered = asciiLower(url.substr(0, 8));
    if (lowered.starts_with("https://"))
        return 8;
    if (lowered.starts_with("http://"))
        return 7;
    return 0;
}

} // namespace

std::string HostOf(std::string_view url, bool withPort) {
    const std::size_t start = hostStart(url);
    std::string_view host = url.substr(start);
    host = host.substr(0, host.find('/'));
    if (!withPort)
        host = host.substr(0, host.find(':'));
    return asciiLower(host);
}

std::string ObjectOf(std::string_view url) {
    const std::size_t start = hostStart(url);
    const std::size_t slash = url.find('/', start);
    return slash == std::string_view::npos ? std::string("/") : std::string(url.substr(slash));
}

int PortOf(std::string_view url) {
    const std::string host = HostOf(url, true);
    const std::size_t colon = host.find(':');
    if (colon == std::string::npos)
        return 80;
    return toInt(std::string_view(host).substr(colon + 1));
}

bool IsHttpsUrl(std::string_view url) {
    // The scheme is searched for anywhere in the address, not only at its start.
    return asciiLower(url).find("https://") != std::string::npos;
}

int ConnectPortOf(std::string_view url) {
    return IsHttpsUrl(url) ? 443 : PortOf(url);
}

} // namespace zorvane
