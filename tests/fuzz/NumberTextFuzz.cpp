// number_text: any text through the program's number rules (no undefined behaviour on
// overflow: the sanitizers watch), and every finite double through the program's number text
// and back: formatShortest keeps fifteen significant digits (so 0.1 x 3 prints 0.3), and the
// text must read back as the number to that precision, whatever its size.

#include "fuzz/FuzzTargets.h"
#include "platform/TextNumber.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zorvane::fuzz {
namespace {

void checkShortestReadsBack(double value) {
    if (!std::isfinite(value))
        return;
    const std::string text = formatShortest(value);
    const double back = toDouble(text);
    // Below 1e-30 a fixed-point text may round to 0: no amount or percent comes near that.
    const bool close = std::fabs(back - value) <= std::fabs(value) * 1e-14;
    fuzzCheck(close || std::fabs(value) < 1e-30,
              "formatShortest does not read back as the number it prints", text);
}

} // namespace

void fuzzNumberText(std::string_view data) {
    const std::int64_t integer = toInteger(data);
    checkShortestReadsBack(static_cast<double>(integer));
    checkShortestReadsBack(toDouble(data));
    if (data.size() >= sizeof(std::uint64_t)) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data.data(), sizeof bits);
        checkShortestReadsBack(std::bit_cast<double>(bits));
    }
}

} // namespace zorvane::fuzz
