#include "platform/TextNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zorvane {

std::int64_t toInteger(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        const int digit = text[pos] - '0';
        if (value > (kMax - digit) / 10) {
            value = kMax;
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

double toDouble(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    text.remove_prefix(pos);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value,
                        std::chars_format::fixed | std::chars_format::scientific);
    if (ec == std::errc::result_out_of_range)
        return (!text.empty() && text.front() == '-') ? -std::numeric_limits<double>::max()
                                                      : std::numeric_limits<double>::max();
    if (ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

std::string formatShortest(double value) {
    if (value == 0 || !std::isfinite(value))
        return "0";
    // Fifteen significant digits, as the money and percent texts were always printed: binary
    // noise such as 0.1 x 3 = 0.30000000000000004 must read 0.3.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    if (std::strchr(buffer, 'e') == nullptr)
        return buffer;
    const double rounded = std::strtod(buffer, nullptr);
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

} // namespace zorvane
