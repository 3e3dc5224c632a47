/*
 * Expands a prediction text into every bet that takes one item from each group, like nested loops,
 * and writes the bets that survive the filters to an EmitBets. parse splits the text on "|" and
 * ",", keeps at most five groups and works out a capped product of their sizes. ExpandSingleBets
 * refuses too many bets or too many bytes, reserves the output once and then steps through the
 * bets like an odometer, looking at the stop token every 4096 bets. GenerateSingleBets wraps the
 * expansion with the count label and delivers the text.
 */
#include "betting/SingleBets.h"

#include "platform/SplitText.h"
#include "platform/TextNumber.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zorvane {
namespace {

// Groups after the fifth are split but never expanded; the fixed arrays in ExpandSingleBets are
// sized by this.
constexpr std::size_t kMaxUsedGroups = 5;
// How many bets pass between two looks at the stop token.
constexpr std::int64_t kStopCheckInterval = 4096;

struct ParsedPrediction {
    int groupCount = 0;
    std::vector<std::vector<BetItem>> groups; // the used groups, at most five
    // Capped at kMaxSingleBetCombinations + 1 after each group, so a too-large product still reads
    // as over the limit.
    std::int64_t combinations = 0;            // saturates just above the limit
};

// The bytes of the unfiltered bet text: each item stands in as many bets as the other groups
// multiply out to, and every bet has its separators. In double, so no product can overflow.
double unfilteredBytes(const ParsedPrediction& parsed, const EmitBets& output) {
    // Example "1,3,5|0,2": 6 bets; group one has 3 bytes of items, each item used 6/3 = 2 times,
    // giving 6; group two has 2 bytes used 3 times, giving 6; then 6 times the separator bytes for
    // two groups are added.
    const auto combinations = static_cast<double>(parsed.combinations);
    double bytes = combinations * static_cast<double>(output.separatorBytes(parsed.groups.size()));
    for (const std::vector<BetItem>& group : parsed.groups) {
        double itemBytes = 0;
        for (const BetItem& item : group)
            itemBytes += static_cast<double>(item.text.size());
        bytes += itemBytes * (combinations / static_cast<double>(group.size()));
    }
    return bytes;
}

ParsedPrediction parse(std::string_view prediction) {
    ParsedPrediction parsed;
    const std::vector<std::string_view> groupTexts = SplitList(prediction, '|');
    // Counts every group, including those past the fifth; the filter check uses this count, not
    // the number of expanded groups.
    parsed.groupCount = static_cast<int>(groupTexts.size());
    parsed.combinations = 1;
    for (std::size_t g = 0; g < groupTexts.size() && g < kMaxUsedGroups; ++g) {
        std::vector<BetItem> items;
        // An empty group keeps no items, so the product drops to 0 and stays 0.
        if (!groupTexts[g].empty())
            for (std::string_view text : SplitList(groupTexts[g], ','))
                items.push_back({text, toInteger(text)});
        parsed.combinations =
            std::min<std::int64_t>(parsed.combinations * static_cast<std::int64_t>(items.size()),
                                   kMaxSingleBetCombinations + 1);
        parsed.groups.push_back(std::move(items));
    }
    return parsed;
}

} // namespace

std::string BetCountLabel(std::int64_t count) {
    return "单式投注:共" + std::to_string(count) + "注";
}

Result<std::int64_t> ExpandSingleBets(std::string_view prediction, const BetFilters& filters,
                                      EmitBets& output, std::stop_token stop) {
    const ParsedPrediction parsed = parse(prediction);
    if (parsed.combinations > kMaxSingleBetCombinations)
        return Error{"the prediction gives more than " + std::to_string(kMaxSingleBetCombinations) +
                     " single bets"};
    // Must come before the first bet is built, which reads item 0 of every group and would index
    // an empty group.
    if (parsed.combinations == 0)
        return std::int64_t{0};

    const double bytes = unfilteredBytes(parsed, output);
    if (bytes > static_cast<double>(kMaxSingleBetBytes))
        return Error{"the single bets of the prediction would take more than " +
                     std::to_string(kMaxSingleBetBytes >> 20) + " MB"};
    // Reserves the unfiltered size, because filters only drop bets.
    output.reserve(static_cast<std::size_t>(bytes));

    const std::size_t used = parsed.groups.size();

    // Filters apply only to predictions of four or more groups, the same threshold
    // FilterClickClearsBets uses.
    const bool filtering = parsed.groupCount >= 4 && filters.any();
    std::array<std::size_t, kMaxUsedGroups> index{};
    std::array<BetItem, kMaxUsedGroups> bet{};
    for (std::size_t g = 0; g < used; ++g)
        bet[g] = parsed.groups[g][0];

    std::int64_t count = 0;
    std::int64_t tested = 0;
    for (;;) {
        const std::span<const BetItem> items(bet.data(), used);
        if (!filtering || !KilledByFilters(items, parsed.groupCount, filters)) {
            output.add(items);
            ++count;
        }
        // Counts bets tested, not bets kept, so a run in which the filters drop most bets still
        // checks for a stop.
        if (++tested % kStopCheckInterval == 0 && stop.stop_requested())
            return Error{"single-bet generation stopped"};
        // Advance the innermost position; carry outwards like nested loops.
        std::size_t g = used;
        // Sizes 3 and 2 step (0,0),(0,1),(1,0),…,(2,1); then both indices wrap, g reaches 0 and
        // the count of 6 is returned.
        while (g > 0) {
            --g;
            if (++index[g] < parsed.groups[g].size()) {
                bet[g] = parsed.groups[g][index[g]];
                break;
            }
            index[g] = 0;
            bet[g] = parsed.groups[g][0];
            if (g == 0)
                return count;
        }
    }
}

Result<SingleBets> GenerateSingleBets(const SingleBetsRequest& request, std::stop_token stop) {
    SingleBets result;
    // Returns the default result with the zero-bets label, and delivers nothing.
    if (request.prediction.empty())
        return result;
    EmitBets output(request.separators);
    Result<std::int64_t> count =
        ExpandSingleBets(request.prediction, request.filters, output, stop);
    if (!count)
        return Error{count.error()};
    result.count = count.value();
    result.countLabel = BetCountLabel(result.count);
    result.output = DeliverBets(output.finish(), request.saveTo);
    return result;
}

bool FilterClickClearsBets(int selectedTab, std::size_t schemeCount, int positionCount) {
    // The tab number is compared with the scheme count: tab 2 with two schemes passes, tab 3 with
    // two fails, and tab 0 never passes.
    return selectedTab > 0 && schemeCount >= static_cast<std::size_t>(selectedTab) &&
           positionCount > 3;
}

} // namespace zorvane
