#pragma once

// Encoding and decoding of gzip bodies (RFC 1952) with zlib.

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvane {

// No real page comes near this; a body that decodes to more is refused, so a small hostile
// stream cannot make the program hold gigabytes.
inline constexpr std::size_t kGunzipOutputLimit = 32u << 20;

enum class GunzipEnd {
    Complete,  // the trailer was read and checked
    BrokenOff, // the stream broke off or turned corrupt (or was not gzip at all)
    TooLarge,  // the decoded bytes passed the limit; decoding stopped there
};

// The decompressed bytes of a gzip stream. A stream that breaks off or turns corrupt gives
// whatever was decoded before the fault; data that is not gzip at all gives "". Past `limit`
// decoded bytes the decoding stops and gives "" with TooLarge. `end`, when given, tells how
// the stream ended.
std::string GunzipBody(std::string_view data, GunzipEnd* end = nullptr,
                       std::size_t limit = kGunzipOutputLimit);

// `text` as one gzip stream at the default compression level; "" when zlib cannot start.
std::string GzipBody(std::string_view text);

} // namespace zorvane
