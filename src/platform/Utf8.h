#pragma once

// Strict UTF-8 sequences (no overlong forms, no surrogates, nothing past U+10FFFF), for the
// checks that decide how a text is read or written: the settings file's encoding and the JSON
// writer's fast path. Header-only, because the JSON writer calls it on its hot path.

#include <cstddef>
#include <string_view>

namespace zorvane {

// The length of the valid multi-byte sequence at the start of `text` (whose first byte is 0x80
// or above), or 0 when it is not one.
inline std::size_t utf8SequenceLength(std::string_view text) {
    const auto c = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[k]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

} // namespace zorvane
