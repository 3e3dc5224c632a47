#pragma once

// Taking a request address apart the way the HTTP client connects: host, object (path and
// query) and port.

#include <string>
#include <string_view>

namespace zorvane {

// The host after "http://" or "https://" (or from the first character), up to the next "/";
// without `withPort`, cut before the first ":". Lower-cased.
std::string HostOf(std::string_view url, bool withPort);

// From the first "/" after the host to the end; "/" when there is none.
std::string ObjectOf(std::string_view url);

// The number after ":" in the host; 80 without one.
int PortOf(std::string_view url);

// The port a request connects to: 443 for any https address, else PortOf.
int ConnectPortOf(std::string_view url);

bool IsHttpsUrl(std::string_view url);

} // namespace zorvane
