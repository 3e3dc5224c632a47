#pragma once

// The four chance figures of a formula record as the formula list and the command line show
// them after the record's own columns: 随机基准 (baseline), 超出基准 (accuracy minus baseline),
// 样本外正确率 (hold-out accuracy) and 偶然概率 (search-corrected chance). Pure functions.

#include "formula/FormulaRecord.h"
#include "formula/stats/Chance.h"

#include <optional>
#include <string>

namespace zorvane {

struct ChanceFigures {
    double baseline = 0;                   // percent
    double excess = 0;                     // accuracy - baseline, percentage points
    std::optional<double> holdoutAccuracy; // percent; none: not checked, or nothing closed
    double chance = 1;                     // probability, 0..1
};

ChanceFigures FigureChance(const FormulaRecord& record, const ChanceBasis& basis);
// The same with the record's chance already known (basis.chance of its counts): writers of
// many records compute it once per pair of counts.
ChanceFigures FigureChance(const FormulaRecord& record, const ChanceBasis& basis, double chance);

struct ChanceTexts {
    std::string baseline;        // "33.01%"
    std::string excess;          // "+12.5"
    std::string holdoutAccuracy; // "45.45%", "-" when none
    std::string chance;          // "87.35%" or "<0.01%"
};

// All empty when the basis is not known (no verification run yet).
ChanceTexts ChanceColumnTexts(const FormulaRecord& record, const ChanceBasis& basis);

} // namespace zorvane
