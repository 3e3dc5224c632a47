/*
 * Formats the chance figures of schemes into the report's colour-coded texts. holdoutAccuracy is a
 * percent and baseline a probability, so comparisons scale the baseline by 100.
 */
#include "schemes/ReportChance.h"

#include "formula/Ranking.h"
#include "formula/stats/Chance.h"
#include "schemes/Scheme.h"

#include <algorithm>

namespace zorvane {

bool BeatsBaselineOutOfSample(const SchemeChance& figures) {
    // Example: a baseline of 0.3301 against an accuracy of 45.45 compares 45.45 > 33.01, which
    // beats the baseline. A scheme without a hold-out accuracy never beats it.
    return figures.holdoutAccuracy && *figures.holdoutAccuracy > figures.baseline * 100;
}

std::string ChanceLineText(const SchemeChance& figures) {
    return "\\par#1对照：随机基准:" + ProbabilityPercentText(figures.baseline) + "  样本外正确率:" +
           (figures.holdoutAccuracy ? PercentText(*figures.holdoutAccuracy) : std::string("-")) +
           "  偶然概率:" + ChancePercentText(figures.chance);
}

std::string OverviewChanceText(const std::vector<SchemeChance>& schemes) {
    // Schemes are numbered by their 1-based position in the list; the names of those that beat the
    // baseline are joined with 、.
    if (std::none_of(schemes.begin(), schemes.end(),
                     [](const SchemeChance& s) { return s.holdoutAccuracy.has_value(); }))
        return {};
    std::string names;
    for (std::size_t i = 0; i < schemes.size(); ++i)
        if (BeatsBaselineOutOfSample(schemes[i]))
            names += (names.empty() ? "" : "、") + SchemeName(static_cast<int>(i + 1));
    return "#1样本外超出随机基准：#7" + (names.empty() ? std::string("无") : names) + "#1\\par";
}

} // namespace zorvane
