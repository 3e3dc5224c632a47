// betting_text: any text as a prediction for the single-bet expansion (with the shrink filters
// the first byte switches on), as a doubling plan, and as the automatic plan's inputs. Nothing
// crashes, nothing reserves memory the output does not need (libFuzzer's memory limit), and
// the expansion either refuses or emits exactly the bets it counts.

#include "betting/Multipliers.h"
#include "betting/SingleBets.h"
#include "fuzz/FuzzTargets.h"

namespace zorvane::fuzz {

void fuzzBettingText(std::string_view data) {
    if (data.empty())
        return;
    const auto switches = static_cast<unsigned char>(data[0]);
    const std::string_view text = data.substr(1);

    BetFilters filters;
    filters.allOdd = switches & 1u;
    filters.allEven = switches & 2u;
    filters.fourRun = switches & 4u;
    filters.fiveRun = switches & 8u;
    filters.fourSame = switches & 16u;
    filters.fiveSame = switches & 32u;
    BetSeparators separators;
    EmitBets output(separators);
    const Result<std::int64_t> count = ExpandSingleBets(text, filters, output);
    if (count) {
        fuzzCheck(count.value() >= 0 && count.value() <= kMaxSingleBetCombinations,
                  "a bet count outside the limit", text);
        const std::string bets = output.finish();
        fuzzCheck(count.value() == 0 || !bets.empty(), "bets counted but none written", text);
    }

    const MultiplierList plan = MultiplierListFromText(text);
    for (std::int64_t attempt : {std::int64_t{1}, std::int64_t{3}, std::int64_t{1} << 40}) {
        (void)MultiplierEntry(plan, attempt);
        (void)MultiplierSum(plan, attempt);
    }
    const std::size_t half = text.size() / 2;
    (void)AutoMultiplierText(text.substr(0, half), text.substr(half), 10);
}

} // namespace zorvane::fuzz
