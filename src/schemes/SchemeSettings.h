#pragma once

// The rules of the scheme setting boxes: scheme count, digits per position and chase periods.
// Typing only checks and stores the text; leaving a box with a changed value confirms it, which
// resets every scheme. These functions decide; the caller sets the boxes, writes the settings
// file and runs the evaluation.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

inline constexpr std::string_view kNumbersChangedNotice = "注意：修改预测号码个数需重新搜索公式。";
inline constexpr std::string_view kChaseChangedNotice = "注意：修改追码期数请重新搜索公式。";
inline constexpr std::string_view kOverviewTabCaption = "综合";

// A text-changed check: either the box gets `replacement` (and nothing is stored), or its text
// is stored as it stands.
struct BoxCheck {
    std::optional<std::string> replacement;
    bool store() const { return !replacement; }
};

// 方案个数: a count of 0 or less becomes "6". The tabs are "综合" then 方案1..方案S.
struct SchemeCountChange {
    int count = 0;
    std::optional<std::string> replacement;
    std::vector<std::string> tabCaptions;
};
SchemeCountChange SchemeCountChanged(std::string_view boxText);

BoxCheck CheckNumbersPerBetText(std::string_view boxText, int positionCount);
BoxCheck CheckChasePeriodsText(std::string_view boxText);

// Leaving the digits-per-position box: the new NumbersPerBet when the value changed.
std::optional<int> NumbersPerBetConfirmed(std::string_view boxText, int numbersPerBet);

// Leaving the chase box with a changed value: the new ChasePeriods and the doubling plan's
// multiplier text rebuilt for it from the start-multiple and ratio boxes.
struct ChaseChange {
    int chasePeriods = 0;
    std::string multiplierText;
};
std::optional<ChaseChange> ChasePeriodsConfirmed(std::string_view boxText, int chasePeriods,
                                                 std::string_view startMultiple,
                                                 std::string_view ratio);

} // namespace zorvane
