#include "platform/TextNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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
    if (value == 0)
        return "0";
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc())
        return "0";
    return std::string(buffer, end);
}

} // namespace zorvane
