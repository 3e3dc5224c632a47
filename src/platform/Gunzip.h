#pragma once

// Decoding of gzip bodies (RFC 1952) with zlib.

#include <string>
#include <string_view>

namespace zorvane {

// The decompressed bytes of a gzip stream. A stream that breaks off or turns corrupt gives
// whatever was decoded before the fault; data that is not gzip at all gives "". `complete`,
// when given, tells whether the stream ended properly (its trailer read and checked).
std::string GunzipBody(std::string_view data, bool* complete = nullptr);

} // namespace zorvane
