#pragma once

// Expanding a scheme's open prediction into single bets: one item from each predicted
// position, enumerated as nested loops (the first position outermost, items in the order the
// prediction lists them), the shrink filters applied, the survivors counted and written out by
// EmitBets.
//
// Pure and thread-agnostic: the window runs a generation off its own thread and cancels a
// running one through the stop token when a newer report asks for bets again (the newest
// request wins). Five positions of ten digits (100 000 bets) take a few milliseconds.

#include "betting/BetOutput.h"
#include "betting/KillFilters.h"
#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace zorvane {

// The count label before any bet is generated (and after an empty prediction).
inline constexpr std::string_view kNoBetsLabel = "单式投注:共0注";
// "单式投注:共" + count + "注".
std::string BetCountLabel(std::int64_t count);

// A prediction whose positions would multiply out to more bets than this is refused. The
// largest real prediction (five positions of ten digits) gives 100 000.
inline constexpr std::int64_t kMaxSingleBetCombinations = 1'000'000;
// A prediction whose bet text would take more bytes than this is refused too (long item texts).
// The largest real list takes about 1.1 MB.
inline constexpr std::size_t kMaxSingleBetBytes = 32u << 20;

struct SingleBetsRequest {
    std::string prediction; // openPrediction: groups joined by "|", items by ","
    BetFilters filters;
    BetSeparators separators;
    std::optional<std::filesystem::path> saveTo; // BetFileName when 方案保存C盘 is checked
};

struct SingleBets {
    std::int64_t count = 0;
    std::string countLabel = std::string(kNoBetsLabel); // text of 透明标签_单式投注数量
    DeliveredBets output;                               // the bet box text, or the saved file
};

// Expands, filters and delivers. Only the first five groups are used; an empty group gives no
// bets. An empty prediction does nothing at all (no output, no file): the result is the cleared
// state. An error when the prediction has too many combinations, its bets would take too many
// bytes, or `stop` was requested.
Result<SingleBets> GenerateSingleBets(const SingleBetsRequest& request, std::stop_token stop = {});

// The expansion alone: passes each surviving bet, in enumeration order, to `output` and returns
// the count. Same errors as above.
Result<std::int64_t> ExpandSingleBets(std::string_view prediction, const BetFilters& filters,
                                      EmitBets& output, std::stop_token stop = {});

// A click on one of the six filter boxes clears the bet box (and enables 开始缩水) only when a
// scheme tab is selected, that scheme exists and the play type has more than three positions.
bool FilterClickClearsBets(int selectedTab, std::size_t schemeCount, int positionCount);

} // namespace zorvane
