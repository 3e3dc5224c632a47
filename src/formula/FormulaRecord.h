#pragma once

// A formula with its statistics, and the table of them that the formula list shows.
//
// Formula text: one sub-formula per predicted position joined by "-", a sub-formula being
// terms joined by "+" (QHZ/3, QCZ*5, SLH2, RH, ...). FormulaText.h has the text rules. A child
// formula of a search holds its text as the seeds it joins (JoinedText.h).

#include "formula/JoinedText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kDefaultFormula = "SQW/3+QCZ/4+RH";

struct FormulaRecord {
    std::string note;          // free text, carried unchanged through verification
    std::int32_t reserved = 0; // not used by the formula engine
    std::int32_t openAttempts = 0;
    JoinedText formula;
    double accuracy = 0;     // percent of closed predictions that hit, 2 decimals
    double seedAccuracy = 0; // accuracy of the seed this formula was built from (中奖率)
    std::int32_t wrongCount = 0;
    std::int32_t correctCount = 0;
    std::int32_t maxMissRun = 0;
    std::int32_t maxHitRun = 0;
    std::int32_t hitRun = 0;
    std::int32_t missRun = 0;
    std::string assignedScheme; // 应用方案
    JoinedText seedAccuracies;  // the seeds' seedAccuracy values joined by "|"
    // The out-of-sample check after a search (stats/Holdout.h): the same formula verified on
    // the draws just before the search's window. holdoutPeriods 0: not checked.
    std::int32_t holdoutPeriods = 0;
    std::int32_t holdoutCorrect = 0;
    std::int32_t holdoutWrong = 0;

    friend bool operator==(const FormulaRecord&, const FormulaRecord&) = default;
};

// Ordered, 1-based in the program's terms: position p is index p - 1.
using FormulaTable = std::vector<FormulaRecord>;

} // namespace zorvane
