#pragma once

// The out-of-sample check after a search: the formulas at the top of the list verified again,
// with the same chase and digits per position, on the draws just before the window the search
// chose them on. A formula that only fitted its window by luck falls back towards the baseline
// there; one that sees something real keeps its edge.
//
// The window: as many draws as the search verified over (its VerifyPeriods), fewer when the
// history has no more rows before the search window than that (the walk starts at row 10 at the
// earliest); none when it has none. The walk reads only rows up to the search window's start
// row, so nothing of the search window leaks into the check.
//
// RunHoldoutCheck is pure over its input: any thread may call it.

#include "formula/PlayType.h"
#include "formula/SearchPipeline.h"
#include "formula/Verify.h"
#include "platform/CancelToken.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

inline constexpr std::size_t kHoldoutFormulas = 100;

struct HoldoutWindow {
    int periods = 0;  // draws checked; 0: no room before the search window
    int startRow = 0; // first row predicted from
    int lastRow = 0;  // the newest row the check reads: the search window's start row
};

HoldoutWindow HoldoutWindowBefore(const VerifyWindow& searchWindow);

struct HoldoutCheckInput {
    TablesSnapshot tables;
    PlayType playType;
    int numbersPerBet = 0;
    int chasePeriods = 1;
    HoldoutWindow window;
    std::vector<int> positions;        // 1-based FormulaTable positions, list order
    std::vector<std::string> formulas; // their texts, resolved (an empty text as the list does)
};

struct HoldoutCheckOutcome {
    HoldoutWindow window;
    std::vector<int> positions;
    std::vector<std::string> formulas;
    std::vector<VerifyOutcome> results; // one per formula; empty when stopped
};

// The first kHoldoutFormulas records of `list` (all when fewer), checked before `searchWindow`.
HoldoutCheckInput MakeHoldoutCheckInput(TablesSnapshot tables, const FormulaTable& table,
                                        const FormulaList& list, const VerifyWindow& searchWindow,
                                        const PlayType& playType, int numbersPerBet,
                                        int chasePeriods);

HoldoutCheckOutcome RunHoldoutCheck(const HoldoutCheckInput& input, const CancelToken& cancel = {});

// The check's counts into the record.
void StoreHoldout(FormulaRecord& record, int periods, const VerifyOutcome& result);

// The hold-out accuracy in percent; none when the record was not checked or closed nothing.
std::optional<double> HoldoutAccuracy(const FormulaRecord& record);

} // namespace zorvane
