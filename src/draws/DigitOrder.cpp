/*
 * Orders tokens or digits by how often they occur. CountAndOrder counts the distinct
 * comma-separated tokens of a text, while HotOrder and ColdOrder count the digits of a draw window
 * into ten buckets and hand them to orderByCount, which returns all ten digits joined by commas.
 */
#include "draws/DigitOrder.h"

#include "platform/SplitText.h"

#include <algorithm>
#include <vector>

namespace zorvane {
namespace {

// Orders the digits by count; std::stable_sort over 0..9 keeps ascending digits for ties,
// which is what the leading "0,...,9" of the text rule gives.
std::string orderByCount(const std::array<int, 10>& counts, bool hotFirst) {
    std::array<int, 10> digits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // With 3 and 7 both counted twice and every other digit less, hot order begins "3,7", since
    // the stable sort keeps ascending digits for ties.
    std::stable_sort(digits.begin(), digits.end(), [&](int a, int b) {
        return hotFirst ? counts[a] > counts[b] : counts[a] < counts[b];
    });
    std::string out;
    // Ten digits and nine commas make 19 characters.
    out.reserve(19);
    for (int d : digits) {
        if (!out.empty())
            out += ',';
        out += static_cast<char>('0' + d);
    }
    return out;
}

} // namespace

std::string CountAndOrder(std::string_view text, bool hotFirst) {
    struct Token {
        std::string_view text;
        int count;
    };
    std::vector<Token> tokens;
    if (text.empty())
        return {};
    for (const std::string_view token : SplitList(text, ',')) {
        auto it = std::find_if(tokens.begin(), tokens.end(),
                               [&](const Token& t) { return t.text == token; });
        if (it == tokens.end())
            tokens.push_back({token, 1});
        else
            ++it->count;
    }
    // For "a,b,a" hot order gives "a,b" and cold order "b,a"; tokens with equal counts keep their
    // order of first occurrence.
    std::stable_sort(tokens.begin(), tokens.end(), [&](const Token& a, const Token& b) {
        return hotFirst ? a.count > b.count : a.count < b.count;
    });
    std::string out;
    for (const Token& t : tokens) {
        if (&t != &tokens.front())
            out += ',';
        out += t.text;
    }
    return out;
}

std::string HotOrder(const Digits& row, const Digits& previous, const Digits& beforePrevious) {
    std::array<int, 10> counts{};
    // Taking d % 10 keeps each index inside the ten counters even for a value above 9.
    for (const Digits* r : {&row, &previous, &beforePrevious})
        for (std::uint8_t d : *r)
            ++counts[d % 10];
    return orderByCount(counts, true);
}

std::string ColdOrder(const Digits& row, std::span<const std::uint8_t> positionWindow) {
    std::array<int, 10> counts{};
    // The row's five digits count once here, and its digit at this position counts again when the
    // window includes the row itself.
    for (std::uint8_t d : row)
        ++counts[d % 10];
    for (std::uint8_t d : positionWindow)
        ++counts[d % 10];
    return orderByCount(counts, false);
}

} // namespace zorvane
