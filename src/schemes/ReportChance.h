#pragma once

// The chance figures the report shows beside a scheme's own statistics: the line after the
// 统计 line of a scheme tab, and the overview's line naming the schemes that beat their
// baseline out of sample. Texts in the report's colour codes; pure functions, any thread.

#include <optional>
#include <string>
#include <vector>

namespace zorvane {

struct SchemeChance {
    double baseline = 0;                   // probability of a closed chase hitting by chance
    std::optional<double> holdoutAccuracy; // percent; none when not checked
    double chance = 1;                     // search-corrected chance of the scheme's record
};

// Its hold-out accuracy is above its baseline.
bool BeatsBaselineOutOfSample(const SchemeChance& figures);

// "\par#1对照：随机基准:33.01%  样本外正确率:45.45%  偶然概率:87.35%"
std::string ChanceLineText(const SchemeChance& figures);

// "#1样本外超出随机基准：#7方案1、方案3#1\par" (or "…：#7无#1\par"); "" when no scheme has a
// hold-out accuracy to compare.
std::string OverviewChanceText(const std::vector<SchemeChance>& schemes);

} // namespace zorvane
