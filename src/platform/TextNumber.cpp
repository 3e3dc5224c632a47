#include "platform/TextNumber.h"

#include <algorithm>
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

int toInt(std::string_view text) {
    return static_cast<int>(std::clamp<std::int64_t>(
        toInteger(text), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {

// The leading number of `text` (after blanks and a "+"), how far it reaches, and its value.
struct LeadingNumber {
    std::size_t length = 0; // 0: no number
    double value = 0;
};

LeadingNumber leadingNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value,
                        std::chars_format::fixed | std::chars_format::scientific);
    const auto length = static_cast<std::size_t>(end - text.data());
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow alike; strtod tells them apart (the matched
        // text holds only digits, a point, a sign and an exponent, so strtod reads it the same).
        const std::string matched(text.substr(0, length));
        const double rounded = std::strtod(matched.c_str(), nullptr);
        constexpr double kMax = std::numeric_limits<double>::max();
        value = std::isinf(rounded) ? std::copysign(kMax, rounded) : rounded;
        return {length, value};
    }
    if (ec != std::errc() || !std::isfinite(value))
        return {};
    return {length, value};
}

} // namespace

double toDouble(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    return leadingNumber(text.substr(pos)).value;
}

std::optional<double> wholeNumber(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    const LeadingNumber number = leadingNumber(text);
    if (number.length == 0 || number.length + (plus ? 1 : 0) != text.size() ||
        std::fabs(number.value) == std::numeric_limits<double>::max())
        return std::nullopt;
    return number.value;
}

std::string formatShortest(double value) {
    if (value == 0 || !std::isfinite(value))
        return "0";
    // Fifteen significant digits, as the money and percent texts were always printed: binary
    // noise such as 0.1 x 3 = 0.30000000000000004 must read 0.3.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    const char* e = std::strchr(buffer, 'e');
    if (e == nullptr)
        return buffer;
    // Exponent form ("1e+64", "-2.5e-07"): the same digits written out with the point moved.
    const int exponent = std::atoi(e + 1);
    std::string digits;
    for (const char* p = buffer; p != e; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    std::string text = value < 0 ? "-" : "";
    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() < integerDigits)
            digits.append(integerDigits - digits.size(), '0');
        text += digits.substr(0, integerDigits);
        std::string fraction = digits.substr(integerDigits);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty())
            text += "." + fraction;
        return text;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

} // namespace zorvane
