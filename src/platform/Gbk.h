#pragma once

// Conversion between the program's internal UTF-8 texts and GBK (code page 936), the encoding
// of the settings file, the bet files, the error log and of HTTP bodies not sent as UTF-8.
// Strict conversions report bytes that do not convert; lenient ones replace them.
// Thread-safe: every call opens its own converter.

#include "platform/Result.h"

#include <string>
#include <string_view>

namespace zorvane::gbk {

Result<std::string> toUtf8(std::string_view gbkBytes);
Result<std::string> fromUtf8(std::string_view utf8);

// Invalid GBK sequences become U+FFFD; never fails.
std::string toUtf8Lenient(std::string_view gbkBytes);
// Characters GBK cannot hold become "?"; never fails.
std::string fromUtf8Lenient(std::string_view utf8);

// Number of bytes `utf8` takes in GBK (unconvertible characters count one byte each).
std::size_t byteLength(std::string_view utf8);

// The longest prefix of `utf8` whose GBK form fits in `maxBytes`, cut between characters.
std::string truncateToBytes(std::string_view utf8, std::size_t maxBytes);

// True when `b` starts a two-byte GBK character.
inline bool isLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

} // namespace zorvane::gbk
