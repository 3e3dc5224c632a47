#pragma once

// The formula language evaluated the slow, literal way: on texts, with digits as "d," and
// membership by substring search, straight from the written rules. The compiled evaluator must
// give the same answers for every input; the tests compare the two.

#include "draws/DrawStore.h"
#include "formula/PlayType.h"
#include "formula/Verify.h"

#include <optional>
#include <string>

namespace zorvane::testing {

// PredictPosition; nothing when a term would read a row before row 1.
std::optional<std::string> textPredictPosition(const HistoryTables& tables, int row, int position,
                                               const std::string& subFormula, int numbersPerBet,
                                               std::string& exclusion);

// VerifyFormula by the text rules (the walk over PredictAll / PredictPosition texts).
VerifyOutcome textVerify(const HistoryTables& tables, const std::string& formula,
                         const PlayType& playType, int positionSlot, int startRow, int chasePeriods,
                         int numbersPerBet);

} // namespace zorvane::testing
