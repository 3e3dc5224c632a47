/*
 * Loads and stores the money settings of one play-type size k through SettingsAccess, every key
 * being a prefix joined with k by keyFor, so each size keeps its own values. Loading turns stored
 * item indices into item texts and reads the edit and check values. Only when profit display is
 * stored as checked does it also build the multiplier text, either automatically from start and
 * ratio or from the stored custom text. The change handlers each write one key, most only after
 * the value passes a check. ProfitDisplayClicked validates, writes every money value and then
 * reloads, so the caller gets controls matching what was just stored.
 */
#include "betting/DoublingSettings.h"

#include "platform/TextNumber.h"

namespace zorvane {
namespace {

using namespace settings;

constexpr std::string_view kStartIndexKey = "起始倍数选中项_";
constexpr std::string_view kRatioIndexKey = "倍投倍率选中项_";
constexpr std::string_view kPriceKey = "每注金额_";
constexpr std::string_view kPrizeKey = "单注中奖金额_";
constexpr std::string_view kNumbersKey = "号码个数_";
constexpr std::string_view kShowProfitKey = "显示盈亏金额_";
constexpr std::string_view kCustomKey = "自定义倍投倍数_"; // in both the edit and check sections

// An amount counts only above kPositiveAmount, so a text reading as 0 or a negative amount is
// rejected.
bool positive(std::string_view amount) {
    return toDouble(amount) > kPositiveAmount;
}

// An out-of-range stored index becomes -1. For example, a stored 7 gives -1, and
// MultipleItemText(7) gives "", so the text is empty too; a stored 2 stays 2.
int itemIndex(long long stored) {
    return MultipleItemText(stored).empty() ? -1 : static_cast<int>(stored);
}

} // namespace

std::string_view MultipleItemText(long long index) {
    // The range is tested in long long before the cast, so a negative index cannot wrap to a huge
    // size_t.
    if (index < 0 || index >= static_cast<long long>(kStartMultipleItems.size()))
        return {};
    return kStartMultipleItems[static_cast<std::size_t>(index)];
}

DoublingControls LoadDoublingSettings(const SettingsAccess& settings, int positionCount,
                                      std::string_view chasePeriods) {
    const int k = positionCount;
    auto read = [&](std::string_view section, std::string_view prefix, std::string_view fallback) {
        return settings.ReadSetting(section, keyFor(prefix, k), fallback);
    };
    DoublingControls c;
    // With nothing stored, index 0 is used, whose item text is "1".
    const long long start = toInteger(read(kComboSection, kStartIndexKey, "0"));
    c.startMultipleIndex = itemIndex(start);
    c.startMultiple = std::string(MultipleItemText(start));
    // With nothing stored, k > 1 reads index 1, whose item text is "2", and k == 1 reads index 2,
    // whose item text is "3".
    const long long ratio = toInteger(read(kComboSection, kRatioIndexKey, k > 1 ? "1" : "2"));
    c.ratioIndex = itemIndex(ratio);
    c.ratio = std::string(MultipleItemText(ratio));
    c.prize = read(kEditSection, kPrizeKey, "");
    c.price = read(kEditSection, kPriceKey, "");
    c.numbersPerBet = read(kEditSection, kNumbersKey, k > 1 ? "7" : "5");

    // When profit display is stored off, the optional plan members stay empty, so the window
    // leaves the custom box, its text and MultiplierList alone.
    if (read(kCheckSection, kShowProfitKey, kUnchecked) != kChecked) {
        c.showProfit = false;
        return c;
    }
    const std::int64_t chase = toInteger(chasePeriods);
    if (read(kCheckSection, kCustomKey, kUnchecked) != kChecked) {
        c.customMultipliers = false;
        // The automatic plan has one entry per chase period, capped at kMaxAutoMultipliers; start
        // "1", ratio "2" and chase 3 give "1|2|4".
        c.multiplierText = AutoMultiplierText(c.startMultiple, c.ratio, chase);
    } else {
        c.customMultipliers = true;
        c.multiplierText = read(kEditSection, kCustomKey, "");
    }
    // multiplierText was set on both branches above. showProfit becomes true only when the plan
    // covers the chase; plan "1|2" with chase 3 leaves it unset, so the box keeps its state.
    if (!c.multiplierText->empty() && positive(c.prize) && positive(c.price)) {
        c.multiplierList = MultiplierListFromText(*c.multiplierText);
        if (static_cast<std::int64_t>(c.multiplierList->size()) >= chase)
            c.showProfit = true;
    }
    return c;
}

bool StartMultipleChosen(SettingsAccess& settings, int positionCount, int index,
                         std::string_view text) {
    // A text whose integer is not above 0, such as "0", stores nothing and returns false, so the
    // caller skips the reload.
    if (toInteger(text) <= 0)
        return false;
    settings.WriteSetting(kComboSection, keyFor(kStartIndexKey, positionCount),
                          std::to_string(index));
    return true;
}

bool RatioChosen(SettingsAccess& settings, int positionCount, int index, std::string_view text) {
    if (toInteger(text) <= 0)
        return false;
    settings.WriteSetting(kComboSection, keyFor(kRatioIndexKey, positionCount),
                          std::to_string(index));
    return true;
}

void PriceTextChanged(SettingsAccess& settings, int positionCount, std::string_view text) {
    // A text such as "0" is not written, so the stored value stays the last positive amount.
    if (positive(text))
        settings.WriteSetting(kEditSection, keyFor(kPriceKey, positionCount), text);
}

void PrizeTextChanged(SettingsAccess& settings, int positionCount, std::string_view text) {
    if (positive(text))
        settings.WriteSetting(kEditSection, keyFor(kPrizeKey, positionCount), text);
}

std::optional<MultiplierList>
CustomMultiplierTextChanged(SettingsAccess& settings, int positionCount, std::string_view text) {
    // Clearing the box writes nothing, so the stored plan survives.
    if (text.empty())
        return std::nullopt;
    settings.WriteSetting(kEditSection, keyFor(kCustomKey, positionCount), text);
    return MultiplierListFromText(text);
}

// The state is stored as kChecked or kUnchecked, and LoadDoublingSettings treats anything but
// kChecked as off.
void CustomMultipliersClicked(SettingsAccess& settings, int positionCount, bool checked) {
    settings.WriteSetting(kCheckSection, keyFor(kCustomKey, positionCount),
                          checked ? kChecked : kUnchecked);
}

std::optional<std::string> ProfitSwitchError(const ProfitSettings& controls) {
    // The checks run in a fixed order, and only the first failure is reported.
    if (!positive(controls.prize))
        return std::string(kPrizeMissing);
    if (!positive(controls.price))
        return std::string(kPriceMissing);
    if (toInteger(controls.startMultiple) <= 0)
        return std::string(kStartMultipleMissing) + controls.startMultiple;
    if (toInteger(controls.ratio) <= 0)
        return std::string(kRatioMissing);
    return std::nullopt;
}

ProfitSwitchOutcome ProfitDisplayClicked(SettingsAccess& settings, int positionCount, bool checked,
                                         const ProfitSettings& controls,
                                         std::string_view chasePeriods, int selectedTab) {
    const int k = positionCount;
    ProfitSwitchOutcome out;
    if (checked) {
        // On a refusal nothing is written and showProfit stays false, so the box ends unchecked.
        if (std::optional<std::string> error = ProfitSwitchError(controls)) {
            out.message = std::move(*error);
            return out;
        }
        // Indices are stored, not texts, matching what LoadDoublingSettings reads back through
        // itemIndex.
        settings.WriteSetting(kCheckSection, keyFor(kShowProfitKey, k), kChecked);
        settings.WriteSetting(kEditSection, keyFor(kCustomKey, k), controls.multiplierText);
        settings.WriteSetting(kEditSection, keyFor(kPrizeKey, k), controls.prize);
        settings.WriteSetting(kEditSection, keyFor(kPriceKey, k), controls.price);
        settings.WriteSetting(kComboSection, keyFor(kStartIndexKey, k),
                              std::to_string(controls.startMultipleIndex));
        settings.WriteSetting(kComboSection, keyFor(kRatioIndexKey, k),
                              std::to_string(controls.ratioIndex));
        out.showProfit = true;
        // This must follow every write above: the reload sees the show key as checked and so
        // builds the plan from the values just stored.
        out.reload = LoadDoublingSettings(settings, k, chasePeriods);
    } else {
        settings.WriteSetting(kCheckSection, keyFor(kShowProfitKey, k), kUnchecked);
    }
    // Tab 0 is not a scheme tab, so it gets no rebuild.
    out.rebuildProfit = selectedTab > 0;
    return out;
}

} // namespace zorvane
