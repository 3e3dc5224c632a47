#include "betting/KillFilters.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace zorvane {
namespace {

constexpr std::array<std::pair<std::string_view, KillFilter>, 6> kCaptions{{
    {"全奇", KillFilter::AllOdd},
    {"全偶", KillFilter::AllEven},
    {"四连", KillFilter::FourRun},
    {"五连", KillFilter::FiveRun},
    {"四叠", KillFilter::FourSame},
    {"五叠", KillFilter::FiveSame},
}};

bool allOdd(std::span<const BetItem> items) {
    return std::all_of(items.begin(), items.end(),
                       [](const BetItem& i) { return i.value % 2 == 1; });
}

bool allEven(std::span<const BetItem> items) {
    return std::all_of(items.begin(), items.end(),
                       [](const BetItem& i) { return i.value % 2 == 0; });
}

// Every value one more than the one before, or every value one less; no wrap from 9 to 0. Item
// values are whatever integer an item text reads as, so the steps are tested without stepping
// past the ends of the type.
bool isRun(std::span<const BetItem> items) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    bool ascending = true;
    bool descending = true;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const long long before = items[i - 1].value;
        ascending = ascending && before != kMax && items[i].value == before + 1;
        descending = descending && before != kMin && items[i].value == before - 1;
    }
    return ascending || descending;
}

bool allSameText(std::span<const BetItem> items) {
    return std::all_of(items.begin(), items.end(),
                       [&](const BetItem& i) { return i.text == items.front().text; });
}

// Exactly four of five texts alike: either the first or the second item's text occurs four
// times (when the first is the odd one out, the second belongs to the four).
bool exactlyFourOfFiveSame(std::span<const BetItem> items) {
    for (std::size_t pick = 0; pick < 2; ++pick) {
        const auto same = std::count_if(items.begin(), items.end(), [&](const BetItem& i) {
            return i.text == items[pick].text;
        });
        if (same == 4)
            return true;
    }
    return false;
}

} // namespace

std::optional<KillFilter> KillFilterFromCaption(std::string_view caption) {
    for (const auto& [text, filter] : kCaptions)
        if (text == caption)
            return filter;
    return std::nullopt;
}

void switchOn(BetFilters& filters, KillFilter filter) {
    switch (filter) {
    case KillFilter::AllOdd:
        filters.allOdd = true;
        break;
    case KillFilter::AllEven:
        filters.allEven = true;
        break;
    case KillFilter::FourRun:
        filters.fourRun = true;
        break;
    case KillFilter::FiveRun:
        filters.fiveRun = true;
        break;
    case KillFilter::FourSame:
        filters.fourSame = true;
        break;
    case KillFilter::FiveSame:
        filters.fiveSame = true;
        break;
    }
}

bool KilledByFilters(std::span<const BetItem> items, int groupCount, const BetFilters& filters) {
    if (groupCount == 4 && items.size() == 4) {
        return (filters.allOdd && allOdd(items)) || (filters.allEven && allEven(items)) ||
               (filters.fourRun && isRun(items)) || (filters.fourSame && allSameText(items));
    }
    if (groupCount >= 5 && items.size() == 5) {
        return (filters.fourSame && exactlyFourOfFiveSame(items)) ||
               (filters.fourRun && (isRun(items.first(4)) || isRun(items.last(4)))) ||
               (filters.fiveSame && allSameText(items)) || (filters.fiveRun && isRun(items)) ||
               (filters.allOdd && allOdd(items)) || (filters.allEven && allEven(items));
    }
    return false;
}

} // namespace zorvane
