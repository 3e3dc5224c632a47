#pragma once

// A prediction scheme (方案N): one formula bound to the play type, with its open prediction,
// the record of its closed chases, its hit statistics and its money record. SchemeTable entry
// N (one-based) is the scheme on tab "方案N"; records own their texts.

#include <cstdint>
#include <string>
#include <vector>

namespace zorvane {

struct Scheme {
    std::string name;           // 方案3
    std::string formulaText;    // one sub-formula per position joined by "-"
    double accuracy = 0;        // percent
    int formulaIndex = 0;       // 1-based row in FormulaTable; 0 = none
    std::string openPrediction; // 0,2,5|1,3,4 (ascending digits per position); "" = none
    std::int64_t betsPerPrediction = 0;
    double totalProfit = 0;
    std::string profitRows; // ProfitRow texts, each ending in "|"
    int anchorRow = 0;      // DrawHistory row the open prediction was made from; 0 = not walked
    int missedAttempts = 0;
    // The newest row the open prediction has been made at or tested against, so that a walk
    // without a new draw does not count the same draw again.
    int checkedRow = 0;
    std::string finishedLines;
    std::string openHeader;
    std::string openResult;
    int wrongCount = 0;
    int correctCount = 0;
    int maxMissRun = 0;
    int maxHitRun = 0;
    int hitRun = 0;
    int missRun = 0;
};

using SchemeTable = std::vector<Scheme>;

// The scheme's name for number n.
inline std::string SchemeName(int n) {
    return "方案" + std::to_string(n);
}

} // namespace zorvane
