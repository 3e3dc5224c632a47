#include "cli/JsonOut.h"

#include "platform/Utf8.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>

namespace zorvane::cli {
namespace {

constexpr std::size_t kFlushAt = 1 << 16;
constexpr std::size_t kLongestNumber = 32; // an int64, a uint64 or a double as nlohmann writes it

// Whether nlohmann writes `text` unchanged between the quotes: no byte it escapes (controls,
// quote, backslash) and well-formed UTF-8 (what its decoder accepts: no overlong forms, no
// surrogates, nothing past U+10FFFF).
bool writtenVerbatim(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    // Eight bytes at a time while they are plain ASCII: no control, quote, backslash or byte
    // from 0x80 (the tests below have no false negatives; a word they flag is read byte by byte).
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    const auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    while (end - p >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        const std::uint64_t flagged = (word & kHigh) | ((word - kOnes * 0x20) & ~word & kHigh) |
                                      hasZeroByte(word ^ (kOnes * '"')) |
                                      hasZeroByte(word ^ (kOnes * '\\'));
        if (flagged != 0)
            break;
        p += 8;
    }
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\')
                return false;
            ++p;
            continue;
        }
        const std::size_t length = utf8SequenceLength(
            std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)));
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

// Rare texts (escapes, broken UTF-8) go through nlohmann's own rules, so the bytes stay the same.
std::string escapedByNlohmann(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes the exponent of the exponent form as nlohmann does: a sign and at least two digits.
char* writeExponent(char* at, int exponent) {
    *at++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        *at++ = '0';
    return std::to_chars(at, at + 3, magnitude).ptr;
}

// Writes `number` as nlohmann writes a double from `at` (kLongestNumber bytes of room); returns
// the end. The digits are the shortest that read back as the same double; the layout is
// nlohmann's: fixed notation with a ".0" for whole numbers from 10^-4 up to 10^15, otherwise
// "d.ddde+XX".
char* writeDouble(char* at, double number) {
    if (!std::isfinite(number)) {
        std::memcpy(at, "null", 4);
        return at + 4;
    }
    if (std::signbit(number)) {
        *at++ = '-';
        number = -number;
    }
    if (number == 0) {
        std::memcpy(at, "0.0", 3);
        return at + 3;
    }
    // Shortest digits in exponent form, "d.ddde-XX", split into the digits and the exponent.
    std::array<char, kLongestNumber> form{};
    const char* formEnd =
        std::to_chars(form.data(), form.data() + form.size(), number, std::chars_format::scientific)
            .ptr;
    std::array<char, 20> digits{};
    int length = 0;
    const char* p = form.data();
    for (; p != formEnd && *p != 'e'; ++p)
        if (*p != '.')
            digits[static_cast<std::size_t>(length++)] = *p;
    int exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), formEnd, exponent);

    const int point = exponent + 1; // digits before the decimal point
    constexpr int kFixedFrom = -4;  // 0.0001 is fixed, 0.00001 is 1e-05
    constexpr int kFixedTo = 15;    // 10^15 is fixed, 10^16 is 1e+16
    const auto copy = [&](int from, int count) {
        std::memcpy(at, digits.data() + from, static_cast<std::size_t>(count));
        at += count;
    };
    if (length <= point && point <= kFixedTo) {
        copy(0, length);
        std::memset(at, '0', static_cast<std::size_t>(point - length));
        at += point - length;
        std::memcpy(at, ".0", 2);
        return at + 2;
    }
    if (0 < point && point <= kFixedTo) {
        copy(0, point);
        *at++ = '.';
        copy(point, length - point);
        return at;
    }
    if (kFixedFrom < point && point <= 0) {
        std::memcpy(at, "0.", 2);
        at += 2;
        std::memset(at, '0', static_cast<std::size_t>(-point));
        at += -point;
        copy(0, length);
        return at;
    }
    copy(0, 1);
    if (length > 1) {
        *at++ = '.';
        copy(1, length - 1);
    }
    *at++ = 'e';
    return writeExponent(at, exponent);
}

} // namespace

void printJson(const nlohmann::json& value) {
    std::cout << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

int fail(const std::string& message) {
    std::cerr << "zorvane-cli: " << message << '\n';
    return 1;
}

void appendJsonString(std::string& out, std::string_view text) {
    if (!writtenVerbatim(text)) {
        out += escapedByNlohmann(text);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

void appendJsonDouble(std::string& out, double number) {
    std::array<char, kLongestNumber> text{};
    out.append(text.data(), writeDouble(text.data(), number));
}

JsonWriter::JsonWriter(std::ostream& out) : m_out(out), m_buffer(kFlushAt + 4096) {}

JsonWriter::~JsonWriter() {
    flush();
}

void JsonWriter::makeRoom(std::size_t count) {
    flush();
    if (count > m_buffer.size())
        m_buffer.resize(count);
}

void JsonWriter::beginObject() {
    *room(1) = '{';
    ++m_used;
    m_first = true;
}

void JsonWriter::endObject() {
    *room(1) = '}';
    ++m_used;
    m_first = false;
}

void JsonWriter::value(std::string_view text) {
    m_first = false;
    if (!writtenVerbatim(text)) {
        const std::string escaped = escapedByNlohmann(text);
        std::memcpy(room(escaped.size()), escaped.data(), escaped.size());
        m_used += escaped.size();
        return;
    }
    char* at = room(text.size() + 2);
    at[0] = '"';
    std::memcpy(at + 1, text.data(), text.size());
    at[text.size() + 1] = '"';
    m_used += text.size() + 2;
}

void JsonWriter::value(const JoinedText& text) {
    const char separator = text.separator();
    if (!writtenVerbatim(std::string_view(&separator, 1))) {
        value(text.text());
        return;
    }
    for (std::size_t i = 0; i < text.pickCount(); ++i) {
        if (!writtenVerbatim(text.pick(i))) {
            value(text.text());
            return;
        }
    }
    m_first = false;
    const std::size_t size = text.size();
    char* at = room(size + 2);
    *at++ = '"';
    for (std::size_t i = 0; i < text.pickCount(); ++i) {
        if (i > 0)
            *at++ = separator;
        const std::string_view piece = text.pick(i);
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    }
    *at = '"';
    m_used += size + 2;
}

void JsonWriter::value(std::int64_t number) {
    char* at = room(kLongestNumber);
    m_used += static_cast<std::size_t>(std::to_chars(at, at + kLongestNumber, number).ptr - at);
    m_first = false;
}

void JsonWriter::value(std::uint64_t number) {
    char* at = room(kLongestNumber);
    m_used += static_cast<std::size_t>(std::to_chars(at, at + kLongestNumber, number).ptr - at);
    m_first = false;
}

void JsonWriter::value(double number) {
    char* at = room(kLongestNumber);
    m_used += static_cast<std::size_t>(writeDouble(at, number) - at);
    m_first = false;
}

void JsonWriter::value(bool flag) {
    const std::string_view text = flag ? "true" : "false";
    std::memcpy(room(text.size()), text.data(), text.size());
    m_used += text.size();
    m_first = false;
}

void JsonWriter::endLine() {
    *room(1) = '\n';
    ++m_used;
    m_first = true;
    if (m_used >= kFlushAt)
        flush();
}

void JsonWriter::flush() {
    if (m_used == 0)
        return;
    m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_used));
    m_used = 0;
}

} // namespace zorvane::cli
