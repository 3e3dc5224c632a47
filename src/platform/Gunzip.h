#pragma once

// Encoding and decoding of gzip bodies (RFC 1952) with zlib.

#include <string>
#include <string_view>

namespace zorvane {

// The decompressed bytes of a gzip stream. A stream that breaks off or turns corrupt gives
// whatever was decoded before the fault; data that is not gzip at all gives "". `complete`,
// when given, tells whether the stream ended properly (its trailer read and checked).
std::string GunzipBody(std::string_view data, bool* complete = nullptr);

// `text` as one gzip stream at the default compression level; "" when zlib cannot start.
std::string GzipBody(std::string_view text);

} // namespace zorvane
