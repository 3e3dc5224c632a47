#pragma once

// The shrink filters of the single-bet list: each one, when switched on, removes the bets of
// one shape (all odd, all even, four or five in a run, four or five alike). They only apply to
// bets of four or more positions; what "four alike" means differs between four and five
// positions (see KilledByFilters).

#include <optional>
#include <span>
#include <string_view>

namespace zorvane {

// The six check boxes of the shrink panel, read when bets are generated.
struct BetFilters {
    bool allOdd = false;   // 选择框_全是奇数, "全奇"
    bool allEven = false;  // 选择框_全是偶数, "全偶"
    bool fourRun = false;  // 选择框_四连号, "四连"
    bool fiveRun = false;  // 选择框_五连号, "五连"
    bool fourSame = false; // 选择框_四叠, "四叠"
    bool fiveSame = false; // 选择框_五叠, "五叠"

    bool any() const { return allOdd || allEven || fourRun || fiveRun || fourSame || fiveSame; }
};

enum class KillFilter { AllOdd, AllEven, FourRun, FiveRun, FourSame, FiveSame };

// The filter whose check-box caption is `caption` ("全奇", "全偶", "四连", "五连", "四叠", "五叠").
std::optional<KillFilter> KillFilterFromCaption(std::string_view caption);
void switchOn(BetFilters& filters, KillFilter filter);

// One item of a bet: its text (normally one digit) and the text's integer value.
struct BetItem {
    std::string_view text;
    long long value = 0;
};

// True when a switched-on filter removes the bet made of `items` (the used positions, at most
// five). `groupCount` is the number of groups of the prediction, which can exceed the items
// used: with four groups the four-position rules apply, with five or more the five-position
// rules on the first five items; below four nothing is removed.
bool KilledByFilters(std::span<const BetItem> items, int groupCount, const BetFilters& filters);

} // namespace zorvane
