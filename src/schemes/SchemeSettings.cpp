/*
 * Decides the result of editing the scheme setting boxes from their text and the current values,
 * without touching the boxes or the settings file. The text checks either return a replacement or
 * let the text be stored. The confirm functions return a new value only when it differs from the
 * current one and is positive.
 */
#include "schemes/SchemeSettings.h"

#include "betting/Multipliers.h"
#include "platform/TextNumber.h"
#include "schemes/Scheme.h"

namespace zorvane {

SchemeCountChange SchemeCountChanged(std::string_view boxText) {
    SchemeCountChange change;
    std::int64_t count = toInteger(boxText);
    // The box and the result both get 6.
    if (count <= 0) {
        change.replacement = "6";
        count = 6;
    }
    // A tab per scheme; counts far beyond what the apply menu offers are still honoured, but
    // bounded so a typo cannot build a million tabs.
    constexpr std::int64_t kMostSchemes = 99;
    // Example: "150" gives count 99 and 100 captions, with the overview caption first.
    change.count = static_cast<int>(std::min(count, kMostSchemes));
    change.tabCaptions.emplace_back(kOverviewTabCaption);
    for (int i = 1; i <= change.count; ++i)
        change.tabCaptions.push_back(SchemeName(i));
    return change;
}

BoxCheck CheckNumbersPerBetText(std::string_view boxText, int positionCount) {
    if (toInteger(boxText) <= 0)
        return {positionCount < 2 ? "5" : "7"};
    return {};
}

BoxCheck CheckChasePeriodsText(std::string_view boxText) {
    if (toInteger(boxText) <= 0)
        return {"5"};
    return {};
}

std::optional<int> NumbersPerBetConfirmed(std::string_view boxText, int numbersPerBet) {
    const std::int64_t value = toInteger(boxText);
    // No change when the box is empty, the current value is not positive, the value is unchanged
    // or the new value is not positive; larger values are capped at one million.
    if (boxText.empty() || numbersPerBet <= 0 || value == numbersPerBet || value <= 0)
        return std::nullopt;
    return static_cast<int>(std::min<std::int64_t>(value, 1'000'000));
}

std::optional<ChaseChange> ChasePeriodsConfirmed(std::string_view boxText, int chasePeriods,
                                                 std::string_view startMultiple,
                                                 std::string_view ratio) {
    const std::int64_t value = toInteger(boxText);
    if (value == chasePeriods || chasePeriods < 1 || value <= 0)
        return std::nullopt;
    ChaseChange change;
    // The multiplier text is built for the capped count, so the two always agree.
    change.chasePeriods = static_cast<int>(std::min<std::int64_t>(value, kMaxAutoMultipliers));
    change.multiplierText = AutoMultiplierText(startMultiple, ratio, change.chasePeriods);
    return change;
}

} // namespace zorvane
