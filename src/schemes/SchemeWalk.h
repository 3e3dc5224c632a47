#pragma once

// One walk of a scheme over the draw history: the live check of its open prediction against
// the draws that arrived since it was last checked, then the back-test that predicts from each
// row, chases each prediction over up to ChasePeriods draws, records every closed chase (report
// line, counters, money) and leaves a new open prediction at the newest row.
//
// A walk reads one tables snapshot and writes only the scheme it is given; callers serialise
// walks of the same scheme.

#include "betting/Multipliers.h"
#include "betting/ProfitSettings.h"
#include "draws/DrawStore.h"
#include "formula/FormulaRecord.h"
#include "formula/PlayType.h"
#include "formula/Verify.h"
#include "schemes/Scheme.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kWalkRequestMarker = "预测号码";

// Predicts every play-type position from one row, keeping the walk's exclusion list between
// calls: position texts ("7,3,0,") joined by "|".
class RowPredictor {
public:
    virtual ~RowPredictor() = default;
    virtual std::string predictAll(int row) = 0;
};
using PredictorFactory =
    std::function<std::unique_ptr<RowPredictor>(const std::string& formula, int numbersPerBet)>;

struct WalkRequest {
    std::string marker{kWalkRequestMarker};
    int schemeIndex = 0; // 1-based scheme number
    int startRow = 0;
    std::string openPrediction;
    int missedAttempts = 0;
    int maxListLength = 0; // 2 x digits per position
    std::string formulaText;
    int formulaIndex = 0;
    int resultSlot = 0;
};

WalkRequest MakeWalkRequest(const Scheme& scheme, int schemeNumber, int numbersPerBetBox);

struct WalkContext {
    TablesSnapshot tables;
    PlayType playType;
    int chasePeriods = 0;  // the chase-periods box as an integer
    int numbersPerBet = 0; // NumbersPerBet, for the bets one prediction costs
    std::array<std::string, 10> attemptLabels;
    int selectedTab = 0; // the scheme tab the user looks at (0 = overview)

    ProfitSettings profit; // display switch, statistics start, price and prize
    MultiplierList multipliers;

    // The formula text of a FormulaTable row ("" when there is none).
    std::function<std::string(int row)> formulaOfRow;
    PredictorFactory makePredictor;
};

struct Balloon {
    std::string title;
    std::string text;
    int kind = 1; // 1 information (hit), 3 error (miss)
};

struct WalkOutcome {
    bool accepted = false; // false: wrong marker, nothing changed
    std::optional<Balloon> balloon;
    // The counters for the FormulaTable record of request.formulaIndex, when the walk closed
    // at least one chase of its own.
    std::optional<VerifyOutcome> formulaStatistics;
};

WalkOutcome WalkScheme(const WalkRequest& request, Scheme& scheme, const WalkContext& context);

// The label of attempt n: ①..⑩, then [11], [12] ...
std::string AttemptLabel(const std::array<std::string, 10>& labels, int attempt);

} // namespace zorvane
