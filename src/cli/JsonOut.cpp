#include "cli/JsonOut.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iostream>

namespace zorvane::cli {
namespace {

constexpr std::size_t kFlushAt = 1 << 16;

// Whether nlohmann writes `text` unchanged between the quotes: no byte it escapes (controls,
// quote, backslash) and well-formed UTF-8 (what its decoder accepts: no overlong forms, no
// surrogates, nothing past U+10FFFF).
bool writtenVerbatim(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\')
                return false;
            ++p;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += length;
    }
    return true;
}

template <class Integer> void appendInteger(std::string& out, Integer number) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    out.append(digits.data(), result.ptr);
}

} // namespace

void printJson(const nlohmann::json& value) {
    std::cout << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

int fail(const std::string& message) {
    std::cerr << "zorvane-cli: " << message << '\n';
    return 1;
}

void AppendJsonString(std::string& out, std::string_view text) {
    if (writtenVerbatim(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // Rare texts (escapes, broken UTF-8): nlohmann's own rules, so the bytes stay the same.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendJsonDouble(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // The conversion nlohmann's serializer itself uses for doubles.
    std::array<char, 64> text{};
    char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), number);
    out.append(text.data(), end);
}

JsonWriter::JsonWriter(std::ostream& out) : m_out(out) {
    m_buffer.reserve(kFlushAt + 4096);
}

JsonWriter::~JsonWriter() {
    flush();
}

void JsonWriter::separate() {
    if (!m_first)
        m_buffer += ',';
}

void JsonWriter::beginObject() {
    m_buffer += '{';
    m_first = true;
}

void JsonWriter::endObject() {
    m_buffer += '}';
    m_first = false;
}

void JsonWriter::key(std::string_view name) {
    separate();
    AppendJsonString(m_buffer, name);
    m_buffer += ':';
    m_first = true; // the value follows without a comma
}

void JsonWriter::value(std::string_view text) {
    AppendJsonString(m_buffer, text);
    m_first = false;
}

void JsonWriter::value(std::int64_t number) {
    appendInteger(m_buffer, number);
    m_first = false;
}

void JsonWriter::value(std::uint64_t number) {
    appendInteger(m_buffer, number);
    m_first = false;
}

void JsonWriter::value(double number) {
    AppendJsonDouble(m_buffer, number);
    m_first = false;
}

void JsonWriter::value(bool flag) {
    m_buffer += flag ? "true" : "false";
    m_first = false;
}

void JsonWriter::endLine() {
    m_buffer += '\n';
    m_first = true;
    if (m_buffer.size() >= kFlushAt)
        flush();
}

void JsonWriter::flush() {
    if (m_buffer.empty())
        return;
    m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    m_buffer.clear();
}

} // namespace zorvane::cli
